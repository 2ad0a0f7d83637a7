/*
 * Runs a spin as a chain of arrow actions, each starting the next as it ends: speed up, full
 * turns, a part turn, slow down, then lights and payout. The request goes out at the start, and a
 * check on each frame holds back the prize coins once the answer is in. Full turns go on until the
 * least number is done and the prize is known. Speeding up and slowing down are one whole turn
 * each, so the part turn alone decides where the arrow stops. The buttons and back key stay
 * blocked until the cool-down after the payout.
 */
#include "UI/Vip/VIPRoomRewardDialog.h"

#include "Controllers/Footer/LobbyFooterControl.h"
#include "Model/Numbers.h"
#include "Model/Theme/Effects.h"
#include "Model/User.h"
#include "UI/Screen.h"
#include "UI/Vip/DoubleCoinAction.h"
#include "UI/Vip/VIPRewardIcon.h"
#include "Utils/Packs.h"

namespace casino {
namespace {

/// Where each prize lies on the dial, clockwise from the first.
const List<double> kAngles{0, 70, 91, 138, 217, 267, 286};

/// The arrow speeds up and slows down in steps of 30 degrees, each of so many beats.
constexpr double kStep = 30;
constexpr double kBeat = 0.7 / 64;
constexpr int kFullSpeedBeats = 5;
// Twelve steps make one whole turn, 170 beats or about 1.86 s. With another number of entries the
// arrow would jump when checkOutStatus sets its rotation back.
const List<int> kSpeedUpBeats{25, 23, 21, 19, 17, 15, 13, 11, 9, 7, 5, 5};
// Also twelve steps, so the arrow rests at the angle where slowing began. Another number of
// entries would stop it beside the prize.
const List<int> kSlowDownBeats{3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25};
constexpr int kLeastTurns = 6;
// Longer than the 1.3 s a respin ticket takes to land, so the count is renewed before the button
// works again.
constexpr double kCoolDown = 1.5;
constexpr int kWheelExpEvent = 1;

Action turnInSteps(const List<int>& beats) {
    std::vector<Action> steps;
    for (int count : beats)
        steps.push_back(act::rotateBy(count * kBeat, kStep));
    return act::sequence(std::move(steps));
}

Action turnAtFullSpeed(double degrees) {
    return act::rotateBy(degrees / kStep * kFullSpeedBeats * kBeat, degrees);
}

// Rises past its goal and sinks back, because both control points lie above the end. With a rise
// of 110 and a height of 70 it peaks at about 94 and settles at 70.
Action hop(double seconds, double rise, double height, double fadeTime) {
    return act::spawn(act::bezierBy(seconds, {0, rise}, {0, rise}, {0, height}).ease(ease::inOut(0.7)),
                      act::fadeIn(fadeTime));
}

/// Replaces the effect that runs on the node. Gives its length.
double playEffect(Node& parent, std::string_view folder, int count, FrameEnd end = FrameEnd::Remove) {
    parent.removeChildByName("animation");
    const auto effect = addSelfFrameAnimation(parent, {.pattern = fmt::format("vipsystem/{}/%d.png", folder),
                                                       .count = count,
                                                       .position = parent.size().center(),
                                                       .end = end,
                                                       .blend = Blend::Additive});
    effect.node->setName("animation");
    return effect.duration;
}

}

VIPRoomRewardDialog::VIPRoomRewardDialog() : LayoutNode("vipsystem/dial/dial") {}

void VIPRoomRewardDialog::loadControls() {
    arrow_ = control("arrow");
    for (int light : kAngles.indices())
        setShown(fmt::format("light_{}", light), false);
    wheel_ = ctl_.getCurVipTicketAndCoins();
    updateVipTickets();
    onClick("btn_spin", [this] { wheel_.tickets > 0 ? onSpinStart() : playDescEffect(); });
    onClick("btn_close", [this] { hide(); });
}

void VIPRoomRewardDialog::show() {
    popIn({.time = 0.4});
    playStartAnimaiton();
}

void VIPRoomRewardDialog::updateVipTickets() {
    showTicketCount(*control<Label>("label_count"), wheel_.tickets);
    setText("label_coin", FONTS::format(wheel_.coins));
}

void VIPRoomRewardDialog::playStartAnimaiton() {
    if (wheel_.tickets > 0) playEffect(*control("btn_spin"), "effect_start", 31, FrameEnd::Loop);
}

void VIPRoomRewardDialog::playDescEffect() {
    // Without the pictures a click only starts their download. The flag stays clear, so a later
    // click can play the hint.
    if (!files().exists("effect_desc/1.png")) return quor::downloadZip("effect_desc", "res/effect_desc");
    if (std::exchange(hintRunning_, true)) return;
    const auto hint = addSelfFrameAnimation(root, {.pattern = "effect_desc/%d.png",
                                                   .count = 32,
                                                   .fps = 24,
                                                   .position = control("hint")->position(),
                                                   .blend = Blend::Additive});
    // 32 frames at 24 a second last about 1.33 s, so a new hint may start after about 1.07 s, over
    // the tail of the old one.
    after(hint.duration * 0.8, [this] { hintRunning_ = false; });
}

void VIPRoomRewardDialog::setBusy(bool busy) {
    setTouchable("btn_spin", !busy);
    setShown("btn_close", !busy);
    // The room's back key would leave with the ticket spent and the prize unpaid.
    if (busy)
        backKeyBlock_ = quor::addKeyboardEvent(this);
    else
        quor::removeKeyboardEvent(backKeyBlock_);
}

void VIPRoomRewardDialog::onSpinStart() {
    setBusy(true);
    playEffect(*control("btn_spin"), "effect_click", 15);
    ctl_.sendVipBonusSpinCmd();
    setUpdate(call([this] { holdPrize(); }));
    spinTime_ = 0;
    // Drops the whole turns that earlier spins added, and leaves the arrow at its resting angle.
    arrow_->setRotation(curAngle_);
    arrow_->run(act::sequence(turnInSteps(kSpeedUpBeats), call([this] { onSpinMiddle(); })));
}

/// Looks for the answer each frame, since a balance that comes after it counts the prize already.
void VIPRoomRewardDialog::holdPrize() {
    const VIP_BONUS_ID id = ctl_.getCurSpinRewardId();
    if (id == VIP_BONUS_ID::NONE) return;
    clearUpdate();
    prize_.take();
    prize_ = {};
    // Doubling pays the balance once more: with 500 coins, 500 are held. Prizes without coins hold
    // 0.
    prizeAmount_ = id == VIP_BONUS_ID::REWARD_COINS   ? wheel_.coins
                   : id == VIP_BONUS_ID::DOUBLE_COINS ? User::getInstance().coins
                                                      : 0;
    prize_.hold(prizeAmount_);
}

void VIPRoomRewardDialog::onSpinMiddle() {
    arrow_->run(act::forever(turnAtFullSpeed(360), call([this] { checkOutStatus(); })));
}

void VIPRoomRewardDialog::checkOutStatus() {
    curBonusId_ = ctl_.getCurSpinRewardId();
    // Turns spent waiting count too. With an early answer the arrow moves on after its sixth turn,
    // about 3.9 s; a late one takes effect at the end of the turn in which it comes.
    if (++spinTime_ < kLeastTurns || curBonusId_ == VIP_BONUS_ID::NONE) return;

    arrow_->stopAllActions();
    // The new angle is kept as the start of the next spin. Adding 360 before the remainder keeps
    // the way clockwise: from 267 to 91 it is 184 degrees, and the same prize twice gives 0.
    const double preAngle = std::exchange(curAngle_, kAngles[static_cast<int>(curBonusId_)]);
    arrow_->setRotation(preAngle);
    arrow_->run(
        act::sequence(turnAtFullSpeed(std::fmod(curAngle_ - preAngle + 360, 360)), call([this] { onSpinEnd(); })));
}

void VIPRoomRewardDialog::onSpinEnd() {
    arrow_->run(act::sequence(turnInSteps(kSlowDownBeats), call([this] { onCollectReward(); })));
}

void VIPRoomRewardDialog::onCollectReward() {
    // The lights stand between the prizes, and are numbered the other way round.
    const int count = kAngles.size();
    // With seven prizes, prize 3 blinks lights 5 and 6. Prize 1 gives 7, whose neighbour has to
    // wrap round to the first light.
    const int following = count + 1 - static_cast<int>(curBonusId_);
    for (int light : {following, wrapIndex(following + 1, count)})
        control(fmt::format("light_{}", light))
            ->run(act::repeat(act::sequence(act::show(), act::delay(0.2), act::hide(), act::delay(0.2)), 5));
    // The payout starts halfway through the effect, while the lights still blink for their 2
    // seconds.
    after(playEffect(*control("dial"), "effect_reward", 15) / 2, [this] { dealRewardResults(); });
}

void VIPRoomRewardDialog::dealRewardResults() {
    // Lowers only the dialog's copy, so the count drops as the prize is shown. The next read from
    // the control replaces it.
    --wheel_.tickets;
    updateVipTickets();
    after(kCoolDown, [this] {
        setBusy(false);
        wheel_ = ctl_.getCurVipTicketAndCoins();
        playStartAnimaiton();
    });

    const Value& data = ctl_.getVipBonusData();
    switch (curBonusId_) {
    // The held coins move into the action and prize_ is left empty, so they have one owner.
    case VIP_BONUS_ID::DOUBLE_COINS: return create<DoubleCoinAction>(prizeAmount_, std::exchange(prize_, {}))->show();
    case VIP_BONUS_ID::LEVEL_UP: return giveLevel();
    case VIP_BONUS_ID::RESPIN: return playRespinAction();
    case VIP_BONUS_ID::SPECIAL_BONUS:
        ctl_.setBonusInFaster(true);
        if (const auto left = data["left_time"].optDouble()) LobbyFooterControl::getInstance().updateWaitingTime(*left);
        return playFlashAction();
    case VIP_BONUS_ID::REWARD_COINS: quor::flyCoinsOnButton(control("label_coin"), prize_.take()); return;
    case VIP_BONUS_ID::REWARD_VIPPOINTS: return giveVipPoints(data);
    case VIP_BONUS_ID::RANDOM_TASK:
    case VIP_BONUS_ID::NONE: return;
    }
}

void VIPRoomRewardDialog::giveLevel() {
    User& user = User::getInstance();
    // Worked out once, before addExp can change exp, so the screen and the server get the same
    // amount: at 700 of 1000, both get 300.
    const double missing = user.getDiamondLevel() - user.exp;
    user.addExp(missing, ExpFlight{.from = {arrow_->worldPosition()}, .parent = quor::scene()});
    user.addExpInServer(missing, kWheelExpEvent);
}

void VIPRoomRewardDialog::giveVipPoints(const Value& data) {
    // Read before refreshVip, or the delta would be lost. If the answer has no usable number, one
    // point is assumed: 40 becomes 41 with a delta of 1.
    const int before = ctl_.getCurVipLevelAndPoints().points;
    const int points = replyInt(data["vip_points"], 0, Value::kLargestInt, "vip wheel vip_points").value_or(before + 1);
    User::getInstance().refreshVip(
        Value::map({{"vip_level", data["vip_level"]}, {"vip_points", points}, {"vip_points_delta", points - before}}));
    ctl_.onUpateVipLevelAndPoints();

    const auto label = FONTS::addLabel(root, {.position = control("token")->position()}, 12, "+1", 30);
    label->setColor({0, 255, 0});
    label->run(act::sequence(act::spawn(act::moveBy(1.3, {0, 40}), act::fadeTo(0.8, 100), act::scaleTo(0.8, 1.3)),
                             act::removeSelf()));
}

Ref<Node> VIPRoomRewardDialog::addToken(std::string_view picture) {
    const auto token = root->add<Sprite>({.position = control("token")->position()}, picture);
    // Starts unseen, because the hop that follows fades it in.
    token->setOpacity(0);
    return token;
}

void VIPRoomRewardDialog::playRespinAction() {
    constexpr double kHop = 70;
    const Ref<Node> ticket = addToken("vipsystem/ticket.png");
    const Vec2 end = quor::toNodePos(*root, *control("btn_spin/vip"));
    const double dx = std::abs(end.x - ticket->x());
    // Runs when the ticket reaches the button, so the count changes at the landing and not at the
    // payout.
    const auto arrive = [this] {
        wheel_ = ctl_.getCurVipTicketAndCoins();
        updateVipTickets();
    };
    ticket->setScale(0.5);
    ticket->run(act::sequence(
        hop(0.5, 110, kHop, 0.4), act::delay(0.5),
        act::spawn(act::bezierTo(0.3, end + Vec2{0.7 * dx, 0}, end + Vec2{0.3 * dx, 0}, end), act::scaleTo(0.3, 0.3)),
        call(arrive), act::removeSelf()));
}

void VIPRoomRewardDialog::playFlashAction() {
    constexpr double kHop = 40;
    const Ref<Node> flash = addToken("vipsystem/flash.png");
    // The curve is laid out before the hop has run, so it has to be measured from where the hop
    // will end.
    const Vec2 start = flash->position() + Vec2{0, kHop};
    const Vec2 end = root->toLocal({0, quor::winSize().height});
    const double dx = std::abs(end.x - start.x), dy = std::abs(end.y - start.y);
    // For an end to the upper left, the control points lie half and nine tenths of the way across,
    // but only a tenth and four tenths of the way up. The flash first drifts sideways, then
    // climbs.
    const Action curve =
        act::bezierTo(0.5, {start.x - 0.5 * dx, end.y - 0.9 * dy}, {start.x - 0.9 * dx, end.y - 0.6 * dy}, end);
    flash->run(act::sequence(hop(0.3, 80, kHop, 0.2), act::delay(0.5), act::spawn(curve, act::scaleTo(0.5, 0.6)),
                             act::removeSelf()));
}

}
