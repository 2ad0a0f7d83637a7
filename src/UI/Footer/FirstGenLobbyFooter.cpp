/*
 * Runs the older lobby footer: loads its layout, hands taps to the controller and redraws the
 * bonus panel for the state it is told. `setBonusStatus` is the hub, choosing the controls,
 * segments, effects and touch that go with a state. It also drops the odometer, so `setCoins` has
 * to come after it, and `rollCoins` and `stopRoll` do nothing until there is one. Apart from the
 * bonus, `showEnterAnimation` raises the bar and starts a spark that laps its edge.
 */
#include "UI/Footer/FirstGenLobbyFooter.h"

#include "Controllers/Footer/LobbyFooterControl.h"
#include "UI/Screen.h"
#include "UI/common/RollingLabel.h"
#include "UI/common/ScreenMargins.h"
#include "Utils/Motion.h"
#include "dataconfig/Economy.h"

#include <cmath>

namespace casino {
namespace {

using enum BonusStatus;

constexpr std::string_view kMegaAnimation = "MegaBonusAnimation";
constexpr std::string_view kPatrolman = "patrolman1";
constexpr double kLapTime = 8;
constexpr Vec2 kPanelCenter{175, 44};

/// Plays the frames, and goes back to the first.
Action pass(std::string_view folder, int count) {
    // `count / 0.7` is a rate, so a pass takes 0.7 s whatever the count: 7 frames run at 10 a
    // second, 9 at about 12.9.
    const std::string pattern = fmt::format("lobby/footer/effect/{}/%d.png", folder);
    return act::sequence(Display::frames(pattern, count, count / 0.7),
                         act::animate({Display::frameName(pattern, 1)}, 0));
}

// Nine points, counted from 1: the six corners, and one point more within the second, fourth and
// fifth legs, where the spark changes its look or speed. `patrol` picks those effects by index, so
// a point added here shifts its constants.
List<Vec2> patrolPath() {
    const List<Vec2> corners{{0, 58}, {238, 58}, {274, 4}, {526, 4}, {562, 58}, {800, 58}};
    const auto along = [&](int leg, double part) { return quor::getMidPoint(corners[leg], corners[leg + 1], part); };
    return {corners[1],    corners[2], along(2, 0.5), corners[3], corners[4],
            along(4, 0.5), corners[5], along(5, 0.8), corners[6]};
}

}

void FirstGenLobbyFooter::init() {
    loadLayout("lobby/footer/lobbyfooter");
    // On a screen wider than the design the bar reaches its edges.
    if (const auto bar = node->findDescendant<Sprite>("bar"))
        fillScreenMargins(*bar, MarginFill::Stretch, {.left = true, .right = true});
    const auto panel = node->descendant<Control>("middlePanel");
    midPanel = panel;
    panel->onTouch(call([this](TouchPhase phase) {
        quor::zoomOnTouch(midPanel, phase, -0.02);
        if (phase == TouchPhase::Ended) collect();
    }));
    node->descendant<Control>("tournaments")->onClick(call([this] { ctl.tournament(); }));
    node->descendant<Control>("leaderboard")->onClick(call([this] { ctl.leaderboard(); }));
    if (const auto gifts = node->findDescendant<Control>("gifts")) gifts->onClick(call([this] { ctl.gift(); }));
    setBonusStatus(None, 0);
}

void FirstGenLobbyFooter::showEnterAnimation() {
    node->setY(0);
    node.as<Layout>()->play(0, 11);
    after(0.5, [this] { patrol(); });
}

void FirstGenLobbyFooter::setBonusStatus(BonusStatus status, int lit) {
    // `time` is also the name that `setBonusTime` gives its label, which is how that label is
    // hidden once the wait ends.
    static const PanelControl kControls[] = {
        {"freecoins", {Waiting}},
        {"bar_background", {Waiting, WaitingForMega}},
        {"time", {Waiting, WaitingForMega}},
        {"collect_regular", {Ready}},
        {"number_background", {Ready}},
        {"megacoins", {WaitingForMega}},
        {"collect_mega", {MegaReady}},
        {"box", {MegaReady}},
    };
    static constexpr CoinJumps kJumps{
        .period = 1, .fewest = 5, .most = 9, .area = {-60, 0, 120, 5}, .height = 60, .hopTime = 0.5, .turnTime = 0.5};

    showPanelControls(kControls, status);
    lightSegments(status == Waiting || status == WaitingForMega ? lit : 0);
    // An odometer cannot grow, so each bonus gets a new one.
    if (coins_) coins_->removeFromParent();
    // Removed first, so that being told `MegaReady` twice does not stack two animations.
    removeMegaBonusAnimation();
    if (status == MegaReady) showMegaBonusAnimation();
    setBonusTouchable(status == Ready || status == MegaReady);
    if (status == Ready)
        showJumpingCoins(add<Node>({.position = {400, 60}}), kJumps);
    else
        stopJumpingCoins();
}

void FirstGenLobbyFooter::setBonusTouchable(bool touchable) {
    midPanel.as<Control>()->setTouchEnabled(touchable);
}

void FirstGenLobbyFooter::setBonusTime(std::string_view text) {
    Ref<Label> time = midPanel->findChild<Label>("time");
    if (!time) {
        time = FONTS::addLabel(midPanel, {.position = {kPanelCenter.x, 39}, .name = "time"}, 8);
        time->setColor(Color::black());
    }
    time->setText(text);
}

void FirstGenLobbyFooter::setCoins(Coins amount, double rollTime) {
    constexpr double kHalfDigit = 7.5;
    constexpr double kLine = 36;
    // An odometer already there just gets the new number; its place and roll time stay as first
    // set.
    if (coins_) return coins_->setNumber(amount);

    // Shifts the odometer right by half its estimated width, to centre it. The floor gives the
    // digits plus 2: 1,500,000 has a log10 of about 6.18, so 9 * 7.5 = 67.5 and x is 242.5. An
    // amount of 0 counts as 1, as its logarithm would be minus infinity.
    const double halfWidth = std::floor(std::log10(std::max<Coins>(amount, 1)) + 3) * kHalfDigit;
    coins_ = midPanel->add<RollingLabel>({.position = {kPanelCenter.x + halfWidth, kLine}, .name = "coins"}, 10, amount,
                                         0.5, 30, rollTime);
    // Hides digits that roll out of the line. The band lies left of the odometer's origin, from 14
    // below it to 9 above.
    const Owned<DrawNode> band = create<DrawNode>();
    band->drawRect({-midPanel->width(), -14, midPanel->width(), 23}, Color::black());
    coins_->setStencil(band);
}

void FirstGenLobbyFooter::rollCoins(double interval) {
    constexpr int kTens = 2;
    if (coins_) coins_->roll(interval, kTens);
}

void FirstGenLobbyFooter::stopRoll() {
    if (coins_) coins_->stopRoll();
}

void FirstGenLobbyFooter::showVideo() {
    addVideoButton(*midPanel, {.reward = economy().ADS_VIDEO_REWARD,
                               .rest = kPanelCenter - Vec2{0, 90},
                               .raised = kPanelCenter,
                               .pulseStep = 0.25,
                               .firstSparkleFrame = 0});
}

void FirstGenLobbyFooter::showMegaBonusAnimation() {
    const auto animation = midPanel->add<Node>({.name = kMegaAnimation});
    const auto over = [&](std::string_view name) {
        return animation->add<Sprite>({.position = midPanel->child(name)->position()});
    };
    // Both loops last 4.4 s (0.7 + 3.7, and 0.7 + 0.7 + 3), so the box starts just as the label's
    // pass ends. Changing one delay alone makes them drift apart.
    over("collect_mega")->run(act::forever(pass("label", 7), act::delay(3.7)));
    over("box")->run(act::forever(act::delay(0.7), pass("box", 9), act::delay(3)));
}

void FirstGenLobbyFooter::removeMegaBonusAnimation() {
    midPanel->removeChildByName(kMegaAnimation);
}

void FirstGenLobbyFooter::patrol() {
    // The points at which the legs around and under the panel end.
    constexpr int kDown = 4, kAcross = 5, kUp = 6;
    const List<Vec2> path = patrolPath();
    const auto legTo = [&](int point) { return quor::getDistance(path[point - 1], path[point]); };
    double length = 0;
    for (int point : range(2, path.size()))
        length += legTo(point);

    std::vector<Action> lap{act::place(path[1]), act::show()};
    for (int point : range(2, path.size())) {
        // Time is shared out by length, for an even speed: the 252 under the panel, out of about
        // 858, takes 8 * 252 / 858 = 2.35 s. The last leg gets half its share, so the spark leaves
        // at double speed and the lap ends a little before 8 s.
        const double time = kLapTime * legTo(point) / length / (point == path.size() ? 2 : 1);
        Action leg = act::moveTo(time, path[point]);
        if (point == 2) leg = leg.ease(ease::in(0.7));
        // From here the spark is unseen until the leg to `kUp` fades it in; `crossPanel` moves a
        // sprite of its own over the panel in between.
        if (point == kDown) leg = act::spawn(leg, act::fadeOut(time));
        if (point == kAcross) leg = act::sequence(call([this, time] { crossPanel(time); }), leg);
        if (point == kUp) leg = act::spawn(leg, act::fadeIn(time));
        lap.push_back(leg);
    }
    removeChildByName(kPatrolman);
    add<Sprite>({.position = path[1], .z = 2, .name = kPatrolman}, "lobby/footer/effect/1.png")
        ->run(act::forever(act::sequence(lap), act::hide(), act::delay(3)));
}

void FirstGenLobbyFooter::crossPanel(double time) {
    midPanel->add<Sprite>({.position = {68, 18}}, "lobby/footer/effect/2.png")
        ->run(act::sequence(act::moveTo(time, {282, 18}), act::removeSelf()));
}

}
