/*
 * Draws the blast board's entry points outside the board itself: the node beside the reels, the
 * offers, the help panels and the lobby pages. They read the event's time, ratio, prices and extra
 * picks from one shared controller, and the play buttons go back to it through openBlast. A bar
 * that fills up on the slot screen opens the board by itself once its animation ends. The slot
 * node also slides out of the way and, when the screen's edge cuts it, rearranges its parts to fit
 * the strip left showing; both jobs hang on the same slidOut_ and moving_ flags, so a node that is
 * out or moving has no strip.
 */
#include "Controllers/Quests/BlastController.h"
#include "Controllers/Stamps/StampControl.h"
#include "Controllers/Store/PurchaseControl.h"
#include "Controllers/Store/StoreControl.h"
#include "Edition.h"
#include "Model/StoreItems.h"
#include "Model/Theme/Effects.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Quests/BlastDialogs.h"
#include "UI/Quests/BlastPurchase.h"
#include "UI/Quests/BlastThemeNode.h"
#include "UI/Screen.h"
#include "UI/Slot/PlayScene.h"
#include "UI/Slot/SideRoom.h"
#include "UI/Slot/SideWidgets.h"
#include "UI/Store/StoreScreen.h"
#include "UI/common/TabStrip.h"
#include "engine/Touch.h"
#include "engine/widgets/Control.h"

#include <array>
#include <cmath>
#include <utility>

