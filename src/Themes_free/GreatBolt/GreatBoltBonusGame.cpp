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

constexpr double kRefreshEvery = 0.02;
constexpr double kBlinkHold = 0.1, kBlinkFade = 0.2;
constexpr Color kGrey{60, 60, 60}, kWhite{255, 255, 255}, kSpentButton{100, 100, 100};

constexpr double kShowAfter = 0.1, kRootFade = 0.2, kArmedAfter = 0.2;
constexpr int kLoopFrames = 24, kBreakFrames = 13, kConfirmFrames = 14, kWinFrames = 14;
constexpr double kFps = 12, kEffectFade = 0.2, kBreakFadeIn = 0.05;
constexpr double kRollAfter = 0.1, kConfirmTime = 1, kLabelWhitens = 11.0 / 12;
constexpr double kCountCheckAfter = 1, kMultipleCheckAfter = 2;
constexpr double kFlightAfter = 0.5, kHideAfterFlight = 0.8;

// The roll.
constexpr double kBackSwing = -5, kBackSwingTime = 0.5;

}

RollControl& RollControl::getInstance() {
    static RollControl instance;
    return instance;
}

double RollControl::rollThePanelToTheRotation(Node& panel, double target, Callback<> done) {
    panel.stopAllActions();
    panel.setRotation(0);
    Random& random = rng();
    const int turns = random.between(5, 6);
    const double speed = random.between(400, 500), tail = random.between(600, 800);
    const double final = 360 * turns + target;
    const double cruiseTo = final - tail;
    const double cruise = (cruiseTo - kBackSwing) / speed, easing = 2 * tail / speed;
    Ref<Node> wheel = panel;
    panel.run(act::sequence(act::rotateTo(kBackSwingTime, kBackSwing), act::rotateTo(cruise, cruiseTo),
                            act::tween(easing, panel.call([wheel, cruiseTo, tail](double progress) {
                                wheel->setRotation(cruiseTo + tail * std::sin(progress * std::numbers::pi / 2));
                            })),
                            panel.call([done] {
                                if (done) done();
                            })));
    return kBackSwingTime + cruise + easing;
}

WheelSegment segmentAt(const std::vector<WheelSegment>& segments, double rotation) {
    const double angle = rotation - 360 * std::floor(rotation / 360);
    for (const WheelSegment& segment : segments)
        if (segment.upTo >= angle) return segment;
    return segments.back();
}

const std::vector<WheelSegment>& cntSegmentList() {
    static const std::vector<WheelSegment> list = {
        {17, 40000, 1},   {33.5, 200, 2},   {50, 560, 3},     {65.5, 160, 4},   {82, 640, 5},
        {115.5, 4000, 6}, {132, 800, 7},    {148.5, 1200, 8}, {164.5, 1000, 9}, {199, 12000, 10},
        {215, 480, 11},   {230.5, 720, 12}, {245.5, 240, 13}, {261.5, 400, 14}, {295.5, 4000, 15},
        {311.5, 120, 16}, {327.5, 80, 17},  {343.5, 320, 18}, {360, 40000, 1}};
    return list;
}

const std::vector<WheelSegment>& mulSegmentList() {
    static const std::vector<WheelSegment> list = {
        {35, 20, 1}, {50.5, 3, 2}, {66.66, 2, 3}, {82.3, 1, 4},   {155, 10, 5},   {171, 9, 6}, {187, 8, 7},
        {203, 7, 8}, {274, 15, 9}, {290, 6, 10},  {306.5, 5, 11}, {323.5, 4, 12}, {360, 20, 1}};
    return list;
}

std::optional<double> cntStopRotation(int count) {
    // 4000 has two segments, and always stops in the second.
    static const std::map<int, double> stops = {{40000, 0},   {200, 26},   {560, 41.5},   {160, 57.5},  {640, 73.5},
                                                {800, 123.5}, {1200, 140}, {1000, 156.5}, {12000, 180}, {480, 207},
                                                {720, 222},   {240, 238},  {400, 254},    {4000, 278},  {120, 303.5},
                                                {80, 319.5},  {320, 335}};
    const auto found = stops.find(count);
    return found == stops.end() ? std::nullopt : std::optional(found->second);
}

