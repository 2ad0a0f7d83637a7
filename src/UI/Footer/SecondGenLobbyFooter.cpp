/*
 * Builds the lobby's footer from a layout and keeps its middle panel in step with the state of the
 * bonus. init binds the controls before it sets the first status, because setBonusStatus already
 * works on the collect buttons, the panel and the lamps. From then on setBonusStatus decides what
 * is visible, what moves and whether a tap may collect, while the amount and the time are written
 * separately. The collect buttons and the panel around them share one flag, so a ready bonus is
 * collected once. Event tips, the VIP mark and the pay wheel's pictures are extras, added only
 * when their feature is on.
 */
#include "UI/Footer/SecondGenLobbyFooter.h"

#include "Controllers/Ads/ADSControl.h"
#include "Controllers/Events/ActivityCenterControl.h"
#include "Controllers/Footer/LobbyFooterControl.h"
#include "Controllers/Footer/PayWheelControl.h"
#include "Controllers/Header/HeaderControl.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "Controllers/Store/StoreControl.h"
#include "Controllers/Vip/VIPControl.h"
#include "Edition.h"
#include "Model/User.h"
#include "UI/Events/SpecialBonusTips.h"
#include "UI/Footer/LobbyFooterButtons.h"
#include "UI/Screen.h"
#include "UI/Store/StoreScreen.h"
#include "Utils/Packs.h"