namespace casino {
namespace {

constexpr std::string_view kSpines = "blast/spines/";
constexpr int kPanelZ = 3;
constexpr int kNodeZ = 2;
constexpr double kNodeScale = 0.625 * 0.95;
constexpr double kBarWidth = 90;
// The bar grows in 60 steps of 1/60 second, so about one second whatever the distance.
constexpr int kBarParts = 60;
/// The bar stops short of its top below a full bar.
constexpr double kBarSpan = 294;
// The two sources tell openBlast which button was pressed; an opening by the full bar passes -1
// instead.
constexpr int kBlastSource = 2;
constexpr int kLobbySource = 1;
/// Machines whose footer leaves no room for the node, which therefore can slide away.
constexpr int kSlidingThemes[] = {40050, 40039, 92};
/// The shell of this build reports no device type (2 hides the slide button, 3 shows it).
constexpr int kDeviceType = 0;
constexpr int kNarrowDevice = 2;
constexpr int kWideDevice = 3;
constexpr double kGuideStep = 900;
constexpr double kSwipe = 50;
constexpr Vec2 kSwipeAreaAt{450, 320};
/// How far the node slides out and back in all, its three moves together.
constexpr double kSlideWay = 130 - 15 + 5;
constexpr double kTapSlop = 30;

// The name is a folder under the spines: "starfish" gives "blast/spines/starfish/spine".
ClipAnimation loopingSpine(std::string_view name, Vec2 position = {}) {
    return {.path = fmt::format("{}{}/spine", kSpines, name), .position = position, .keep = true, .loop = true};
}

BlastController& blast() {
    return BlastController::getInstance();
}

}

// The slot-screen node.

BlastThemeNode::BlastThemeNode(int themeId) : LayoutNode("blast/csbs/blast_theme"), themeId_(themeId) {}

void BlastThemeNode::loadControls() {
    root = node;
    setShown("blast_intheme_PICKFRENZY", false);
    quor::configCountDownLabel(control<Label>("label_remaining"), call([] { return blast().getBlastLeftTime(); }),
                               {.useDays = true, .plural = " DAYS", .singular = " DAY"});
    onClick("bg_node/btn_play", [this] { openFromButton(); });
    onClick("btn_logo", [this] { openFromButton(); });
    onClick("progress_node/btn_play", [this] { openFromButton(); });
    onClick("btn_info", [] { create<BlastGuideDialog>()->show(); });
    onClick("Button_12", [] { blast().showPurchaseDialog(); });
    // A tab at the right edge shows only its left end, where one arrow turns to point the way it moves the node.
    onRelease("zuo", [this] { slide(!outRight_ || !slidOut_); });
    onRelease("you", [this] { slide(false); });
    const bool slides = std::ranges::find(kSlidingThemes, themeId_) != std::end(kSlidingThemes);
    // With the device type at 0 neither device test decides anything, so the slide arrow depends
    // on the theme list alone.
    slideShown_ = (slides || kDeviceType == kWideDevice) && kDeviceType != kNarrowDevice;
    showArrows();
    // Sets the bar without animation, which also gives height_ the starting point that
    // updateProgress later grows from.
    setProgress(heightFor(blast().getExpRatio()));
    addSpineAnimation(control("progress"), loopingSpine("exp_bubble"));
    addSpineAnimation(control("starfish_spine"), loopingSpine("starfish"));
    const Ref<Node> background = control("bg_node");
    // Plays the clip once straight away and again every four seconds for as long as the background
    // runs its actions.
    background->run(act::forever(act::sequence(call([background] {
                                                   ClipAnimation clip{.path =
                                                                          fmt::format("{}icon_tiaodong/spine", kSpines),
                                                                      .position = {53.5, -178},
                                                                      .scale = 0.625};
                                                   addSpineAnimation(background, clip);
                                               }),
                                               act::delay(4))));
    // Hidden by opacity, not by visibility, because showTips brings it in with a fade.
    control("tips")->setOpacity(0);
    setExtraPickCount();
    // Moved by the footer or the widgets beside the reels, onto the screen's edge or off it, its face follows.
    setUpdate(call([this](double) {
        // Runs on each update but rearranges the parts only when the visible strip has changed. It
        // has to come before standSlideSide, which reads the strip saved here.
        if (tabStrip() != tabFaceStrip_) standTabFace();
        standSlideSide();
    }));
    // The node goes at the event's end: a spin that waits for its board goes on.
    addExitHandler(call([] {
        // While a board is open the callback is left alone, since the board releases the waiting
        // spin when it leaves. Without a board nobody else would do so as the node goes.
        if (!blast().getUI()) blast().runDialogCallback();
    }));
}

void BlastThemeNode::show(Node& parent) {
    runTimeLine(0);
    parent.addChild(this, kNodeZ);
    setScale(kNodeScale);
}

void BlastThemeNode::openFromButton() {
    setTouchable("bg_node/btn_play", false);
    setTouchable("progress_node/btn_play", false);
    openBlast(false, kBlastSource);
    setTouchable("bg_node/btn_play", true);
    setTouchable("progress_node/btn_play", true);
}

void BlastThemeNode::openBlast(bool automatic, int source) {
    blast().openBlast(automatic, source);
}

// Stopping the earlier run first lets a second call start the full eight seconds again (0.5 in, 7
// held, 0.5 out), and keeps an old fade from bringing back a tip that was just hidden.
void BlastThemeNode::showTips(bool shown) {
    const Ref<Node> tips = control("tips");
    tips->stopAllActions();
    if (!shown) return tips->setOpacity(0);
    tips->run(act::sequence(act::fadeIn(0.5), act::delay(7), act::fadeOut(0.5)));
}

void BlastThemeNode::setExtraPickCount() {
    const int count = blast().getExtraPickCount();
    setShown("count_node", count > 0);
    setText("label_count", std::to_string(count));
}

void BlastThemeNode::enableButtons(bool on) {
    for (const char* button : {"bg_node/btn_play", "btn_logo", "progress_node/btn_play", "btn_info", "Button_12"})
        setTouchable(button, on);
}

// Turns points out of 100 into a bar height: 50 points give kBarLow plus 147, rounded down. From
// 100 points on it returns kBarHigh itself, and updateProgress relies on that exact value to tell
// a full bar from one that is nearly full.
double BlastThemeNode::heightFor(int points) {
    const double ratio = points / 100.0;
    if (ratio >= 1) return kBarHigh;
    return std::floor(kBarLow + ratio * kBarSpan);
}

// Besides sizing the bar, keeps height_ equal to what is shown, since the next animation starts
// from there.
void BlastThemeNode::setProgress(double height) {
    height_ = std::min(height, kBarHigh);
    control("progress")->setSize({kBarWidth, height_});
}

// A lower target, as after a board that used up the points, is set at once; an equal or higher one
// is animated. The animated run takes about three seconds: 1 of waiting, 1 of growth, then 0.2 and
// 0.77 around the full-bar effect. The buttons stay off until its last step turns them on.
void BlastThemeNode::updateProgress(bool animate) {
    const double target = heightFor(blast().getExpRatio());
    if (!animate || target < height_) return setProgress(target);
    const Ref<Node> bar = control("progress");
    // Drops a run still under way together with its closing steps; the new run carries on from the
    // height reached and switches the buttons on in its place.
    bar->stopAllActions();
    const bool full = target >= kBarHigh;
    enableButtons(false);
    // The node comes back in so that the player sees the bar fill. slidOut_ turns false only when
    // that slide ends, so the flying effect below is left out in this case too.
    if (full && slidOut_) slide(false);
    if (!slidOut_)
        addSpineAnimation(control("spine_node"),
                          {.path = fmt::format("{}exp_fly/spine", kSpines), .animation = "animation1"});
    // Kept apart from height_, which setProgress changes at each step. From 100 to 160, step 30
    // gives 100 + 60 * 30 / 60 = 130, and step 60 lands exactly on the target.
    const double from = height_;
    std::vector<Action> steps{act::delay(1)};
    for (int part = 1; part <= kBarParts; ++part)
        steps.push_back(act::sequence(act::delay(1.0 / kBarParts), call([this, from, target, part] {
                                          setProgress(from + (target - from) * part / kBarParts);
                                      })));
    steps.push_back(act::delay(0.2));
    steps.emplace_back(call([this, full] {
        if (full)
            addSpineAnimation(control("progress_node/spine_node"), {.path = fmt::format("{}exp_full/spine", kSpines)});
    }));
    steps.push_back(act::delay(0.77));
    steps.emplace_back(call([this, full] {
        if (full) openBlast(true, -1);
        enableButtons(true);
    }));
    bar->run(act::sequence(std::move(steps)));
}

// Moves the inner node, not this one, with a small overshoot and settle. A request made during a
// slide, or for the side it is already on, is dropped. slidOut_ changes only when the last move is
// done, so until then moving_ is what tells the other methods that the node is not at rest.
void BlastThemeNode::slide(bool out) {
    if (moving_ || slidOut_ == out) return;
    moving_ = true;
    // Taken once, before the first slide, while the node still stands at home; slidBy and
    // setSlidBy measure from it ever after.
    if (!rootIn_) rootIn_ = node->position();
    // Back in by the share of the way that it went out.
    if (out) slideShare_ = slideShareOut();
    // Positive is to the right: going out to the right or coming in from the left. With a share of
    // 0.5 the moves are 65, -7.5 and 2.5, which is 60 in all, half of kSlideWay.
    const double way = (out == outRight_ ? 1 : -1) * slideShare_;
    node->run(act::sequence(act::moveBy(0.25, {way * 130, 0}), act::moveBy(1.0 / 6, {-way * 15, 0}),
                            act::moveBy(1.0 / 12, {way * 5, 0}), call([this, out] {
                                slidOut_ = out;
                                moving_ = false;
                                showArrows();
                            })));
}

Vec2 BlastThemeNode::slidBy() const {
    return rootIn_ ? node->position() - *rootIn_ : Vec2{};
}

// Puts back an offset as slidBy reports it. Before the first slide there is no home position and
// nothing to do. A zero offset on a node that is out and at rest means it now stands at home, so
// the flag and arrows must follow or the next slide would start from the wrong state.
void BlastThemeNode::setSlidBy(Vec2 offset) {
    if (!rootIn_) return;
    node->setPosition(*rootIn_ + offset);
    if (offset != Vec2{} || moving_ || !slidOut_) return;
    slidOut_ = false;
    showArrows();
}

void BlastThemeNode::showArrows() {
    // Slid in, the arrow that points out past its edge; slid out, the one that points back.
    setShown("you", slidOut_ && !outRight_);
    // On the right one arrow serves both ways, so it stays while the node is out. On the left it
    // only sends the node out, and "you" brings it back.
    setShown("zuo", outRight_ ? slidOut_ || slideShown_ : !slidOut_ && slideShown_);
    if (const Ref<Node> arrow = findControl("zuo")) {
        // The size is taken without its sign, so repeated calls set the direction afresh rather
        // than flipping it each time.
        const double size = std::abs(arrow->scaleX());
        arrow->setScaleX(outRight_ && !slidOut_ ? -size : size);
    }
}

void BlastThemeNode::standSlideSide() {
    // The side is settled only at rest at home. Changing it while the node is out would send it
    // further away instead of back.
    if (slidOut_ || moving_) return;
    // A tab at the right edge shows its left end: from there it slides out to the right.
    const bool right = tabFaceStrip_ && tabFaceStrip_->first > 0;
    if (right == outRight_) return;
    outRight_ = right;
    showArrows();
}

namespace {

/// The parts of the node that a tab's strip shows whole rather than cut, each moved as one: its help button, its
/// bomb, its bar and its extra-pick button with the count.
constexpr std::array kTabParts{"bg_node/btn_info", "btn_logo", "progress_node", "extra_node"};
/// Its texts, which a strip that cuts them hides.
constexpr std::array kTabTexts{"bg_node/label_remaining"};

/// What a part draws, its own picture with its children's.
Rect partBox(const Node& part) {
    Rect box = drawnBox(part);
    if (part.width() > 0 && part.height() > 0) box = side::unite(box, part.worldBox());
    return box;
}

}

// Gives the visible left and right ends of a node that the screen's side edges cut, in world
// coordinates. There is none when the node is slid out, moving, hidden, wholly on the screen or
// wholly off it.
std::optional<std::pair<double, double>> BlastThemeNode::tabStrip() const {
    if (slidOut_ || moving_ || !isVisibleInTree()) return std::nullopt;
    // Without its tip, which stands by the strip on its own.
    const Ref<Node> tip = findControl("tips");
    Rect box;
    side::addDrawn(tip && tip->parent() ? *tip->parent() : static_cast<const Node&>(*this), box, "tips");
    const double width = quor::winSize().width;
    if (box.width <= 0 || (box.x >= 0 && box.right() <= width)) return std::nullopt;
    const double from = std::max(box.x, 0.0), to = std::min(box.right(), width);
    if (to <= from) return std::nullopt;
    return std::pair{from, to};
}

void BlastThemeNode::standTabFace() {
    // The last arrangement is undone first, so that the strip and the parts are measured from
    // their own places and shrinking never builds up.
    clearTabFace();
    tabFaceStrip_ = tabStrip();
    if (!tabFaceStrip_) return;
    const auto [from, to] = *tabFaceStrip_;
    for (const char* name : kTabTexts)
        if (const Ref<Node> text = findControl(name);
            text && text->isVisible() && tab_strip::cuts(text->worldBox(), from, to)) {
            text->setVisible(false);
            tabHidden_.push_back(text);
        }
    for (const char* name : kTabParts) {
        const Ref<Node> part = findControl(name);
        if (!part || !part->isVisible() || !part->parent()) continue;
        const Rect drawn = partBox(*part);
        const double shrink = tab_strip::shrinkToFit(drawn.width, from, to);
        // A part that fits already stays where it is, and one that would have to shrink below the
        // smallest allowed scale is left cut.
        if (drawn.width <= 0 || !tab_strip::cuts(drawn, from, to) || shrink < tab_strip::kSmallest) continue;
        tabMoved_.push_back({part, part->position(), part->scaleX()});
        part->setScale(part->scaleX() * shrink);
        // Measured again after the scaling, which moves the part's edges as well as its width.
        const double by = tab_strip::into(partBox(*part), from, to);
        const Node& space = *part->parent();
        // The shift is in world units while the part's x is in its parent's. Subtracting the
        // converted origin leaves only the scale: under a parent scaled by 0.5, a shift of 10
        // becomes 20.
        part->setX(part->x() + space.toLocal({by, 0}).x - space.toLocal({0, 0}).x);
    }
}

// Shows every text in the list without a check, which holds because standTabFace lists only texts
// that were visible. One scale is stored for each part, so a part in kTabParts needs equal scales
// in x and y.
void BlastThemeNode::clearTabFace() {
    tabFaceStrip_.reset();
    for (const Ref<Node>& text : std::exchange(tabHidden_, {}))
        if (text) text->setVisible(true);
    for (const MovedPart& moved : std::exchange(tabMoved_, {}))
        if (moved.part) {
            moved.part->setPosition(moved.was);
            moved.part->setScale(moved.scale);
        }
}

// Returns how much of the full slide there is room for, 1 being all of it. slide keeps the answer
// for the way back, so both ways cover the same distance.
double BlastThemeNode::slideShareOut() const {
    // Past the right edge nothing stands in its way, and its arrow stays on the screen to bring it back.
    if (outRight_) {
        const Ref<Node> arrow = findControl("zuo");
        if (!arrow || !node->parent()) return 1;
        const Node& space = *node->parent();
        const double way = space.toWorld({kSlideWay, 0}).x - space.toWorld({0, 0}).x;
        // With a way of 100 and 60 left between the arrow and the screen's margin, the share is
        // 0.6. No room at all gives 0.
        const double room = quor::winSize().width - tab_strip::kMargin - arrow->worldBox().right();
        return way > 0 ? std::clamp(room / way, 0.0, 1.0) : 1;
    }
    // A wide screen shows the node still whole where it slides: it stops short of a widget that stands there.
    const Ref<PlayScene> play = Scene::current().as<PlayScene>();
    if (!play || !play->ctl || !play->ctl->theme || !node->parent()) return 1;
    const Node& space = *node->parent();
    const double way = space.toWorld({kSlideWay, 0}).x - space.toWorld({0, 0}).x;
    if (way <= 0) return 1;
    return blastSlideRoom(*play->ctl->theme, drawnBox(*this), way) / way;
}

// The offers.

BlastPurchase::BlastPurchase(int offerNumber)
    : LayoutNode(fmt::format("blast/tanban/tanban0{}", offerNumber)), index_(offerNumber) {}

// A pay value found in the store's price list takes that row's coins and raises them by the row's
// sale percentage, so 50 multiplies by 1.5. Rows count from 1, and a row without a ratio counts as
// no sale.
Coins BlastPurchase::offerCoins(double payValue) {
    const List<Price>& prices = economy().STORE_PRICE;
    const Price value = Price::fromDollars(payValue);
    const List<double> ratios =
        StoreControl::getInstance().pubEventAdjustSaleRatio(User::getInstance().storeSaleRatio).ratios;
    const auto ratioOf = [&ratios](int row) { return row <= ratios.size() ? ratios[row] : 0.0; };
    for (int row = 1; row <= prices.size(); ++row)
        if (prices[row] == value) {
            const StoreItem item = quor::getSingleItem(row, ratioOf(row));
            return roundCoins(static_cast<double>(item.originCoins) * (1 + ratioOf(row) / 100));
        }
    // The base pack costs 7.99, so dividing by 8 gives its coins per dollar, and the added cent
    // turns 4.99 into 5. A base of 8,000,000 coins with no sale would give 5,000,000 before
    // roundCoins.
    const StoreItem base = quor::getSingleItem(kFallbackRow, 0);
    // Whole coins: the figure goes into a label and a product id.
    return roundCoins(
        std::floor(static_cast<double>(base.originCoins) / 8 * (payValue + 0.01) * (1 + ratioOf(kFallbackRow) / 100)));
}

std::string BlastPurchase::productId(Coins coins, double payPrice) {
    return fmt::format("{}{}.{}", edition().PURCHASE_ITEM_PREFIX, coins, Price::fromDollars(payPrice).code());
}

void BlastPurchase::loadControls() {
    node->setScale(kLargeArtScale);
    root = control("bg");
    onClick("btn_close", [this] { hide(); });
    onBack([this] { hide(); });
    if (index_ == kExtraPicks) return fillExtraPickOffer();
    onClick("btn_buy", [this] {
        // The flag lets the first press through and drops later ones, so that two quick presses do
        // not open two stores.
        if (std::exchange(leaving_, true)) return;
        hide();
        if (const Owned<StoreScreen> store = StoreControl::getInstance().getStoreDialog()) store->show();
    });
}

void BlastPurchase::fillExtraPickOffer() {
    BlastController& ctl = blast();
    // The coins follow the pay value, while the label, the cards and the product id go by the pay
    // price; the two are separate figures of the offer.
    const Coins coins = offerCoins(ctl.getPayValue());
    setText("BitmapFontLabel_2", FONTS::formatFull(coins));
    setText("BitmapFontLabel_1", fmt::format("${:.2f}", ctl.getPayPrice()));
    setText("BitmapFontLabel_3", fmt::format("+{}", ctl.getPayExtraPicks()));
    setShown("btn_buy/pick", false);
    // Until an offer has named its price there is nothing to sell.
    setShown("btn_buy", ctl.getPayPrice() > 0);
    const auto& cards = economy().STORE_CARDS_REWARS;
    // A price without a row in the card table simply shows no cards.
    if (const auto row = cards.find(Price::fromDollars(ctl.getPayPrice())); row != cards.end())
        StampControl::getInstance().addPurchaseNode(*root, row->second, 1.6, {}, 2);
    // The captured coins are the ones on the label, so the product id names the amount that the
    // player was shown.
    onClick("btn_buy", [this, coins] {
        PurchaseControl::getInstance().buy({.productId = productId(coins, blast().getPayPrice()),
                                            .callback = call([this] { hide(); }),
                                            .buyTag = "BlastEP",
                                            .whereTag = "BlastPurchase"});
    });
}

void BlastPurchase::show(double delay) {
    node->place({.position = quor::layoutCenter(), .scale = kLargeArtScale});
    addToScene(kPanelZ);
    // Added to the scene at once but unseen, so that it does not stand there at full size before
    // the delay is over and it pops in.
    setVisible(false);
    after(delay, [this] {
        setVisible(true);
        popIn({.time = 0.3});
    });
}

// The help dialogs.

BlastRulesDialog::BlastRulesDialog() : BlastPanel("blast_rules") {}

void BlastRulesDialog::loadControls() {
    const auto close = [this] {
        quor::playMusic("05_layer_close");
        hide();
    };
    onClick("btn_close", close);
    onBack(close);
    blast().closeDialogAfterTimeout(*this);
}

BlastGuideDialog::BlastGuideDialog() : BlastPanel("blast_guide") {}

void BlastGuideDialog::loadControls() {
    onClick("btn_left", [this] { turnTo(page_ - 1); });
    onClick("btn_right", [this] { turnTo(page_ + 1); });
    onClick("btn_close", [this] { hide(); });
    // The area is a touch control of its own, so its own presses carry the swipe.
    const Ref<Control> area = control<Control>("btn_scroll");
    area->setPosition(kSwipeAreaAt);
    area->setTouchEnabled(true);
    area->setSwallowsTouches(true);
    area->onTouch(call([this, area](TouchPhase phase) {
        // A cancelled touch counts like a finished one. A drag of 50 or more to the right goes
        // back a page, one to the left goes forward, and anything shorter does nothing.
        if (phase != TouchPhase::Ended && phase != TouchPhase::Cancelled) return;
        const double moved = area->touch().location.x - area->touch().start.x;
        if (moved >= kSwipe) turnTo(page_ - 1);
        if (moved <= -kSwipe) turnTo(page_ + 1);
    }));
    drawMarks();
    drawArrows();
}

void BlastGuideDialog::turnTo(int page) {
    // The swipe does not look at the arrows' state, so this check is what stops it at the first
    // and last pages and during a move.
    if (moving_ || page < 1 || page > kPages) return;
    page_ = page;
    moving_ = true;
    // The marks follow the press; the arrows wait for the pages to stop.
    drawMarks();
    setTouchable("btn_left", false);
    setTouchable("btn_right", false);
    const Ref<Node> pages = control("page_node");
    // The target is absolute, with the pages 900 apart: page 1 stands at 0 and page 3 at -1800, so
    // no error adds up over many turns.
    pages->run(act::sequence(act::moveTo(0.5, {-kGuideStep * (page - 1), pages->position().y}), call([this] {
                                 moving_ = false;
                                 drawArrows();
                             })));
}

void BlastGuideDialog::drawMarks() {
    for (int mark = 1; mark <= kPages; ++mark)
        control(fmt::format("item{}", mark))->child("pick")->setVisible(mark == page_);
    control("btn_left")->setOpacity(page_ > 1 ? 255 : 128);
    control("btn_right")->setOpacity(page_ < kPages ? 255 : 128);
}

void BlastGuideDialog::drawArrows() {
    setTouchable("btn_left", page_ > 1);
    setTouchable("btn_right", page_ < kPages);
}

BlastMiniRulesDialog::BlastMiniRulesDialog(bool /*inBoard*/, Callback<> closed)
    : BlastPanel("blast_mini_rules", std::move(closed)) {}

void BlastMiniRulesDialog::loadControls() {
    setText("label_mul", fmt::format("X{}", blast().getSmallMultiplier()));
    onClick("btn_back", [this] { hide(); });
}

// The lobby pages.

BlastBanner::BlastBanner(int page) : CarouselPage(fmt::format("blast/banner/bananer_{:02d}.csb", page)), page_(page) {}

void BlastBanner::loadControls() {
    // The touch area is a control of its own; the carousel under it still hears the drag.
    const Ref<Control> area = control<Control>("back");
    area->setTouchEnabled(true);
    area->setSwallowsTouches(false);
    area->onTouch(call([this, area](TouchPhase phase) {
        // Opens on a tap only, since a drag belongs to the carousel. The finger must lift inside
        // the area less than 30 from where it went down: 20 across and 20 up is about 28 and
        // opens, 25 and 25 is about 35 and does not.
        if (phase != TouchPhase::Ended || !pageTouchEnabled) return;
        const Touch& touch = area->touch();
        if (area->hitTest(touch.location) && (touch.location - touch.start).length() < kTapSlop) open();
    }));
}

// Page 1 is the rules and later pages are offers numbered one lower, so page 4 opens offer 3, the
// one with extra picks.
void BlastBanner::open() {
    if (page_ == 1) return create<BlastRulesDialog>()->show();
    create<BlastPurchase>(page_ - 1)->show();
}

BlastLobbyBanner::BlastLobbyBanner() : LayoutNode("blast/lobby/MainScene.csb") {}

void BlastLobbyBanner::loadControls() {
    node->setScale(kLargeArtScale);
    // Two animations of the same spine lie on one spot, both at a z of -1 to stay behind the
    // layout's own controls.
    for (const char* animation : {"animation", "new"}) {
        ClipAnimation clip = loopingSpine("lobby", {507, 380});
        clip.animation = animation;
        clip.scale = 0.8;
        clip.z = -1;
        addSpineAnimation(node, clip);
    }
    onClick("Node_1/btn_play", [] { blast().openBlast(false, kLobbySource); });
    onClick("Node_1/btn_touch", [] { blast().openBlast(false, kLobbySource); });
    quor::configCountDownLabel(control<Label>("Node_1/label_time"), call([] { return blast().getBlastLeftTime(); }),
                               {.useDays = true, .plural = " Days", .singular = " Day"});
}

}