std::optional<double> mulStopRotation(int multiple) {
    static const std::map<int, double> stops = {{20, 0},  {1, 75},  {2, 58},    {3, 42},    {4, 315},  {5, 298},
                                                {6, 282}, {7, 195}, {8, 178.5}, {9, 162.5}, {10, 120}, {15, 239}};
    const auto found = stops.find(multiple);
    return found == stops.end() ? std::nullopt : std::optional(found->second);
}

GreatBoltBonusGame::GreatBoltBonusGame(Theme& owner, BonusTable table, const std::string& folder, Callback<> finish)
    : LayoutNode(owner.getPic(folder + "bonus_game")), data(table), theme(owner), csbPath(owner.getPic(folder)),
      callback(std::move(finish)), curBet(table.bet) {
    unpaid.hold(table.pool);
}

void GreatBoltBonusGame::loadControls() {
    root = control("bg");
    labelBet = control<Label>("bet_label");
    labelSum = control<Label>("sum_label");
    labelCnt = control<Label>("cnt_label");
    labelMul = control<Label>("mul_label");
    bindWheel(cnt, "roll_cnt", 18);
    bindWheel(mul, "roll_mul", 12);
    for (const char* effect : {"cnt_effect", "mul_effect", "win_effect", "win2_effect"})
        control(effect)->setVisible(false);

    labelBet->setText(FONTS::format(curBet));
    labelCnt->setColor(kGrey);
    labelMul->setColor(kGrey);
    beginRefreshLabelBar();
}

void GreatBoltBonusGame::bindWheel(Wheel& wheel, std::string_view name, int segments) {
    const Ref<Node> holder = control(name);
    wheel.panel = holder->child("roll_panel");
    wheel.button = holder->child("roll_btn");
    wheel.breakEffect = holder->child("effect_break");
    wheel.loopEffect = holder->child("effect_loop");
    for (const Ref<Node>& effect : {wheel.breakEffect, wheel.loopEffect}) {
        effect->setVisible(true);
        effect->setOpacity(0);
    }
    wheel.breakEffect.as<Sprite>()->setBlend(Blend::Additive);
    for (int index = 1; index <= segments; ++index) {
        const Ref<Sprite> blink = wheel.panel->child<Sprite>(fmt::format("blink_{}", index));
        blink->setVisible(false);
        blink->setBlend(Blend::Additive);
        wheel.blinks.push(blink);
    }
}

