/*
 * Runs a two-wheel bonus panel from its opening to the payment. Each button starts its wheel once,
 * and RollControl turns that wheel onto a stop looked up from the server's value. Meanwhile a
 * repeating refresh reads both rotations back through segmentAt, so the labels, the sum and the
 * flashing highlights follow the pointers. Each wheel sets its own end tag when it rests, and
 * checkCollectBonusPool goes on once both are set: it takes the held pool, flies the coins and
 * hides the panel, which calls the finish callback.
 */
#include "Themes_free/GreatBolt/GreatBoltBonusGame.h"

#include "Model/Theme/Effects.h"
#include "Model/Theme/Theme.h"
#include "Utils/CoinFlight.h"
#include "Utils/NumberText.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "core/Runtime.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/widgets/Control.h"

#include <cmath>
#include <numbers>

namespace casino::great_bolt {

namespace {

// At the top speed of 500 degrees a second a wheel turns 10 degrees in this time. The narrowest
// segment is 15 degrees wide (230.5 to 245.5 on the count wheel), so a much longer interval would
// skip highlights.
constexpr double kRefreshEvery = 0.02;
constexpr double kBlinkHold = 0.1, kBlinkFade = 0.2;
constexpr Color kGrey{60, 60, 60}, kWhite{255, 255, 255}, kSpentButton{100, 100, 100};

constexpr double kShowAfter = 0.1, kRootFade = 0.2, kArmedAfter = 0.2;
constexpr int kLoopFrames = 24, kBreakFrames = 13, kConfirmFrames = 14, kWinFrames = 14;
constexpr double kFps = 12, kEffectFade = 0.2, kBreakFadeIn = 0.05;
constexpr double kRollAfter = 0.1, kConfirmTime = 1, kLabelWhitens = 11.0 / 12;
constexpr double kCountCheckAfter = 1;
constexpr double kFlightAfter = 0.5, kHideAfterFlight = 0.8;

// The roll.
constexpr double kBackSwing = -5, kBackSwingTime = 0.5;

}

RollControl& RollControl::getInstance() {
    static RollControl instance;
    return instance;
}

// Starts from rotation 0, so an earlier roll leaves no remainder. With target 238, 5 turns, speed
// 450 and tail 700 the wheel ends at 2038: it swings back to -5 in 0.5 s, cruises to 1338 in 1343
// / 450 = 2.98 s and eases over the last 700 degrees in 1400 / 450 = 3.11 s. The sum, about 6.6 s,
// is returned while the wheel is still turning.
double RollControl::rollThePanelToTheRotation(Node& panel, double target, Callback<> done) {
    panel.stopAllActions();
    panel.setRotation(0);
    Random& random = rng();
    const int turns = random.between(5, 6);
    const double speed = random.between(400, 500), tail = random.between(600, 800);
    const double final = 360 * turns + target;
    // At least 360 * 5 - 800 = 1000 for a target of 0 or more, so the cruise goes forward and its
    // duration stays positive.
    const double cruiseTo = final - tail;
    // The tail gets twice the time that it would take at cruise speed, since it slows to a stop.
    // The sine then starts at pi / 4, about 79 percent, of the cruise speed and ends at zero.
    const double cruise = (cruiseTo - kBackSwing) / speed, easing = 2 * tail / speed;
    Ref<Node> wheel = panel;
    panel.run(act::sequence(act::rotateTo(kBackSwingTime, kBackSwing), act::rotateTo(cruise, cruiseTo),
                            act::tween(easing, panel.call(
                                                   [wheel, cruiseTo, tail](double progress) {
                                                       wheel->setRotation(
                                                           cruiseTo + tail * std::sin(progress * std::numbers::pi / 2));
                                                   },
                                                   wheel)),
                            panel.call([done] {
                                if (done) done();
                            })));
    return kBackSwingTime + cruise + easing;
}

// Brings the rotation into the range from 0 to below 360 and takes the first segment whose bound
// reaches it, so the list must ascend and must not be empty. 2038 gives 238, past 230.5 and within
// 245.5: the count 240. The floor also covers the back-swing, where -5 becomes 355.
WheelSegment segmentAt(const std::vector<WheelSegment>& segments, double rotation) {
    const double angle = rotation - 360 * std::floor(rotation / 360);
    for (const WheelSegment& segment : segments)
        if (segment.upTo >= angle) return segment;
    return segments.back();
}

// The segment of 40000 lies across rotation 0, so it is entered twice, up to 17 and from 343.5 to
// 360, with the same highlight. Hence 19 entries serve 18 highlights.
const std::vector<WheelSegment>& cntSegmentList() {
    static const std::vector<WheelSegment> list = {
        {17, 40000, 1},   {33.5, 200, 2},   {50, 560, 3},     {65.5, 160, 4},   {82, 640, 5},
        {115.5, 4000, 6}, {132, 800, 7},    {148.5, 1200, 8}, {164.5, 1000, 9}, {199, 12000, 10},
        {215, 480, 11},   {230.5, 720, 12}, {245.5, 240, 13}, {261.5, 400, 14}, {295.5, 4000, 15},
        {311.5, 120, 16}, {327.5, 80, 17},  {343.5, 320, 18}, {360, 40000, 1}};
    return list;
}

// Here 20 lies across rotation 0, so 13 entries serve 12 highlights.
const std::vector<WheelSegment>& mulSegmentList() {
    static const std::vector<WheelSegment> list = {
        {35, 20, 1}, {50.5, 3, 2}, {66.66, 2, 3}, {82.3, 1, 4},   {155, 10, 5},   {171, 9, 6}, {187, 8, 7},
        {203, 7, 8}, {274, 15, 9}, {290, 6, 10},  {306.5, 5, 11}, {323.5, 4, 12}, {360, 20, 1}};
    return list;
}

// Each stop must lie inside its value's segment in cntSegmentList, or the label would come to rest
// on another number: 240 stops at 238, between 230.5 and 245.5. Change the two tables together.
std::optional<double> cntStopRotation(int count) {
    // 4000 has two segments, and always stops in the second.
    static const std::map<int, double> stops = {{40000, 0},   {200, 26},   {560, 41.5},   {160, 57.5},  {640, 73.5},
                                                {800, 123.5}, {1200, 140}, {1000, 156.5}, {12000, 180}, {480, 207},
                                                {720, 222},   {240, 238},  {400, 254},    {4000, 278},  {120, 303.5},
                                                {80, 319.5},  {320, 335}};
    const auto found = stops.find(count);
    return found == stops.end() ? std::nullopt : std::optional(found->second);
}

// Paired in the same way with mulSegmentList: 7 stops at 195, between 187 and 203.
std::optional<double> mulStopRotation(int multiple) {
    static const std::map<int, double> stops = {{20, 0},  {1, 75},  {2, 58},    {3, 42},    {4, 315},  {5, 298},
                                                {6, 282}, {7, 195}, {8, 178.5}, {9, 162.5}, {10, 120}, {15, 239}};
    const auto found = stops.find(multiple);
    return found == stops.end() ? std::nullopt : std::optional(found->second);
}

GreatBoltBonusGame::GreatBoltBonusGame(Theme& owner, BonusTable table, const std::string& folder, Callback<> finish)
    : LayoutNode(owner.getPic(folder + "bonus_game")), data(table), theme(owner), csbPath(owner.getPic(folder)),
      callback(std::move(finish)), curBet(table.bet) {
    // Held from construction on, before a wheel can turn; checkCollectBonusPool takes it out when
    // it pays.
    unpaid.hold(table.pool);
}

void GreatBoltBonusGame::loadControls() {
    root = control("bg");
    const Ref<Node> bar = control("label_bar");
    labelBet = bar->descendant<Label>("bet_label");
    labelSum = bar->descendant<Label>("sum_label");
    labelCnt = bar->descendant<Label>("cnt_label");
    labelMul = bar->descendant<Label>("mul_label");
    cntEffeect = bar->descendant<Sprite>("cnt_effect");
    mulEffeect = bar->descendant<Sprite>("mul_effect");
    winEffeect = bar->descendant<Sprite>("win_effect");
    winEffeect2 = bar->descendant<Sprite>("win2_effect");
    for (const Ref<Sprite>& effect : {cntEffeect, mulEffeect, winEffeect, winEffeect2})
        effect->setVisible(false);
    // The numbers 18 and 12 must match the highest highlights of the two segment lists, as
    // flashHighlight passes over a number beyond them.
    bindWheel("roll_cnt", 18, cntPanel, cntRollBtn, cntEBreak, cntELoop, cntBlinkList);
    bindWheel("roll_mul", 12, mulPanel, mulRollBtn, mulEBreak, mulELoop, mulBlinkList);

    labelBet->setText(FONTS::format(curBet));
    labelCnt->setColor(kGrey);
    labelMul->setColor(kGrey);
    // Last, because its first refresh runs at once and needs both panels and the labels.
    beginRefreshLabelBar();
}

void GreatBoltBonusGame::bindWheel(std::string_view name, int segments, Ref<Node>& panel, Ref<Node>& button,
                                   Ref<Node>& breakEffect, Ref<Node>& loopEffect, List<Ref<Sprite>>& blinks) {
    const Ref<Node> holder = control(name);
    panel = holder->child("roll_panel");
    button = holder->child("roll_btn");
    breakEffect = holder->child("effect_break");
    loopEffect = holder->child("effect_loop");
    for (const Ref<Node>& effect : {breakEffect, loopEffect}) {
        effect->setVisible(true);
        effect->setOpacity(0);
    }
    breakEffect.as<Sprite>()->setBlend(Blend::Additive);
    // blink_1 goes in first, so that a segment's highlight number is also its place in the list,
    // which counts from 1.
    for (int index = 1; index <= segments; ++index) {
        const Ref<Sprite> blink = panel->child<Sprite>(fmt::format("blink_{}", index));
        blink->setVisible(false);
        blink->setBlend(Blend::Additive);
        blinks.push(blink);
    }
}

// Keeps the panel hidden for 0.1 s, fades it in over 0.2 s and arms the buttons at 0.3 s, so that
// a tap cannot start a wheel during the fade.
void GreatBoltBonusGame::show() {
    addToScene();
    setVisible(false);
    root->setOpacity(0);
    after(kShowAfter, [this] {
        if (!theme->inFreeSpins()) theme->playMusic("s0", false, true);
        setVisible(true);
        root->run(act::fadeIn(kRootFade));
        showLoopEffect(cntELoop);
        showLoopEffect(mulELoop);
        after(kArmedAfter, [this] { initEvent(); });
    });
}

void GreatBoltBonusGame::initEvent() {
    onRelease("roll_cnt/roll_btn", [this] {
        quor::playMusic("game2");
        tryRollCntPanel();
    });
    onRelease("roll_mul/roll_btn", [this] {
        quor::playMusic("game2");
        tryRollMulPanel();
    });
}

void GreatBoltBonusGame::showLoopEffect(const Ref<Node>& loopEffect) {
    const Ref<Sprite> loop = loopEffect.as<Sprite>();
    playSelfFrameAnimation(*loop, {.pattern = csbPath + "loop/%d.png",
                                   .count = kLoopFrames,
                                   .fps = kFps,
                                   .end = FrameEnd::Loop,
                                   .blend = Blend::Additive});
    loop->run(act::fadeIn(kEffectFade));
}

void GreatBoltBonusGame::showBreakEffect(const Ref<Node>& button, const Ref<Node>& breakEffect,
                                         const Ref<Node>& loopEffect) {
    loopEffect->run(act::fadeOut(kEffectFade));
    const Ref<Sprite> spark = breakEffect.as<Sprite>();
    playSelfFrameAnimation(
        *spark, {.pattern = csbPath + "break/%d.png", .count = kBreakFrames, .fps = kFps, .blend = Blend::Additive});
    spark->run(act::fadeIn(kBreakFadeIn));
    if (const auto control = button.as<Control>()) control->setTouchEnabled(false);
    button->run(act::tintTo(kEffectFade, kSpentButton));
}

double GreatBoltBonusGame::confirm(const Ref<Sprite>& effect, std::string_view frames, const Ref<Label>& label) {
    effect->setVisible(true);
    playSelfFrameAnimation(*effect, {.pattern = csbPath + std::string(frames),
                                     .count = kConfirmFrames,
                                     .fps = kFps,
                                     .end = FrameEnd::Hold,
                                     .blend = Blend::Additive});
    label->run(act::tintTo(kLabelWhitens, kWhite));
    theme->playMusic("w6");
    return kConfirmTime;
}

void GreatBoltBonusGame::confirmWin(const Ref<Sprite>& effect, std::string_view frames) {
    effect->setVisible(true);
    effect->setOpacity(0);
    effect->run(act::fadeIn(kEffectFade));
    playSelfFrameAnimation(*effect, {.pattern = csbPath + std::string(frames),
                                     .count = kWinFrames,
                                     .fps = kFps,
                                     .end = FrameEnd::Loop,
                                     .blend = Blend::Additive});
}

void GreatBoltBonusGame::beginRefreshLabelBar() {
    if (std::exchange(refreshTag, true)) return;
    run(act::forever(act::delay(kRefreshEvery), call([this] { refreshLabelBar(); })));
    refreshLabelBar();
}

// Shows what lies under the pointers now, not the server's values, so the numbers run while the
// wheels turn. A bet of 1000 with 240 and 3 under the pointers shows 720000.
void GreatBoltBonusGame::refreshLabelBar() {
    const WheelSegment count = getCurCntPanelValue(), multiple = getCurMulPanelValue();
    if (cntPlayBlinkTag) flashHighlight(cntBlinkList, count.highlight);
    if (mulPlayBlinkTag) flashHighlight(mulBlinkList, multiple.highlight);
    labelCnt->setText(std::to_string(count.value));
    labelMul->setText(std::to_string(multiple.value));
    labelSum->setText(FONTS::format(roundCoins(static_cast<double>(curBet) * count.value * multiple.value)));
}

// Each refresh lights the segment under the pointer afresh, so it stays bright until it has
// passed, then holds for 0.1 s and fades over 0.2 s. At 450 degrees a second that leaves a trail
// of about 135 degrees.
void GreatBoltBonusGame::flashHighlight(const List<Ref<Sprite>>& blinks, int highlight) {
    if (highlight < 1 || highlight > blinks.size()) return;
    const Ref<Sprite>& blink = blinks[highlight];
    blink->stopAllActions();
    blink->setVisible(true);
    blink->setOpacity(255);
    blink->run(act::sequence(act::delay(kBlinkHold), act::fadeOut(kBlinkFade)));
}

WheelSegment GreatBoltBonusGame::getCurCntPanelValue() const {
    return segmentAt(cntSegmentList(), cntPanel->rotation());
}

WheelSegment GreatBoltBonusGame::getCurMulPanelValue() const {
    return segmentAt(mulSegmentList(), mulPanel->rotation());
}

// The tag stays set, so a further tap returns at once and the wheel rolls a single time.
void GreatBoltBonusGame::tryRollCntPanel() {
    if (std::exchange(rollCntTag, true)) return;
    showBreakEffect(cntRollBtn, cntEBreak, cntELoop);
    after(kRollAfter, [this] {
        cntPlayBlinkTag = true;
        roll(cntPanel, cntStopRotation(data.cnt), call([this] {
                 cntPlayBlinkTag = false;
                 confirm(cntEffeect, "effect_cnt/%d.png", labelCnt);
                 cntEndTag = true;
                 after(kCountCheckAfter, [this] { checkCollectBonusPool(); });
             }));
    });
}

void GreatBoltBonusGame::tryRollMulPanel() {
    if (std::exchange(rollMulTag, true)) return;
    showBreakEffect(mulRollBtn, mulEBreak, mulELoop);
    after(kRollAfter, [this] {
        mulPlayBlinkTag = true;
        roll(mulPanel, mulStopRotation(data.mul), call([this] {
                 mulPlayBlinkTag = false;
                 // The confirm's second, then the same wait as the count's.
                 const double confirming = confirm(mulEffeect, "effect_mul/%d.png", labelMul);
                 mulEndTag = true;
                 after(confirming + kCountCheckAfter, [this] { checkCollectBonusPool(); });
             }));
    });
}

void GreatBoltBonusGame::roll(const Ref<Node>& panel, std::optional<double> target, Callback<> stopped) {
    RollControl::getInstance().rollThePanelToTheRotation(*panel, target.value_or(0), std::move(stopped));
}

// Each wheel calls this after it rests, and the first call that finds both end tags set goes on.
// The exchange stands last in the condition so that a call made while one wheel still turns does
// not set confirmed, which would shut out the later call and leave the pool unpaid.
void GreatBoltBonusGame::checkCollectBonusPool() {
    if (!cntEndTag || !mulEndTag || std::exchange(confirmed, true)) return;
    confirmWin(winEffeect, "effect_win/%d.png");
    confirmWin(winEffeect2, "effect_win_2/%d.png");
    after(kFlightAfter, [this] {
        double flight = 0;
        if (const Coins pool = unpaid.take(); pool > 0)
            flight = quor::flyCoinsFrom(labelSum->position(), quor::scene(), pool);
        hide(flight + kHideAfterFlight);
    });
}

void GreatBoltBonusGame::hide(double delay) {
    after(delay, [this] {
        root->run(act::fadeOut(kRootFade));
        after(kRootFade, [this] {
            if (!theme->inFreeSpins()) theme->stopMusic("s0");
            // Called before the removal, which may release this panel and the callback with it.
            if (callback) callback();
            removeFromParent();
        });
    });
}

}