namespace casino {
namespace {

using enum BonusStatus;

constexpr std::string_view kMegaAnimation = "MegaBonusAnimation";
constexpr std::string_view kLamps[] = {"guang1", "guang2"};
constexpr Rect kPanelArea{295, 0, 210, 100};
/// A touch that ends lower has slid off the panel.
constexpr double kLowestRelease = 35;
/// The middle of the plate beside the medallion.
constexpr Vec2 kPlate{440, 38};
constexpr double kFlashScale = 0.65;
constexpr int kTipZ = 100;
constexpr int kTipPriority = -3;

// Starts by fading out, so it suits a node that is fully visible; startLamps writes the opposite
// order for the lamp that begins dark.
Action breathing(Easing easing = ease::linear) {
    return act::forever(act::fadeOut(1).ease(easing), act::fadeIn(1).ease(easing));
}

void setGlow(Button& button, std::string_view picture, Easing easing = ease::linear) {
    // Lets dress replace the glow that bindCollectButton made, instead of stacking a second one on
    // it.
    button.removeChildByName("glow");
    const auto glow = button.add<Sprite>({.position = button.size().center(), .name = "glow"}, picture);
    glow->setBlend(Blend::Additive);
    glow->run(breathing(easing));
}

void dress(Button& button, std::string_view normal, std::string_view pressed) {
    button.setPictures(normal, pressed, normal);
    setGlow(button, normal, ease::sineInOut);
}

// A tip opened by a tap has nothing to continue with, hence the empty default; the login queue
// passes its own continuation.
Owned<SpecialBonusTip> makeHolidayTip(bool christmas, Callback<> next = {}) {
    if (christmas) return create<ChristmasSpecialBonusTip>(next);
    return create<ThanksgivingSpecialBonusTip>(next);
}

ActivityCenterControl& activities() {
    return ActivityCenterControl::getInstance();
}

}

void SecondGenLobbyFooter::init() {
    // Either condition is enough: a GAME_ID of 4 or more, or the edition's flag picture in the
    // lobby folder. The folder chosen here also serves the glows, the segments' pictures and the
    // mega animation.
    const bool isShipped = edition().GAME_ID >= 4 || files().exists("lobby/" + edition().FLAG_PIC_NAME);
    folder_ = isShipped ? "lobby/footer/" : "newlobby/footer/";
    loadLayout(folder_ + "lobbyfooter");
    centerBackground();
    midPanel = node->descendant("bar_background");
    midPanel->setZOrder(5);
    allRegularNodes_ = node->descendant("allControls");
    allRegularNodes_->setZOrder(6);
    collectNormalBouns_ = bindCollectButton("collect_regular", "collect");
    collectMegaBouns_ = bindCollectButton("collect_mega", "cmegabonus_1");
    const Ref<Node> background = node->descendant("background");
    // Added after centerBackground, which shifts the children that the background has at that
    // moment; the row of buttons is therefore not moved by it.
    buttons_ = background->add<LobbyFooterButtons>(ctl, background.as<Sprite>());

    setBonusStatus(None, 0);
    startLamps();
    addFasterMark();
    queueHolidayTip();
    after(0.5, [this] { listenToPanel(); });
    ctl.showGiftNumber();
    updateHourIcon();
    addChristmasDecoration();
    applyPayWheelSkin();
    HeaderControl::getInstance().setFooter(this);
}

std::string SecondGenLobbyFooter::picture(std::string_view name) const {
    return fmt::format("{}{}.png", folder_, name);
}

/// A background for wide screens is wider than the design area.
void SecondGenLobbyFooter::centerBackground() {
    const Ref<Node> background = node->descendant("background");
    // Only a background that stands on its bottom edge is centred; one anchored at another height
    // stays as the layout placed it.
    if (background->anchor().y != 0) return;
    const double oldLeft = background->boundingBox().x;
    background->place({.anchor = anchors::bottom, .position = {quor::resSize.width / 2, background->y()}});
    // Children move with their parent, so they are pushed back by as much as its left edge went.
    // If the edge goes from 0 to -100, each child moves by +100 and stays where it was on the
    // screen.
    for (const Ref<Node>& child : background->children())
        quor::fixPos(*child, {oldLeft - background->boundingBox().x, 0});
}

Ref<Button> SecondGenLobbyFooter::bindCollectButton(std::string_view name, std::string_view glow) {
    auto button = allRegularNodes_->descendant<Button>(name);
    setGlow(*button, picture(glow));
    button->onTouch(call([this, button](TouchPhase phase) {
        quor::zoomOnTouch(button, phase, -0.02);
        // The exchange reads and clears the flag in one go, so a second tap does not collect again
        // until setBonusStatus sets it.
        if (phase == TouchPhase::Ended && std::exchange(clickState_, false)) collect();
    }));
    return button;
}

void SecondGenLobbyFooter::showEnterAnimation() {
    // The slide ends at height 0, whatever height the layout had before.
    node->setY(-kEntranceDrop);
    node->run(act::moveTo(0.11, {node->x(), 0}));
}

LobbyFooter::GuideParts SecondGenLobbyFooter::guideParts() const {
    return {.layout = node, .jumpingCoins = jumpingCoins, .middlePanel = midPanel, .controls = allRegularNodes_};
}

// Each row of the table names a control and the statuses in which it shows; None appears in no
// row. A control added to the panel needs a row here if it is to follow the status.
void SecondGenLobbyFooter::setBonusStatus(BonusStatus status, int lit) {
    static const PanelControl kControls[] = {
        {"freecoins", {Waiting}},
        {"coins", {Waiting}},
        {"bar_background", {Waiting, WaitingForMega}},
        {"time", {Waiting, WaitingForMega}},
        {"number_background", {Waiting, Ready, WaitingForMega}},
        {"collect_regular", {Ready}},
        {"megacoins", {WaitingForMega}},
        {"megaBounsLabel", {WaitingForMega}},
        {"collect_mega", {MegaReady}},
        {"box", {MegaReady}},
        {"CollectMegaSide", {MegaReady}},
    };
    static constexpr CoinJumps kJumps{.period = 1.3,
                                      .fewest = 6,
                                      .most = 10,
                                      .area = {320, 20, 160, 10},
                                      .height = 120,
                                      .hopTime = 0.6,
                                      .turnTime = 0.8};

    bonusStatus_ = status;
    // The flag is set anew on each call, so reporting a ready status again makes the bonus
    // collectable again.
    clickState_ = status == Ready || status == MegaReady;
    showPanelControls(kControls, status);
    lightSegments(lit);
    // The status is tested first, so that the request to celebrate survives a ready status and is
    // used up by the next waiting one. lightSegments has already run by then, and celebrateSegment
    // fades in what it lit.
    if ((status == Waiting || status == WaitingForMega) && std::exchange(collectSpecialState, false))
        celebrateSegment(lit);
    showMegaAnimation(status == MegaReady);
    setBonusTouchable(clickState_);
    if (status != Ready) {
        stopJumpingCoins();
        return;
    }
    showJumpingCoins(node->add<Node>({.z = 4}), kJumps);
    if (!files().exists("newcoins/1.png")) quor::downloadZip("newcoins", "res/newcoins");
}

void SecondGenLobbyFooter::celebrateSegment(int number) {
    // A new cycle has none.
    if (number < 1) return;
    const Ref<Node> lit = segment(number);
    lit->setOpacity(0);
    lit->run(act::fadeIn(1));

    // The glow copies the segment's anchor, position and rotation to lie exactly over it. Pictures
    // are numbered one higher than segments, so segment 3 glows with picture 4.
    const auto glow = lit->parent()->add<Sprite>({.anchor = lit->anchor(), .position = lit->position()},
                                                 picture(std::to_string(number + 1)));
    glow->setRotation(lit->rotation());
    glow->setBlend(Blend::Additive);
    glow->setOpacity(0);
    // Two rounds of two seconds, after which the glow removes itself, so nothing has to keep track
    // of it.
    glow->run(act::sequence(act::repeat(act::sequence(act::fadeIn(1), act::fadeOut(1)), 2), act::removeSelf()));
}

void SecondGenLobbyFooter::startLamps() {
    const Ref<Node> first = allRegularNodes_->descendant(kLamps[0]);
    const Ref<Node> second = allRegularNodes_->descendant(kLamps[1]);
    first->setBlend(Blend::Additive);
    first->run(breathing());
    second->setBlend(Blend::Additive);
    // Starting dark while the first lamp starts bright makes the two alternate, one second each
    // way.
    second->setOpacity(0);
    second->run(act::forever(act::fadeIn(1), act::fadeOut(1)));
}

void SecondGenLobbyFooter::showMegaAnimation(bool shown) {
    for (const std::string_view lamp : kLamps)
        allRegularNodes_->descendant(lamp)->setVisible(!shown);
    // The old animation and rotation are cleared whether or not new ones follow. Repeated calls
    // therefore don't stack, and a panel stopped in mid-turn stands upright again.
    allRegularNodes_->removeChildByName(kMegaAnimation);
    midPanel->stopAllActions();
    midPanel->setRotation(0);
    if (!shown) return;

    midPanel->run(act::forever(act::rotateBy(3, 360)));
    Display::addSelfFrameAnimation(allRegularNodes_, folder_ + "turntableLight/%d.png", midPanel->position(), 24, 12,
                                   {.loop = true, .blend = Blend::Additive})
        .sprite->setName(kMegaAnimation);
}

void SecondGenLobbyFooter::setBonusTouchable(bool touchable) {
    collectNormalBouns_->setTouchEnabled(touchable);
    collectMegaBouns_->setTouchEnabled(touchable);
}

// The roll time is ignored and the amount changes at once. A layout without a figure gets one on
// the first call, named as in setBonusStatus's table.
void SecondGenLobbyFooter::setCoins(Coins amount, double) {
    Ref<NumberFont> coins = allRegularNodes_->findChild<NumberFont>("coins");
    if (!coins)
        coins = allRegularNodes_->add<NumberFont>({.position = kPlate + Vec2{0, 1}, .scale = 0.8, .name = "coins"}, 10,
                                                  amount, NumberStyle::Full, "$");
    coins->setString(amount);
    coins->setVisible(bonusStatus_ != Ready);
}

void SecondGenLobbyFooter::setBonusTime(std::string_view text) {
    Ref<Label> time = allRegularNodes_->findChild<Label>("time");
    if (!time)
        time = FONTS::addLabel(allRegularNodes_, {.position = kPlate - Vec2{0, 19}, .scale = 0.78, .name = "time"}, 12);
    time->setText(text);
    // Refreshing the icon with the time lets a purchase or an event that starts meanwhile show up
    // without a call of its own.
    updateHourIcon();
}

void SecondGenLobbyFooter::showVideo() {
    // One late frame of the sparkle stands for the whole set: without it there is no video button.
    if (!files().exists("ads/lobby/lizi/24.png")) return;
    // The button rests at a height of -42, below the footer's origin, and rises to 50.
    addVideoButton(*allRegularNodes_, {.reward = ADSControl::getInstance().getVideoReward(),
                                       .rest = kPlate - Vec2{0, 80},
                                       .raised = kPlate + Vec2{0, 12},
                                       .pulseStep = 0.3,
                                       .firstSparkleFrame = 1});
}

void SecondGenLobbyFooter::addFasterMark() {
    constexpr std::string_view kFlash = "vipsystem/flash.png";
    const VIPControl& vip = VIPControl::getInstance();
    if (!vip.isVipRewardSystemOpen() || !files().exists(kFlash)) return;
    flashContainer_ = allRegularNodes_->add<Node>({.position = kPlate + Vec2{72, 30}, .z = 101, .name = "faster"});
    // Three copies lie on one spot, each fainter than the one before; the staggered start in
    // updateBonusInFasterForVip turns them into a trail.
    for (const int opacity : {255, 127, 76})
        flashContainer_->add<Sprite>(kFlash)->setOpacity(opacity);
    updateBonusInFasterForVip(vip.getBonusInFaster());
}

void SecondGenLobbyFooter::updateBonusInFasterForVip(bool faster) {
    constexpr double kLag = 0.1;
    // There is no container when addFasterMark found the feature closed or the picture absent.
    if (!flashContainer_) return;
    flashContainer_->setVisible(faster);
    flashContainer_->stopActionsInTree();
    if (!faster) return;

    double wait = 0;
    for (const Ref<Node>& flash : flashContainer_->children()) {
        flash->setScale(kFlashScale);
        // The second delay makes up for the first, which keeps the copies in step. They wait 0,
        // 0.1 and 0.2 seconds, then 3.2, 3.1 and 3, so they grow back together at 3.38 and each
        // round lasts 3.66.
        flash->run(act::forever(act::delay(wait), act::scaleTo(0.18, 0.35), act::delay(2 * kLag - wait + 3),
                                act::scaleTo(0.13, kFlashScale), act::delay(0.15)));
        wait += kLag;
    }
}

void SecondGenLobbyFooter::updateHourIcon() {
    const bool thanksgiving = activities().isShowThanksgivingSpecialBonus();
    const bool bought = ctl.specialBonusIndexTag == 1;
    if (!bought && !thanksgiving && !activities().isShowChristmasSpecialBonus()) return;
    // Thanksgiving goes before Christmas, and a purchase outside both events takes its icon from
    // the Christmas folder.
    const std::string folder = thanksgiving ? "2hrpower/" : "christmasSpecialBonus/";
    const std::string file = folder + (bought ? "1" : "1.5") + "hr_icon.png";
    if (!files().exists(file)) return;

    // Later calls only swap the picture, so the particles are added just once.
    if (const auto icon = allRegularNodes_->findChild<Sprite>("hourIcon")) return icon->setPicture(file);
    const Vec2 place = midPanel->position() + Vec2{-40, 32};
    allRegularNodes_->add<Sprite>({.position = place, .z = 99, .name = "hourIcon"}, file);
    quor::addParticle(allRegularNodes_, folder + "2HR.plist", place, 99);
}

void SecondGenLobbyFooter::listenToPanel() {
    const auto area = add<Node>({.position = {kPanelArea.x, kPanelArea.y}, .name = "bonusPanel"});
    area->setSize({kPanelArea.width, kPanelArea.height});
    const auto ended = [this, area](const Touch& touch) {
        // The release has to be inside the area and above the limit: one at height 30 is inside,
        // yet does nothing. Touches are not swallowed, so the buttons within the area can still
        // receive them.
        if (area->hitTest(touch.location) && toLocal(touch.location).y > kLowestRelease) onPanelTapped();
    };
    area->addTouchListener({.ended = call(ended), .swallows = false, .insideOnly = true, .isButton = true});
}

void SecondGenLobbyFooter::onPanelTapped() {
    // A ready bonus comes first, then the tip of a running event, and the store only when neither
    // applies.
    if (std::exchange(clickState_, false)) return ctl.collectBonus();
    const bool christmas = activities().isShowChristmasSpecialBonus();
    if (christmas || activities().isShowThanksgivingSpecialBonus()) {
        addChild(makeHolidayTip(christmas), kTipZ);
    } else if (const auto store = StoreControl::getInstance().getStoreDialog()) {
        store->fromHeader = true;
        store->show();
    }
}

void SecondGenLobbyFooter::queueHolidayTip() {
    // At most one tip is queued, Christmas before Thanksgiving. The flags belong to the control
    // and are set on queueing, not on showing, so another footer of the same control does not
    // queue the tip again.
    const bool christmas = !ctl.isShowChristmasTip && activities().isShowChristmasSpecialBonus();
    if (!christmas && (ctl.isShowThanksgivingTip || !activities().isShowThanksgivingSpecialBonus())) return;
    (christmas ? ctl.isShowChristmasTip : ctl.isShowThanksgivingTip) = true;
    const auto show = [this, christmas](Callback<> next) {
        after(1, [this, christmas, next] { addChild(makeHolidayTip(christmas, next), kTipZ); });
    };
    LobbyControl::getInstance().insertLoginPopDialog(call(show), kTipPriority);
}

void SecondGenLobbyFooter::addChristmasDecoration() {
    constexpr std::string_view kPicture = "christmasModification/lobbyfooter.png";
    if (!activities().getChristmasModificationSwitch() || !files().exists(kPicture)) return;
    const auto garland =
        allRegularNodes_->add<Sprite>({.position = kPlate + Vec2{0, 42}, .scale = 0.5, .z = 98}, kPicture);
    garland->setOpacity(0);
    garland->run(act::fadeIn(1));
}

void SecondGenLobbyFooter::applyPayWheelSkin() {
    if (!PayWheelControl::isOpen()) return;
    if (!PayWheelControl::isDownLoadSuc()) {
        // A player without experience does not start the download. The footer keeps its usual look
        // even when the pack arrives, since only init applies the skin.
        if (User::getInstance().exp > 0) PayWheelControl::downloadPack();
        return;
    }
    dress(*collectMegaBouns_, "pay_wheel/newRes/cmegabonus_1.png", "pay_wheel/newRes/cmegabonus_2.png");
    const auto label = allRegularNodes_->descendant<Sprite>("megaBounsLabel");
    label->setPicture("pay_wheel/newRes/megabonus.png");
    quor::fixPos(*label, {0, 1.2});
    if (edition().FooterType != 1) dress(*collectNormalBouns_, "pay_wheel/newRes/collect.png", {});
}

void SecondGenLobbyFooter::setVipLevel(int level) {
    // A level that arrives before init has made the buttons is dropped.
    if (buttons_) buttons_->setVipLevel(level);
}

void SecondGenLobbyFooter::freshVipLabel() {
    setVipLevel(User::getInstance().vip_level);
}

}