void GreatBoltBonusGame::show() {
    addToScene();
    setVisible(false);
    root->setOpacity(0);
    after(kShowAfter, [this] {
        if (!theme->inFreeSpins()) theme->playMusic("s0", false, true);
        setVisible(true);
        root->run(act::fadeIn(kRootFade));
        showLoopEffect(cnt);
        showLoopEffect(mul);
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

void GreatBoltBonusGame::showLoopEffect(Wheel& wheel) {
    const Ref<Sprite> loop = wheel.loopEffect.as<Sprite>();
    playSelfFrameAnimation(*loop, {.pattern = csbPath + "loop/%d.png",
                                   .count = kLoopFrames,
                                   .fps = kFps,
                                   .end = FrameEnd::Loop,
                                   .blend = Blend::Additive});
    loop->run(act::fadeIn(kEffectFade));
}

void GreatBoltBonusGame::showBreakEffect(Wheel& wheel) {
    wheel.loopEffect->run(act::fadeOut(kEffectFade));
    const Ref<Sprite> spark = wheel.breakEffect.as<Sprite>();
    playSelfFrameAnimation(
        *spark, {.pattern = csbPath + "break/%d.png", .count = kBreakFrames, .fps = kFps, .blend = Blend::Additive});
    spark->run(act::fadeIn(kBreakFadeIn));
    if (const auto button = wheel.button.as<Control>()) button->setTouchEnabled(false);
    wheel.button->run(act::tintTo(kEffectFade, kSpentButton));
}

double GreatBoltBonusGame::confirm(std::string_view effect, std::string_view frames, const Ref<Label>& label) {
    const Ref<Sprite> sprite = control<Sprite>(effect);
    sprite->setVisible(true);
    playSelfFrameAnimation(*sprite, {.pattern = csbPath + std::string(frames),
                                     .count = kConfirmFrames,
                                     .fps = kFps,
                                     .end = FrameEnd::Hold,
                                     .blend = Blend::Additive});
    label->run(act::tintTo(kLabelWhitens, kWhite));
    theme->playMusic("w6");
    return kConfirmTime;
}

void GreatBoltBonusGame::confirmWin(std::string_view effect, std::string_view frames) {
    const Ref<Sprite> sprite = control<Sprite>(effect);
    sprite->setVisible(true);
    sprite->setOpacity(0);
    sprite->run(act::fadeIn(kEffectFade));
    playSelfFrameAnimation(*sprite, {.pattern = csbPath + std::string(frames),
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

void GreatBoltBonusGame::refreshLabelBar() {
    const WheelSegment count = getCurCntPanelValue(), multiple = getCurMulPanelValue();
    if (cnt.blinking) flashHighlight(cnt, count.highlight);
    if (mul.blinking) flashHighlight(mul, multiple.highlight);
    labelCnt->setText(std::to_string(count.value));
    labelMul->setText(std::to_string(multiple.value));
    labelSum->setText(FONTS::format(curBet * count.value * multiple.value));
}

void GreatBoltBonusGame::flashHighlight(const Wheel& wheel, int highlight) {
    if (highlight < 1 || highlight > wheel.blinks.size()) return;
    const Ref<Sprite>& blink = wheel.blinks[highlight];
    blink->stopAllActions();
    blink->setVisible(true);
    blink->setOpacity(255);
    blink->run(act::sequence(act::delay(kBlinkHold), act::fadeOut(kBlinkFade)));
}

WheelSegment GreatBoltBonusGame::getCurCntPanelValue() const {
    return segmentAt(cntSegmentList(), cnt.panel->rotation());
}

WheelSegment GreatBoltBonusGame::getCurMulPanelValue() const {
    return segmentAt(mulSegmentList(), mul.panel->rotation());
}

void GreatBoltBonusGame::tryRollCntPanel() {
    tryRoll(cnt, cntStopRotation(data.cnt), true);
}

void GreatBoltBonusGame::tryRollMulPanel() {
    tryRoll(mul, mulStopRotation(data.mul), false);
}

void GreatBoltBonusGame::tryRoll(Wheel& wheel, std::optional<double> target, bool isCount) {
    if (std::exchange(wheel.rolled, true)) return;
    showBreakEffect(wheel);
    after(kRollAfter, [this, &wheel, target, isCount] {
        wheel.blinking = true;
        // A value that the wheel lacks has no stop; the wheel then rests on its first segment.
        RollControl::getInstance().rollThePanelToTheRotation(
            *wheel.panel, target.value_or(0), call([this, &wheel, isCount] {
                wheel.blinking = false;
                if (isCount)
                    confirm("cnt_effect", "effect_cnt/%d.png", labelCnt);
                else
                    confirm("mul_effect", "effect_mul/%d.png", labelMul);
                wheel.ended = true;
                after(isCount ? kCountCheckAfter : kMultipleCheckAfter, [this] { checkCollectBonusPool(); });
            }));
    });
}

void GreatBoltBonusGame::checkCollectBonusPool() {
    if (!cnt.ended || !mul.ended || std::exchange(confirmed, true)) return;
    confirmWin("win_effect", "effect_win/%d.png");
    confirmWin("win2_effect", "effect_win_2/%d.png");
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
            if (callback) callback();
            removeFromParent();
        });
    });
}

}
