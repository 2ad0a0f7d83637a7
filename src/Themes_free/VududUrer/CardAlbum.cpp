/*
 * Runs the card album laid over the slot machine: a strip of pages slid sideways inside a panel,
 * with card slots drawn from the server's counts. initCardLayer has to come first, since it builds
 * the layout and the slot and set lists that the rest works on. A turn asked for while the album
 * grows, shrinks or already turns is dropped, not queued. Server records come in through
 * addCardsByData, which redraws the slots, merges new marks into the list stored through
 * LoginControl and redraws the marks from it. cs_showing_price, set from outside, holds back taps,
 * turns and toggling while rewards are shown.
 */
#include "Themes_free/VududUrer/CardAlbum.h"

#include "Controllers/Login/LoginControl.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/VududUrer/ThemeVududUrer.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Slot/SideWidgets.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "Utils/Touch.h"
#include "dataconfig/themeCardAct_Def.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/layout/Layout.h"
#include "engine/widgets/Control.h"

#include <algorithm>
#include <cctype>

namespace casino::vudud_urer {
namespace {

constexpr double kPageWidth = 1026, kSwipeFrom = 10;
constexpr double kShownScale = 0.625, kOpenGrowth = 1.05;
/// Over the frame and clear of the header and of the footer. On a tablet the machine is fitted clear of the side bar
/// already, so the album covers its frame as on a phone, a little smaller so that it stays clear of the bar.
constexpr double kLift = 10, kTabletScale = 0.9;

// A phone gives 0.625, a tablet 0.625 * 0.9 = 0.5625. Growing, shrinking and the room that the
// side widgets keep all go by this value, so they change together.
double shownScale() {
    return quor::padScaleY() ? kShownScale * kTabletScale : kShownScale;
}

Vec2 albumCentre() {
    return {400, 225 + kLift + quor::winFixY()};
}
constexpr double kFirstPageAfter = 0.32, kPageMove = 0.4, kTurnTime = 0.3, kMarksGoAfter = 3.8;
constexpr int kDescriptionZ = 7, kTipsZ = 1000, kDescriptionWidth = 500;
constexpr Vec2 kDispointShift{20, 30};

// These two lists and the picture scales are indexed by cardTier(card) - 1, so the three must keep
// one entry for each tier from 1 to 3.
const char* const kSmallGlow[] = {"xiao_lan", "xiao_zi", "xiao_jin"};
const char* const kDescriptionGlow[] = {"xiao_lan", "xiao_zi_wulizi", "xiao_jin"};
constexpr double kPictureScale[] = {1.35, 1.1, 0.9};

// A card that the reply leaves out counts as 0, which is drawn as not owned. If an id comes twice,
// the first entry decides.
int countIn(const Value& albumsInfo, int card) {
    for (const Value& entry : albumsInfo)
        if (entry["id"].asInt() == card) return entry["num"].asInt();
    return 0;
}

std::string upper(std::string text) {
    // toupper is undefined for negative values other than EOF, which a plain char can hold for
    // bytes above 127, hence the cast to unsigned char first.
    for (char& letter : text)
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    return text;
}

}

List<int> dealRepeatData(List<int> cards) {
    std::ranges::sort(cards);
    // unique moves the kept cards to the front and returns the leftover tail, so the copy below
    // stops where that tail starts: {5, 3, 5} sorts to {3, 5, 5} and gives {3, 5}.
    const auto [first, last] = std::ranges::unique(cards);
    List<int> unique;
    for (auto at = cards.begin(); at != first; ++at)
        unique.push(*at);
    return unique;
}

// The threshold itself is not yet a swipe: 10 and -10 give 0, 11 gives -1 and -11 gives 1.
// initEvent takes 0 for a tap.
int swipeTurn(double dx) {
    return dx > kSwipeFrom ? -1 : dx < -kSwipeFrom ? 1 : 0;
}

// Builds the album closed and wires its buttons. cardsList and setNodeList are filled in id order,
// because slotOf and setNode use the id itself as the index; the card table must therefore list
// its cards by ascending id without gaps.
void CardAlbum::initCardLayer(Node& layer, int z) {
    layout_ = layer.add<Layout>(
        {.position = pointIn(layer, machine_, albumCentre()), .scale = shownScale(), .z = z, .name = "card_album"},
        machine_.getPic("storegame/cardsMain"));
    cardsNode = layout_->child("panel");
    gmLabelMain = layout_->descendant("Node_store")->descendant<Label>("label_coins");
    // The layout is added at its full shown scale, so it is shrunk away at once, without the
    // closing sounds.
    hide(true);
    // toPageByIndex refuses while isMoving is set, and the hiding above keeps it set for 0.1 + 0.2
    // = 0.3 seconds. A delay shorter than that would lose this first page.
    machine_.after(kFirstPageAfter, [this] { toPageByIndex(1, false); });
    for (const CardDef& card : cardsData_Def()) {
        const Ref<Node> slot = pageStrip().child(fmt::format("panel_{}/{}", card.page, card.id));
        cardsList.push(slot);
        slot->descendant<Sprite>("sp")->setPicture(machine_.getPic(getCardsPic(card.id)));
        // Only ids up to 60 have their backdrop chosen by rate; the later cards keep the one that
        // the layout gives them.
        if (card.id <= 60)
            slot->descendant<Sprite>("bgSp")->setPicture(
                machine_.getPic(card.rate ? "cardsRes/bkong2.png" : "cardsRes/bkong1.png"));
    }
    for (int set : range(1, 29))
        setNodeList.push(cardsNode->descendant(fmt::format("bset{}", set)));
    initEvent();

    // The arrows turn in 0.3 seconds, as a swipe does, not in the 0.6 that the two methods take by
    // default.
    const auto turn = [this](int way) {
        if (cs_showing_price) return;
        way < 0 ? toPrePage(kTurnTime) : toNextPage(kTurnTime);
    };
    quor::addBtnEventScale(layout_->descendant<Control>("btn_left"), machine_.call([turn] { turn(-1); }));
    quor::addBtnEventScale(layout_->descendant<Control>("btn_right"), machine_.call([turn] { turn(1); }));
    quor::addBtnEvent(layout_->descendant("Node_store")->descendant<Control>("btn_store"), machine_.call([this] {
        machine_.playMusic("w_clickbox");
        if (!cs_showing_price) machine_.store.requestOpen();
    }));
    // The album's touch area does not swallow touches and takes one that hardly moves for a tap on
    // a card, so a press on these buttons must not reach it as well.
    for (const char* name : {"btn_left", "btn_right", "btn_close"})
        layout_->descendant<Control>(name)->setSwallowsTouches(true);
    quor::addBtnEvent(layout_->descendant<Control>("btn_close"), machine_.call([this] { toggle(); }));
}

void CardAlbum::showPoints(Coins points) {
    gmLabelMain->setText(pointText(points));
}

// isShow_ changes only when an animation has ended, so a press in mid-move is dropped rather than
// judged by a state about to change.
void CardAlbum::toggle() {
    if (cs_showing_price || isMoving) return;
    isShow_ ? hide() : show();
}

Node& CardAlbum::pageStrip() const {
    return *cardsNode->child("Node");
}

// Makes no range check of its own: callers pass ids from the card table, and freshCardNewStatus
// checks stored ids before it asks.
Ref<Node> CardAlbum::slotOf(int card) const {
    return cardsList[card];
}

// Refused without a word to the caller during a move and while freewin or autoSpin is set. isShow_
// turns true only after 0.2 + 0.1 seconds of growing, so isShow() still gives false right after
// this call.
void CardAlbum::show() {
    if (isMoving || machine_.ctl->freewin || machine_.ctl->autoSpin) return;
    machine_.playMusic("w_clicktrophy");
    isMoving = true;
    takeDownPaytableTip();
    layout_->stopAllActions();
    layout_->setVisible(true);
    makeRoomForButtons();
    layout_->run(act::sequence(act::scaleTo(0.2, shownScale() * kOpenGrowth), act::scaleTo(0.1, shownScale()),
                               layout_->call([this] {
                                   isMoving = false;
                                   isShow_ = true;
                                   // The page that the album opens on counts as looked at, so its
                                   // marks are forgotten from here.
                                   removeNewSatusByPage(curPage_);
                                   // Grown whole, its buttons stand where the widgets beside the reels keep off.
                                   lookAgainAtSideWidgets(machine_);
                               })));
    // Those that look again while it grows keep off it as it will stand.
    keepGrowingPanelRoom(machine_, *layout_, shownScale());
}

// Its arrows and close button reach past the reels into the event widgets' column: those make room as it grows, as
// they would for it at its full size.
void CardAlbum::makeRoomForButtons() {
    // widgetsBefore_ is also the sign that room has been made: a second call must not save the
    // places again, or the widgets would be given back their moved places instead of their first
    // ones.
    if (!machine_.sidesStand() || widgetsBefore_) return;
    widgetsBefore_ = eventIconPlaces(machine_);
    const double growing = layout_->scaleX();
    // The buttons are measured at the album's full size, so the scale is changed for the loop
    // below and put back before the growing begins.
    layout_->setScale(shownScale());
    // The album's frame is wider than the reels, as the widgets' own panel is; what they keep off is what it offers to
    // tap.
    for (const char* name : {"btn_left", "btn_right", "btn_close", "Node_store"})
        if (const Ref<Node> part = layout_->descendant(name); part->isVisible())
            keepEventWidgetsClearOfShownPanel(machine_, *part);
    layout_->setScale(growing);
}

// Empties widgetsBefore_ as it reads it, so a call without room made, as after the first silent
// hide, does nothing, and the next opening can save the places afresh.
void CardAlbum::giveRoomBack() {
    if (const std::optional<std::vector<EventIconPlace>> before = std::exchange(widgetsBefore_, std::nullopt))
        keepEventWidgetsBesideGonePanel(machine_, *before);
}

// A silent hide skips the isMoving check as well as the sounds, so it can cut an opening short.
// The stopped sequence never reaches its own callback, and the one given here leaves both flags
// false.
void CardAlbum::hide(bool silent) {
    if (!silent) {
        if (isMoving) return;
        machine_.playMusic("s4");
        machine_.playMusic("w_clicktrophy");
    }
    isMoving = true;
    layout_->stopAllActions();
    layout_->run(
        act::sequence(act::scaleTo(0.1, shownScale() * kOpenGrowth), act::scaleTo(0.2, 0), layout_->call([this] {
            isMoving = false;
            isShow_ = false;
            layout_->setVisible(false);
            giveRoomBack();
        })));
}

void CardAlbum::freshBomD() {
    const Ref<Node> dots = layout_->descendant("node_page_d");
    for (int page : range(1, kAlbumPages))
        dots->child(std::to_string(page))->setVisible(page == curPage_);
}

void CardAlbum::freshArrows() {
    layout_->descendant("btn_left")->setVisible(curPage_ != 1);
    layout_->descendant("btn_right")->setVisible(curPage_ != kAlbumPages);
}

// Shared by the animated turns. It checks nothing, so the callers refuse bad pages first, and it
// leaves the clearing of isPageing to them: without that no later turn would be accepted. curPage_
// changes at the start, so dots and arrows show the new page while the strip still slides.
double CardAlbum::movePage(int page, double seconds) {
    cardsNode->stopAllActions();
    isPageing = true;
    curPage_ = page;
    machine_.playMusic("w_roompage");
    freshBomD();
    freshArrows();
    Node& strip = pageStrip();
    strip.stopAllActions();
    // The strip goes one page width to the left for each page passed: page 1 stands at 0, page 3
    // at -2 * 1026 = -2052.
    strip.run(act::moveTo(seconds, {-(page - 1) * kPageWidth, strip.y()}));
    return seconds;
}

// Without animation the strip jumps: no sound, no isPageing, and the page's marks stay. The jump
// returns 0 as a refusal does, so the result does not tell the two apart.
double CardAlbum::toPageByIndex(int page, bool animated) {
    if (isPageing || isMoving || page < 1 || page > kAlbumPages) return 0;
    if (!animated) {
        curPage_ = page;
        pageStrip().setX(-(page - 1) * kPageWidth);
        freshBomD();
        freshArrows();
        return 0;
    }
    movePage(page, kPageMove);
    // The marks go only once the page has arrived, and isPageing holds off other turns until then.
    cardsNode->after(kPageMove, [this, page] {
        removeNewSatusByPage(page);
        isPageing = false;
    });
    return kPageMove;
}

double CardAlbum::toPrePage(double seconds) {
    if (isPageing || isMoving || curPage_ == 1) return 0;
    // Has to come before movePage, which changes curPage_: from page 4 this must clear page 3. The
    // marks stay on the screen for a while after this, so the player still sees them when the page
    // has slid in.
    removeNewSatusByPage(curPage_ - 1);
    movePage(curPage_ - 1, seconds);
    cardsNode->after(seconds, [this] { isPageing = false; });
    return seconds;
}

double CardAlbum::toNextPage(double seconds) {
    // On the last page the turn is refused; the album does not wrap round to the first.
    if (isPageing || isMoving || curPage_ == kAlbumPages) return 0;
    removeNewSatusByPage(curPage_ + 1);
    movePage(curPage_ + 1, seconds);
    cardsNode->after(seconds, [this] { isPageing = false; });
    return seconds;
}

// Only an open album turns: a closed one is hidden, and a hidden area is offered no touch.
void CardAlbum::initEvent() {
    const Ref<Node> area = layout_->descendant("touch_node");
    // A touch from x 300 to 280 gives -20 and turns to the next page; one that ends at 305 gives 5
    // and becomes a tap at its end point.
    quor::addEventToNode(area, {.began = machine_.call([this](const Touch& touch) {
                                    swipeFrom_ = touch.location.x;
                                    return true;
                                }),
                                .ended = machine_.call([this](const Touch& touch) {
                                    if (cs_showing_price) return;
                                    const int way = swipeTurn(touch.location.x - swipeFrom_);
                                    if (way < 0) toPrePage(kTurnTime);
                                    if (way > 0) toNextPage(kTurnTime);
                                    if (way == 0) tapCardAt(touch.location);
                                }),
                                .cancelled = machine_.call([this](const Touch&) { swipeFrom_ = 0; }),
                                .swallows = false,
                                .insideOnly = true});
}

// One listener for the album: a touch that does not swipe is a tap on the owned card under it.
void CardAlbum::tapCardAt(Vec2 world) {
    for (const CardDef& card : cardsData_Def()) {
        // The slots of every page hang on one strip, so the page is checked before the touch.
        // Cards not owned have nothing to describe here.
        if (card.page != curPage_ || !owned_.contains(card.id)) continue;
        if (!slotOf(card.id)->descendant("btn")->hitTest(world)) continue;
        showCardDesr(card.id);
        machine_.playMusic("w_itemsclick");
        return;
    }
}

// Version 1 leaves pages 6 and 8 without moving frames; version 2 hides the cover where a page has
// one. Nothing here removes earlier clips, so a second call would add its loops on top of them.
void CardAlbum::initAni(int version) {
    for (int page : range(1, kAlbumPages)) {
        const bool animated = version != 1 || (page != 6 && page != 8);
        const Ref<Node> panel = pageStrip().child(fmt::format("panel_{}", page));
        if (version == 2)
            if (const Ref<Node> cover = panel->findChild("comming")) cover->setVisible(false);
        if (!animated) continue;
        const Ref<Node> frame = panel->child("xiangce");
        addThemeClip(machine_, frame, "c_huakuang",
                     {.position = {frame->width() / 2, frame->height() / 2}, .scale = 1, .end = ClipEnd::Loop});
        for (int set : range(1, 29)) {
            if (pageOfSet(set) != page) continue;
            const Ref<Node> node = setNodeList[set];
            addThemeClip(machine_, node, "c_set",
                         {.position = {node->width() / 2, node->height() / 2}, .scale = 1, .end = ClipEnd::Loop});
        }
    }
}

// The one place that changes owned_, so what a tap can describe follows the last counts drawn
// here. It may run again for each new record.
void CardAlbum::initCardStatusByData(const Value& albumsInfo) {
    for (const CardDef& card : cardsData_Def()) {
        const Ref<Node> slot = slotOf(card.id);
        const int count = countIn(albumsInfo, card.id);
        slot->descendant("bgSp")->setVisible(count == 0);
        const Ref<Node> picture = slot->descendant("sp");
        picture->setVisible(count != 0);
        if (count != 0)
            owned_.insert(card.id);
        else
            owned_.erase(card.id);
        const Ref<Node> label = slot->descendant("node_label");
        // The number appears from two copies up: 1 shows the picture alone, 0 the backdrop.
        label->setVisible(count > 1);
        label->setZOrder(2);
        label->descendant<Label>("count")->setText(std::to_string(count));
        // Taken off before a new glow is added; otherwise each update would stack another one, and
        // a card whose count fell to 0 would keep its glow.
        slot->removeChildByName("ani_node");
        if (count != 0 && card.rate) {
            const Ref<Clip> glow = addThemeClip(machine_, slot, "c_liwuzhaozi",
                                                {.position = picture->position(),
                                                 .z = 1,
                                                 .scale = 1,
                                                 .animation = kSmallGlow[cardTier(card.id) - 1],
                                                 .end = ClipEnd::Loop});
            // The name lets the next update and removeCardsByPage find the glow. It lies at z 1,
            // so the count and the new mark are raised to 2 to stay above it.
            glow->setName("ani_node");
            slot->descendant("node_new")->setZOrder(2);
        }
    }
}

// Changes only what is drawn: owned_ stays as the counts left it, and the next
// initCardStatusByData draws over this.
void CardAlbum::showCardsByPage(int page) {
    for (const CardDef& card : cardsData_Def()) {
        if (card.page != page) continue;
        const Ref<Node> slot = slotOf(card.id);
        slot->descendant("bgSp")->setVisible(false);
        slot->descendant("sp")->setVisible(true);
        slot->descendant("node_label")->setVisible(false);
    }
}

void CardAlbum::removeCardsByPage(int page) {
    for (const CardDef& card : cardsData_Def()) {
        if (card.page != page) continue;
        const Ref<Node> slot = slotOf(card.id);
        slot->descendant("bgSp")->setVisible(true);
        slot->descendant("sp")->setVisible(false);
        slot->descendant("node_label")->setVisible(false);
        // The glow is a child of the slot, not of the picture, so hiding the picture would leave
        // it shining over the backdrop.
        slot->removeChildByName("ani_node");
    }
}

// The order matters: the counts are drawn first, then the rewarded page is drawn full over them,
// whatever they say. The marks are saved before the redraw, because freshCardNewStatus reads the
// stored list again.
void CardAlbum::addCardsByData(const Value& record) {
    initCardStatusByData(record["albums_info"]);
    if (record.has("albums_page_reward")) showCardsByPage(record["albums_page_reward"]["page_id"].asInt());
    // New marks join those still stored: with {4, 9} stored and cards 9 and 2 gained, {2, 4, 9} is
    // saved. Gained cards of other kinds than 1 and 2 get no mark.
    List<int> marks = getCardNewStatus();
    for (const Value& card : record["albums_gain_cards"])
        if (const int kind = card["ty"].asInt(); kind == 1 || kind == 2) marks.push(card["id"].asInt());
    saveCardNewStatus(dealRepeatData(marks));
    freshCardNewStatus();
}

// New marks.

List<int> CardAlbum::getCardNewStatus() {
    List<int> cards;
    for (const Value& card : LoginControl::getInstance().getCardsUnUseList())
        cards.push(card.asInt());
    return cards;
}

void CardAlbum::saveCardNewStatus(const List<int>& cards) {
    Value list = Value::list();
    for (int card : cards)
        list.push(card);
    LoginControl::getInstance().saveCardsUnUseList(list);
}

void CardAlbum::setBadge(Ref<Node> badge) {
    cardNewNode = std::move(badge);
}

void CardAlbum::setToggles(Ref<Node> cup, Ref<Node> banzi) {
    cupBtn = std::move(cup);
    banziBtn = std::move(banzi);
    for (const Ref<Node>& button : {cupBtn, banziBtn})
        quor::addBtnEvent(button.as<Control>(), machine_.call([this] { toggle(); }));
}

void CardAlbum::freshCardNewStatus() {
    const List<int> stored = getCardNewStatus();
    for (const CardDef& card : cardsData_Def()) {
        Node& slot = *slotOf(card.id);
        // Must run before the mark is hidden below: a mark that is about to go is known by being
        // still visible while its card is no longer stored.
        addNewDispointAni(slot, card.id, stored);
        slot.descendant("node_new")->setVisible(false);
    }
    // The list is kept outside this class, so an id beyond 1 to 73 is passed over instead of being
    // used as an index.
    for (int card : stored)
        if (card >= 1 && card <= kAlbumCards) slotOf(card)->descendant("node_new")->setVisible(true);
    if (cardNewNode) {
        cardNewNode->setVisible(!stored.empty());
        cardNewNode->descendant<Label>("count")->setText(std::to_string(stored.size()));
    }
}

void CardAlbum::addNewDispointAni(Node& slot, int card, const List<int>& stored) {
    const Ref<Node> mark = slot.descendant("node_new");
    if (!mark->isVisible() || stored.contains(card)) return;
    addThemeParticles(machine_, slot, "particle/c_new_dispoint", {.position = mark->position() + kDispointShift});
}

// The stored list shrinks at once, while slots and badge follow 3.8 seconds later, so the marks
// can be seen before they burst. Another redraw in that time takes them off sooner.
void CardAlbum::forgetNew(const std::set<int>& cards) {
    List<int> kept;
    for (int card : getCardNewStatus())
        if (!cards.contains(card)) kept.push(card);
    saveCardNewStatus(kept);
    machine_.after(kMarksGoAfter, [this] { freshCardNewStatus(); });
}

void CardAlbum::removeNewSatusByPage(int page) {
    std::set<int> cards;
    for (const CardDef& card : cardsData_Def())
        if (card.page == page) cards.insert(card.id);
    forgetNew(cards);
}

void CardAlbum::removeNewSatusBySet(int set) {
    std::set<int> cards;
    for (const CardDef& card : cardsData_Def())
        if (card.set == set) cards.insert(card.id);
    forgetNew(cards);
}

// Pop-ups.

void CardAlbum::showCardDesr(int card) {
    const CardDef& definition = cardsData_Def()[card];
    const int tier = cardTier(card);
    // The picture and its particles share one scale, which falls as the tier rises: 1.35, 1.1,
    // 0.9.
    const double scale = kPictureScale[tier - 1];
    const Ref<Layout> popup = machine_.add<Layout>(
        {.position = {400, 225}, .scale = kShownScale, .z = kDescriptionZ + 200, .name = "card_description"},
        machine_.getPic("storegame/com_storetanban"));
    popup->play(0, 30);
    const Ref<Node> panel = popup->child("panel");
    const Ref<Sprite> picture = panel->descendant<Sprite>("sp");
    picture->setPicture(machine_.getPic(getCardsPic(card)));
    picture->setScale(scale);
    panel->descendant<Label>("title")->setText(upper(definition.name));
    const Ref<Label> text = panel->descendant<Label>("desr");
    text->setMaxLineWidth(kDescriptionWidth);
    text->setText(definition.desr);
    const Ref<Node> light = panel->descendant("light"), front = panel->descendant("light_qian");
    const auto glow = [this, scale](const Ref<Node>& parent, const char* particle) {
        const Ref<Particles> made = addThemeParticles(machine_, parent, fmt::format("particle/{}", particle));
        made->setScale(scale);
    };
    // A tier 1 card gets particles only when its rate is set; tiers 2 and 3 have them regardless.
    // The clip further down is added for all three.
    if (tier == 1 && definition.rate) glow(light, "c_lan");
    if (tier == 2) {
        glow(light, "c_zi_hou");
        glow(light, "c_zi");
    }
    if (tier == 3) {
        glow(light, "c_jin_hou");
        glow(light, "c_jin");
        glow(front, "c_jin_qian");
    }
    // Tier 3 has a scale of its own; the others follow the picture: 1.5 * 1.35 = 2.025 for tier 1
    // and 1.5 * 1.1 = 1.65 for tier 2.
    addThemeClip(machine_, front, "c_liwuzhaozi",
                 {.z = 10,
                  .scale = tier == 3 ? 0.86 : 1.5 * scale,
                  .animation = kDescriptionGlow[tier - 1],
                  .end = ClipEnd::Loop});
    quor::addBtnEvent(panel->descendant<Control>("btn_close"), popup->call([popup] { popup->removeFromParent(); }));
}

void CardAlbum::showTipsNode() {
    // tipLayer holds a single tip, so an earlier one is removed before it is replaced; otherwise
    // it would stay on the screen with nothing left to remove it by.
    removeTipsNode();
    const Ref<Layout> tips = machine_.add<Layout>(
        {.position = {400, 225 + quor::winFixY()}, .scale = kShownScale, .z = kTipsZ, .name = "com_tanban"},
        machine_.getPic("storegame/com_tanban"));
    tips->play(0, 30);
    tipLayer = tips;
    quor::addBtnEvent(tips->descendant("panel")->descendant<Control>("btn_close"),
                      machine_.call([this] { removeTipsNode(); }));
}

void CardAlbum::removeTipsNode() {
    // Emptied before the removal, so a call with no tip showing does nothing.
    if (const Ref<Node> tips = std::exchange(tipLayer, {})) tips->removeFromParent();
}

}
