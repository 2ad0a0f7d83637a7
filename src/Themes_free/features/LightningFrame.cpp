/*
 * Runs the frame around the reels: a progress bar fed by wilds, a roll of multipliers with a cover
 * that hides it, and the glows and badges on wild cells. In a spin, onSpinStart sets the roll
 * turning, onSpinStop marks the reply, and theme_deal_show then chains coins, added scatters,
 * lightning, the stop of the roll and the badges until finishStep hands control on. The play
 * methods other than playWildMulShow take a delay and return the moment the next show may begin,
 * while their work runs in timed callbacks. curProgress holds the newest value and progressCache
 * the one the bar shows or is moving to. initFrameNodeSelf has to build the nodes before the frame
 * is drawn on; adjustTheme may come earlier and then only stores numbers.
 */
#include "Themes_free/features/LightningFrame.h"

#include "Model/Theme/Machine.h"
#include "UI/Slot/SideWidgets.h"
#include "Utils/Motion.h"
#include "Utils/Nodes.h"
#include "Utils/Stage.h"
#include "Utils/Touch.h"
#include "core/Random.h"
#include "core/Runtime.h"
#include "engine/Clipping.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Progress.h"
#include "engine/layout/Layout.h"
#include "engine/particles/Particles.h"
#include "engine/widgets/Control.h"
#include "shell/Files.h"

#include <fmt/core.h>

namespace casino {

namespace {

constexpr int kFrameZ = 3, kFloorZ = -1;
constexpr int kEffectZ = 2, kBadgeZ = 2;
// The order matters: the mask at 90 dims the machine, strikes and copied symbols at 94 to 96 stand
// out above it, and flying coins reach from 99 down to 95 for the fifth coin of a wild.
constexpr int kFlightZ = 100, kMaskZ = 90, kStrikeZ = 95;

// The coins that fly into the bar.
constexpr double kCoinGap = 0.04, kCoinFlight = 0.4, kArrival = 0.37, kFillAfter = 0.15, kFullFill = 2;
constexpr double kCoinEndScale = 0.7, kCoinScaleX = 1.705, kCoinScaleY = 1.342;
constexpr Vec2 kCoinOffset{-5, 5};
constexpr double kShowTail = 0.5, kFullLightsTime = 0.3;

// The roll.
constexpr double kRollInterval = 0.1;
// The second slot is the full-size centre. Each shifted scale from the second on equals the rest
// scale one slot before it, so when placeRollCells snaps the cells back after a step, no change of
// size is seen.
constexpr std::array<std::pair<double, double>, 4> kRestScales{{{0.9, 0.8}, {1, 1}, {0.9, 0.8}, {0.8, 0.7}}};
constexpr std::array<std::pair<double, double>, 4> kShiftedScales{{{0.8, 0.7}, {0.9, 0.8}, {1, 1}, {0.9, 0.8}}};

// The glows, the mask and the badges.
constexpr double kGlowFade = 0.2, kMaskFade = 0.2, kCloudFade = 0.2, kCloudSlide = 0.8;
constexpr int kMaskOpacity = 200, kStrikeMaskOpacity = 210;
constexpr double kBadgeAfter = 1, kBadgeFade = 0.1, kBadgeGrow = 0.2;
constexpr double kBadgePulse = 1.48;
constexpr int kTurnFrames = 19;

// The strikes.
constexpr double kStrikeGap = 1.5, kScatterFade = 0.2;
constexpr double kStrikeTilt = 37;

// The tip.
constexpr int kTipZ = 10000;
constexpr double kTipSeconds = 5, kTipFade = 0.5;

}

void LightningFrame::onInit() {
    theme.defineStep(kStep, [this](Value& rets) { theme_deal_show(rets); });
}

// Decides only how many coins are seen flying from a wild; the gain in the bar comes from the
// reply. Each bound belongs to the higher group, so a bet of 499 gives one coin and a bet of 500
// gives two.
int LightningFrame::coinsPerWild(Bet lineBet) {
    const double bet = lineBet.value();
    if (bet < 500) return 1;
    if (bet < 2000) return 2;
    if (bet < 20000) return 3;
    if (bet < 500000) return 4;
    return 5;
}

// Counts the steps from the centre to the target, both counted from 1, with at least one full turn
// so that the roll has room to slow down. Equal values give exactly mulCnt steps. A target behind
// the centre, such as 3 from 5, gives mulCnt - 2 and then mulCnt + 8, which lands on the target
// only while mulCnt is 10.
int LightningFrame::rollSteps(int centre, int target) {
    const int steps = mulCnt + target - centre;
    return steps < mulCnt ? steps + 10 : steps;
}

// Converts by way of world coordinates, because the sparks and the burst are added to the theme
// while the point they aim at is given in the frame's own space.
Vec2 LightningFrame::framePoint(Vec2 local) const {
    return theme.toLocal(frameRoot->toWorld(local));
}

void LightningFrame::showTip(bool skip) {
    const std::string file = theme.getPic(look_.tip);
    if (skip || look_.tip.empty() || !files().exists(file)) return;
    // A tip that is still up is used again: its actions are stopped, its opacity is restored and
    // its five seconds start over, so repeated clicks do not stack pictures.
    if (!frametip)
        frametip = theme.add<Sprite>(
            {.position = look_.tipAt + Vec2{0, quor::winFixY()}, .scale = look_.tipPictureScale, .z = kTipZ}, file);
    frametip->stopAllActions();
    frametip->setOpacity(255);
    frametip->run(act::sequence(act::delay(kTipSeconds), act::fadeOut(kTipFade), act::removeSelf()));
}

void LightningFrame::removeTip() {
    // Opacity stays at 255 during the wait and drops only in the closing fade, so a lower value
    // means that the tip is already leaving and its own sequence will remove it.
    if (!frametip || frametip->opacity() < 255) return;
    frametip->stopAllActions();
    frametip->run(act::sequence(act::fadeOut(kTipFade), act::removeSelf()));
    // Letting go of the reference while the old picture fades makes the next showTip create a new
    // one instead of reviving a sprite that is about to be removed.
    frametip = {};
}

// The frame.

void LightningFrame::initFrameNodeSelf() {
    // The frame stands on the design area, which a taller screen lifts.
    SpinLayer& reels = *theme.spinLayer;
    // The frame becomes a child of the reel layer, so that layer's own position is subtracted to
    // put it where the design area expects it.
    const Vec2 origin = Vec2{0, quor::winFixY()} - reels.position();
    if (!look_.floor.empty())
        reels.add<Sprite>({.position = origin + look_.floorAt, .z = kFloorZ}, theme.getPic(look_.floor));
    frameNode = reels.add<Layout>({.position = origin, .z = kFrameZ}, theme.getPic("theme_frame/theme_frame"));
    frameRoot = frameNode->descendant("frame_bg");
    jNode = frameRoot->descendant("frame");
    coinPic = jNode->descendant<Sprite>("tip_coins");
    coinEffect = jNode->descendant<Sprite>("round_light");
    coinEffect->setOpacity(0);
    // The light turns all the time at opacity 0, so collectGold only has to fade it in and out to
    // show it.
    coinEffect->run(act::forever(act::rotateBy(1, 360)));
    level = jNode->descendant("bg_lv")->descendant<Label>("label_lv");
    backEffect = jNode->descendant<Sprite>("effect_back");
    frontEffect = jNode->descendant<Sprite>("effect_front");
    breakEffect = jNode->descendant<Sprite>("effect_break");

    const Ref<Node> background = frameRoot->descendant("background");
    background->setY(background->position().y - look_.backgroundDrop);
    background->descendant("progress_bar")->setVisible(false);
    background->descendant("tip_obj")->setVisible(false);
    // The bar is anchored at its left edge, so barAt is its starting point.
    progressBar = background->add<Progress>({.anchor = Vec2{0, 0.5}, .position = look_.barAt},
                                            theme.getPic("theme_frame/tip_4.png"), Progress::Sweep::LeftToRight);
    progressBar->setScaleX(look_.barStretch);
    progressBar->setPercent(0);
    // The tip is a child of the bar, so tipStart, barWidth and tipY are measured in the bar's own
    // space, here and wherever the tip is moved later.
    progressTip = progressBar->add<Sprite>(
        {.anchor = Vec2{0.5, 0}, .position = {look_.tipStart, look_.tipY}, .scale = look_.tipScale},
        theme.getPic("theme_frame/tip_7.png"));

    // From here on these three lights are switched by opacity alone. They are made visible once,
    // and their loops start before hildJackpotMaxEffect turns them dark.
    for (const Ref<Sprite>& light : {backEffect, frontEffect, breakEffect})
        light->setVisible(true);
    breakEffect->setZOrder(kEffectZ);
    playSelfFrameAnimation(*backEffect, {.pattern = theme.getPic("theme_frame/back_light/%d.png"),
                                         .count = look_.backLightFrames,
                                         .end = FrameEnd::Loop});
    playSelfFrameAnimation(
        *frontEffect, {.pattern = theme.getPic("theme_frame/front_light/%d.png"), .count = 30, .end = FrameEnd::Loop});
    hildJackpotMaxEffect();

    if (look_.cloud == Look::Cloud::Fading) {
        mulCloud =
            frameRoot->add<Sprite>({.position = look_.cloudAt, .z = kEffectZ}, theme.getPic("theme_frame/zhedang.png"));
    } else {
        mulCloud = addSelfFrameAnimation(frameRoot, {.pattern = theme.getPic("wild_effect/cloud/%d.png"),
                                                     .count = 36,
                                                     .position = look_.cloudAt,
                                                     .end = FrameEnd::Loop})
                       .node;
        mulCloud->setZOrder(kEffectZ);
        // Needs mulCloud to exist already. Going through the status call, and not relying on the
        // position given above, also applies the stretch and the place of a wide screen.
        adjustStatus(CloudStatus::Show, false);
    }
    initMulRoll();
    // The click area is optional: a frame without one gets no button, and its tip then shows only
    // through adjustTheme.
    if (const auto clickBtn = frameRoot->findDescendant("clickArea").as<Control>())
        quor::addBtnEvent(clickBtn, theme.call([this] { showTip(); }));
}

void LightningFrame::adjustTheme(Value& reply) {
    const Value& data = reply["theme_data"]["collect_data"];
    // A field that is absent from the reply leaves the stored number as it was; the same holds for
    // the level below.
    if (const Value progress = data["cur_progress"]) curProgress = progress.asInt();
    if (const Value shown = data["cur_jackpot_level"]) curJackpotLevel = shown.asInt();
    // Before the frame is built the numbers are only kept. Drawing them here would reach through
    // empty node references.
    if (!frameRoot) return;
    adjustJackpotStatus();
    // A reply that carries free spins suppresses the tip.
    showTip(static_cast<bool>(reply["free_spins"]));
}

// Puts the bar and its tip at the stored values at once, without animation. Running fills are
// stopped first, or they would go on moving both away from the new position.
void LightningFrame::adjustJackpotStatus() {
    level->setText(fmt::format("{}", curJackpotLevel));
    progressBar->stopAllActions();
    progressTip->stopAllActions();
    // A progress of 2500 gives 25 percent. The tip divides by kFullProgress instead, so the bar
    // and the tip agree only while kFullProgress equals 10000, the value that stands for 100
    // percent here.
    progressBar->setPercent(curProgress / 100.0);
    // Marks the value as shown, so the next collectGold times its fill by the growth from this
    // point.
    progressCache = curProgress;
    progressTip->setPosition({look_.tipStart + look_.barWidth * curProgress / kFullProgress, look_.tipY});
}

// Empties the bar and darkens the full-bar lights together. The level number is drawn again from
// curJackpotLevel but is not reset.
void LightningFrame::resetJackpot() {
    curProgress = 0;
    adjustJackpotStatus();
    hildJackpotMaxEffect();
}

// The break light plays its frames once and holds the last one, while the other two lights fade up
// and keep looping. They all stay lit until hildJackpotMaxEffect is called. The returned time
// covers the fade, not the whole break animation.
double LightningFrame::playJackpotMaxEffect(double delay) {
    theme.after(delay, [this] {
        breakEffect->setOpacity(255);
        playSelfFrameAnimation(
            *breakEffect,
            {.pattern = theme.getPic("theme_frame/break_light/%d.png"), .count = 9, .end = FrameEnd::Hold});
        backEffect->run(act::fadeTo(kFullLightsTime, 255));
        frontEffect->run(act::fadeTo(kFullLightsTime, 255));
    });
    return delay + kFullLightsTime;
}

void LightningFrame::hildJackpotMaxEffect() {
    for (const Ref<Sprite>& light : {backEffect, frontEffect, breakEffect})
        light->setOpacity(0);
}

// Sends the coins from the cells to the coin picture, then moves the bar to curProgress, which the
// caller must have updated beforehand. The result is the time when the bar has finished, with the
// full-bar lights and a short tail included.
double LightningFrame::collectGold(const Cells& cells, double delay, int coins) {
    // The target is worked out in the theme's space because the coins are children of the theme
    // and not of the frame.
    const Vec2 target = theme.toLocal(coinPic->toWorld(coinPic->size().center())) + kCoinOffset;
    for (const CellPos pos : cells)
        for (int coin : range(1, coins)) {
            // Later coins get a lower z, so the first coin of a wild flies in front of those that
            // follow it.
            const Ref<Sprite> flying = theme.add<Sprite>({.position = theme.getCellScenePos(pos), .z = kFlightZ - coin},
                                                         theme.getPic("theme_frame/tip_8.png"));
            flying->setScale(kCoinScaleX, kCoinScaleY);
            // Coins are created at once but wait unseen. With a gap of 0.04 the third coin of each
            // wild appears 0.08 seconds after the first.
            flying->setVisible(false);
            flying->run(
                act::sequence(act::delay(delay + kCoinGap * (coin - 1)), act::show(),
                              act::spawn(act::moveTo(kCoinFlight, target), act::scaleTo(kCoinFlight, kCoinEndScale)),
                              act::removeSelf()));
        }
    // Slightly shorter than the 0.4 seconds of flight, so the coin picture reacts just as the
    // first coins touch it.
    const double arrival = delay + kArrival;
    // The fill time grows with the distance: a gain of a quarter of the bar takes 0.5 seconds. If
    // the progress did not grow the time is 0 and the bar goes straight to its value.
    const double fill =
        curProgress > progressCache ? double(curProgress - progressCache) / kFullProgress * kFullFill : 0;
    // Updated now and not on arrival, so another collect started before the coins land counts only
    // its own gain.
    progressCache = curProgress;
    // Copied because the callbacks run later, when curProgress may already hold a newer value or
    // have been reset to 0.
    const int progress = curProgress;
    theme.after(arrival, [this, fill, progress] {
        theme.playMusic("w5");
        coinPic->run(act::sequence(act::scaleTo(0.1, 1.1), act::delay(0.2), act::scaleTo(0.2, 1)));
        if (look_.arrival == Look::Arrival::Burst) {
            const Ref<Sprite> burst =
                addSelfFrameAnimation(jNode, {.pattern = theme.getPic("theme_frame/diamond_action/%d.png"),
                                              .count = 16,
                                              .position = coinPic->position(),
                                              .blend = Blend::Additive})
                    .node;
            burst->setZOrder(kFlightZ);
        } else {
            coinEffect->run(act::sequence(act::fadeIn(0.1), act::delay(0.2), act::fadeOut(0.2)));
        }
        theme.after(kFillAfter, [this, fill, progress] {
            progressBar->stopAllActions();
            progressTip->stopAllActions();
            progressBar->run(act::progressTo(fill, progress / 100.0));
            progressTip->run(
                act::moveTo(fill, {look_.tipStart + look_.barWidth * progress / kFullProgress, look_.tipY}));
        });
    });
    double end = arrival + fill + kFillAfter;
    // The lights wait for the bar to reach its end, and their own time is added to the result so
    // that the following show does not start over them.
    if (curProgress >= kFullProgress) end = playJackpotMaxEffect(end);
    return end + kShowTail;
}

// The cloud.

void LightningFrame::adjustStatus(CloudStatus status, bool animated) {
    if (status == CloudStatus::Show)
        showCloud(animated);
    else
        hideCloud(animated);
}

void LightningFrame::showCloud(bool animated) {
    mulCloud->stopAllActions();
    // Free spins taken up again at entry kept the cover off while the widgets left of the reels found their room; a
    // wide screen's cover reaches further than the roll.
    const bool wasOff = !mulCloud->isVisible() || mulCloud->opacity() == 0;
    const auto lookAgain = [this, wasOff](double arrives) {
        // The widgets are checked only once the cover has arrived, because on its way it does not
        // yet take up its final room.
        if (wasOff) theme.after(arrives, [&machine = theme] { keepLeftWidgetsClearOfShownPanels(machine); });
    };
    // A fading cover always fades; only a sliding one may jump into place.
    if (look_.cloud == Look::Cloud::Fading) {
        mulCloud->run(act::fadeIn(kCloudFade));
        lookAgain(kCloudFade);
        return;
    }
    const bool wide = quor::winFixX() > 20;
    mulCloud->setScaleX(wide ? 1.5 : 1);
    const Vec2 at = wide ? look_.wideCloudAt : look_.cloudAt;
    mulCloud->setVisible(true);
    if (animated)
        mulCloud->run(act::moveTo(kCloudSlide, at));
    else
        mulCloud->setPosition(at);
    lookAgain(animated ? kCloudSlide : 0);
}

// The sliding cover moves away and turns invisible, at once if not animated. The fading cover
// ignores the flag: it first sends sparks from the wilds to the roll when positions are waiting,
// then fades.
void LightningFrame::hideCloud(bool animated) {
    mulCloud->stopAllActions();
    if (look_.cloud == Look::Cloud::Sliding) {
        // Off the frame it would still show beside a machine shrunk on a tablet.
        if (animated) {
            mulCloud->run(act::sequence(act::moveTo(0.7, look_.cloudAway), act::hide()));
        } else {
            mulCloud->setPosition(look_.cloudAway);
            mulCloud->setVisible(false);
        }
        return;
    }
    if (hasPosList) {
        // The centre of the cover stands for the roll here, as the sparks and the burst should
        // meet on it.
        const Vec2 roll = framePoint(look_.cloudAt);
        for (const CellPos pos : posList) {
            theme.playMusic("w2");
            const Ref<Particles> sparks = theme.add<Particles>({.position = theme.getCellScenePos(pos), .z = kFlightZ},
                                                               theme.getPic("theme_frame/lizi.plist"));
            sparks->run(act::sequence(act::moveTo(0.5, roll), act::removeSelf()));
        }
        // The positions are used up by the first hide after they were set, so a later hide does
        // not replay the sparks for old cells.
        posList.clear();
        hasPosList = false;
        theme.after(0.5, [this, roll] {
            theme.playMusic("w6");
            addSelfFrameAnimation(
                theme, {.pattern = theme.getPic("jackpot_game/click/%d.png"), .count = 26, .fps = 18, .position = roll})
                .node->setZOrder(kFlightZ);
        });
    }
    // The sparks take 0.5 seconds and the burst then gets a third of a second before the cover
    // fades. The wait is the same when no sparks were sent.
    mulCloud->run(act::sequence(act::delay(0.5 + 1.0 / 3), act::fadeOut(kCloudFade)));
}

// The roll.

void LightningFrame::initMulRoll() {
    mulRollBg = frameRoot->descendant("tip_1");
    // The roll is a reel: its cells scroll through the holder's window, so the one that steps down out of the
    // bottom slot is cut off at the holder's rim rather than drawn over what stands below it.
    const Rect holder = mulRollBg->worldBox();
    // Both corners are converted on their own and subtracted, which gives the window's size in the
    // frame's units even if the frame is scaled.
    const Vec2 low = frameRoot->toLocal(holder.origin()), high = frameRoot->toLocal({holder.right(), holder.top()});
    const Ref<ClipRect> window =
        frameRoot->add<ClipRect>({.name = "roll_window"}, Rect{low.x, low.y, high.x - low.x, high.y - low.y});
    for (int cell : range(1, 4)) {
        const Ref<Sprite> sprite = frameRoot->descendant<Sprite>(fmt::format("roll_cell_{}", cell));
        // Only children of the clip window are cut off at its rim, so the cells have to be moved
        // into it before they start to scroll.
        sprite->reparentInPlace(window);
        mulRollList.push_back(sprite);
    }
    mulRollIndex = 2;
    curRollInterval = kRollInterval;
    placeRollCells();
}

// Returns the four cells to their rest slots and gives them the pictures for the current
// mulRollIndex. Together with the step in rollNextMulCell this makes four sprites look like an
// endless strip.
void LightningFrame::placeRollCells() {
    const int count = mulCnt;
    for (int cell = 0; cell < 4; ++cell) {
        // mulRollIndex counts from 1 and names the centre, which is cell 1. With an index of 1,
        // cell 0 gives -1, and adding count before the second remainder turns that into the last
        // entry.
        const int index = ((mulRollIndex + cell - 1 - 1) % count + count) % count;
        Sprite& sprite = *mulRollList[cell];
        sprite.stopAllActions();
        sprite.setPosition({look_.rollX, look_.restY[cell]});
        sprite.setScale(kRestScales[cell].first, kRestScales[cell].second);
        sprite.setPicture(theme.getPic(fmt::format("theme_frame/x{}.png", mulConfig[index])));
    }
}

// Plays one step and keeps calling itself until checkIsRollNextMul says stop. Each cell glides to
// the next slot; then the index moves on by one and the cells snap back, so the new picture takes
// the centre.
void LightningFrame::rollNextMulCell(double seconds) {
    isRoll = true;
    for (int cell = 0; cell < 4; ++cell)
        mulRollList[cell]->run(
            act::spawn(act::moveTo(seconds, {look_.rollX, look_.shiftedY[cell]}),
                       act::scaleTo(seconds, kShiftedScales[cell].first, kShiftedScales[cell].second)));
    mulRollBg->after(seconds, [this] {
        // Wraps within 1 to mulCnt: after mulCnt comes 1.
        mulRollIndex = mulRollIndex % mulCnt + 1;
        placeRollCells();
        if (checkIsRollNextMul()) return rollNextMulCell(curRollInterval);
        // Cleared before the callback runs, so the callback may start a new roll. Taking the
        // callback out also means it cannot fire twice for one stop.
        isRoll = false;
        if (Callback<> done = stopMulRollCall.take()) done();
    });
}

// Decides after each finished step whether another follows, and sets its duration. Without a
// target the roll goes on for as long as it is left alone. Each call uses up one entry of the
// slowing plan, so it must be called exactly once per step and only while isRoll is true.
bool LightningFrame::checkIsRollNextMul() {
    if (!spinMul) return true;
    // The plan is made once, at the first step boundary after a target was set, because only there
    // does mulRollIndex match what stands in the centre.
    if (isRoll && !spinMulSlowData) {
        const auto found = std::ranges::find(mulConfig, *spinMul);
        const int target = static_cast<int>(found - mulConfig.begin()) + 1;
        const int steps = rollSteps(mulRollIndex, target);
        std::vector<double> plan;
        for (int step : range(1, steps))
            plan.push_back(1 / (10 - 8.0 * step / steps) * (curRollInterval / kRollInterval));
        spinMulSlowData = std::move(plan);
    }
    // An empty plan means that all counted steps were taken and the target now stands in the
    // centre.
    if (spinMulSlowData->empty()) return false;
    curRollInterval = spinMulSlowData->front();
    spinMulSlowData->erase(spinMulSlowData->begin());
    return true;
}

void LightningFrame::beginRollMul() {
    // A roll that is still turning keeps its state, so calling this on each spin neither restarts
    // it nor runs two step chains over the same cells.
    if (isRoll) return;
    stopMulRollCall = nullptr;
    spinMul.reset();
    spinMulSlowData.reset();
    curRollInterval = kRollInterval;
    rollNextMulCell(curRollInterval);
}

void LightningFrame::stopRollOn(int multiplier, Callback<> done) {
    // A value off the roll cannot be stopped on: the wilds take it at once.
    if (std::ranges::find(mulConfig, multiplier) == mulConfig.end()) return done();
    // Has to come before the target and the callback are set: when the roll is idle this starts it
    // and clears both. When it is already turning nothing is cleared, and the running chain picks
    // up the target after its current step.
    beginRollMul();
    spinMul = multiplier;
    stopMulRollCall = std::move(done);
}

// The cells.

Owned<ReelCell> LightningFrame::makeCell() {
    return create<LightningCell>();
}

std::vector<Ref<LightningCell>> LightningFrame::cells() const {
    std::vector<Ref<LightningCell>> all;
    // The cache only grows, so references to cells that no longer exist are passed over here, and
    // the glow methods below need no test of their own.
    for (const Ref<LightningCell>& cell : cellLightningCache)
        if (cell) all.push_back(cell);
    return all;
}

Ref<LightningCell> LightningFrame::cellAt(CellPos pos) const {
    return theme.retCell(pos).as<LightningCell>();
}

void LightningFrame::afterSkin(ReelCell& reelCell, const CellSlot& slot) {
    auto* cell = dynamic_cast<LightningCell*>(&reelCell);
    if (!cell) return;
    // A cell gets its glow and its place in the cache only on its first dressing; later dressings
    // use the same glow again.
    if (!cell->lightEffect) {
        cell->lightEffect = addSelfFrameAnimation(*cell, {.pattern = theme.getPic(look_.glow.pattern),
                                                          .count = look_.glow.count,
                                                          .fps = look_.glow.fps,
                                                          .end = FrameEnd::Loop})
                                .node;
        cell->lightEffect->setZOrder(kEffectZ);
        cell->lightEffect->setVisible(false);
        quor::ignoreStopAllActions(*cell->lightEffect);
        cellLightningCache.emplace_back(cell);
    }
    // Cells are dressed again with other symbols, so a badge from an earlier win is removed here,
    // whatever the new symbol is.
    if (cell->mulPic) {
        cell->mulPic->removeFromParent();
        cell->mulPic = {};
    }
    if (look_.glowFrom == Look::GlowFrom::Dressing) {
        // In this look the dressing alone decides: only a w in a free slot glows. The opacity is
        // restored because an earlier fade may have left the glow at 0.
        cell->lightEffect->setVisible(slot.free && reelCell.key == "w");
        cell->lightEffect->setOpacity(255);
    }
}

void LightningFrame::hideAllCellLightningCache() {
    for (const Ref<LightningCell>& cell : cells())
        cell->lightEffect->setVisible(false);
}

// Only lowers the opacity and leaves the glows marked visible. adjustAllCellLightningCache undoes
// it before the next spin, or those glows would stay unseen.
void LightningFrame::fadeOutAllCellLightningCache() {
    for (const Ref<LightningCell>& cell : cells())
        cell->lightEffect->run(act::fadeOut(kGlowFade));
}

void LightningFrame::adjustAllCellLightningCache() {
    for (const Ref<LightningCell>& cell : cells())
        cell->lightEffect->setOpacity(255);
}

bool LightningFrame::hasBadge(CellPos pos) const {
    const Ref<LightningCell> cell = cellAt(pos);
    return cell && cell->mulPic;
}

// Expects a position for which hasBadge holds, since the cell is used without a test.
void LightningFrame::runBadgedWild(CellPos pos, const WinShow& show) {
    if (show.stage == WinStage::Skip) return;
    const Ref<LightningCell> cell = cellAt(pos);
    const Ref<Sprite> badge = cell->mulPic;
    const auto pulse = [badge] {
        // The badge is tested at each pulse because it can be removed while the win animation is
        // still running.
        if (badge) badge->run(getItemScaleAnimation(kBadgePulse, kBadgeScale));
    };
    pulse();
    addSelfFrameAnimation(theme.addAnimateNode(cell),
                          {.pattern = theme.getPic(look_.badgedWin.pattern),
                           .count = look_.badgedWin.count,
                           .fps = look_.badgedWin.fps,
                           .end = show.stage == WinStage::Forever ? FrameEnd::Loop : FrameEnd::Remove,
                           .done = theme.call(pulse)});
}

std::optional<ItemAnimation> LightningFrame::getItemAnimate(Symbol key, CellPos, const WinShow& show) {
    // Returning nothing means that this method supplies no animation for a w; other symbols get a
    // single animation when the win is skipped and the looped choice by key otherwise.
    if (key == "w") return std::nullopt;
    if (show.stage == WinStage::Skip) return ItemAnimation(theme.getSingleItemAnimate());
    return ItemAnimation(theme.getItemAnimate_4(key));
}

// The spin.

void LightningFrame::onSpinStart() {
    removeTip();
    // In free spins the cover stays away, so that the roll remains in view from one spin to the
    // next.
    if (!theme.inFreeSpins()) adjustStatus(CloudStatus::Show, true);
    beginRollMul();
    adjustAllCellLightningCache();
    // The glows belong to the wilds of the last result, so they fade as the reels start;
    // onReelStop lights the new ones.
    if (look_.glowFrom == Look::GlowFrom::LastReel && theme.inFreeSpins())
        for (const Ref<LightningCell>& cell : cells())
            cell->lightEffect->run(act::sequence(act::fadeOut(kGlowFade), act::hide()));
}

void LightningFrame::onSpinStop(Value& rets) {
    // Marks the reply with the step that onInit tied to theme_deal_show, which erases the mark as
    // soon as it begins.
    rets.set(kStep, true);
}

void LightningFrame::onReelStop(int reel) {
    // Waits for the last reel, so that all wilds light up together and not reel by reel.
    if (look_.glowFrom != Look::GlowFrom::LastReel || reel != theme.col || !theme.inFreeSpins()) return;
    for (const auto& column : theme.spinLayer->spins)
        for (const Ref<ReelCell>& reelCell : column->cells) {
            const Ref<LightningCell> cell = reelCell.as<LightningCell>();
            if (!cell || cell->key != "w") continue;
            // A fade left over from the spin's start ends by hiding the glow, so it is stopped
            // before the glow is made visible again.
            cell->lightEffect->stopAllActions();
            cell->lightEffect->setVisible(true);
            cell->lightEffect->setOpacity(0);
            cell->lightEffect->run(act::fadeIn(kGlowFade));
        }
}

void LightningFrame::enterFreeSpin() {
    // Repeated calls during the same free spins do nothing until hideFreeSpinNode clears the flag.
    if (isEnteredFree) return;
    isEnteredFree = true;
    adjustStatus(CloudStatus::Hide, false);
}

void LightningFrame::hideFreeSpinNode() {
    isEnteredFree = false;
    adjustStatus(CloudStatus::Show, false);
    beginRollMul();
    hideAllCellLightningCache();
}

// Plays the results of a spin in a fixed order, passing t from one show to the next. The numbers
// are stored first, because playWildCollect fills the bar up to curProgress.
void LightningFrame::theme_deal_show(Value& rets) {
    rets.erase(kStep);
    if (const Value progress = rets["cur_progress"]) curProgress = progress.asInt();
    if (const Value shown = rets["cur_jackpot_level"]) curJackpotLevel = shown.asInt();

    double t = playWildCollect(0);
    if (const Value added = rets["scatter_data"]["pos_list"]) t = playAddScatter(t, toCells(added));
    const Value& feature = rets["theme_feature_data"];
    const Cells cells = toCells(feature["pos_list"]);
    // A feature without a multiplier counts as 2.
    const int multiplier = feature["mul"] ? feature["mul"].asInt() : 2;
    // Set before playlightning, because the cover's hide that it triggers reads these positions to
    // send out its sparks.
    posList = cells;
    hasPosList = true;
    if (!theme.inFreeSpins()) t = playlightning(t, cells);
    theme.after(t, [this, cells, multiplier] {
        // Without feature cells the step ends here and the roll keeps turning; the beginRollMul of
        // the next spin then finds it running and leaves it alone.
        if (cells.empty()) return finishStep();
        // The badges wait for the roll, so the number put on the wilds appears only once the same
        // number has come to rest. In free spins the glows are faded first, as no lightning was
        // played there.
        stopRollOn(multiplier, theme.call([this, cells, multiplier] {
            double start = 0;
            if (theme.inFreeSpins()) start = playLightningFadeOut(0, cells);
            playWildMulShow(start, cells, multiplier, theme.call([this] { finishStep(); }));
        }));
    });
}

void LightningFrame::finishStep() {
    // The added scatters count for the steps that follow.
    theme.genSpecials();
    theme.handOn();
}

double LightningFrame::playWildCollect(double delay) {
    Cells wilds;
    const SymbolMatrix matrix = theme.ctl->getRetMatrix();
    for (int reel : matrix.indices())
        for (int place : matrix[reel].indices())
            if (matrix[reel][place] == "w") wilds.push({reel, place});
    // With no wild nothing flies and the bar keeps its old position, even if curProgress changed.
    // progressCache is left alone as well, so the next collect covers the whole gap.
    if (wilds.empty()) return delay;
    return collectGold(wilds, delay, coinsPerWild(theme.ctl->getCurBet()));
}

Ref<ColorLayer> LightningFrame::addMask() {
    // Over the design area and past it, and over the whole window where the machine is shrunk or shifted to fit one.
    constexpr double kOver = 25;
    const Size window = quor::winSize();
    // The window's corners are taken in the theme's space, where a shrunk machine puts them
    // outside the design area. With a left corner at -100 the mask starts at -125; with one at 0
    // or more it starts at -25.
    const Vec2 low = theme.toLocal({0, 0}), high = theme.toLocal({window.width, window.height});
    const Vec2 from{std::min(-kOver, low.x - kOver), std::min(-kOver, low.y - kOver)};
    const Vec2 to{std::max(quor::resSize.width + kOver, high.x + kOver),
                  std::max(window.height + kOver, high.y + kOver)};
    // Starts fully transparent: the caller has to fade it in and also remove it.
    return theme.add<ColorLayer>({.position = from, .z = kMaskZ}, Color{0, 0, 0, 0},
                                 Size{to.x - from.x, to.y - from.y});
}

// Turns the given cells into scatters one after another, 1.5 seconds apart. A picture is laid over
// each cell, the symbol below is changed when the picture has faded in, and the pictures leave
// together at the end.
double LightningFrame::playAddScatter(double delay, const Cells& cells) {
    const int count = static_cast<int>(cells.size());
    const bool bolt = look_.strike == Look::Strike::Bolt;
    const double start = bolt ? delay + 0.5 : delay + 0.33;
    Ref<ColorLayer> mask;
    if (bolt) {
        mask = addMask();
        mask->run(act::sequence(act::delay(delay), act::fadeTo(kMaskFade, kStrikeMaskOpacity)));
    }
    // Shared because the pictures are created in later callbacks; the closing callback has to see
    // what they added and not an empty copy from now.
    auto pictures = std::make_shared<std::vector<Ref<Sprite>>>();
    for (int k = 0; k < count; ++k) {
        // Cells is indexed from 1, while k starts at 0 to serve as the factor for the delay.
        const CellPos pos = cells[k + 1];
        const Vec2 at = theme.getCellScenePos(pos);
        theme.after(start + kStrikeGap * k, [this, pos, at, bolt, pictures] {
            theme.playMusic("w4");
            double burstAt = 0.01;
            if (bolt) {
                const int reel = pos.col;
                // The two left reels tilt one way and reels from the fourth on the other. The
                // third draws 1 to 3, which gives -37, 0 or 37 degrees.
                const double tilt = reel <= 2   ? -kStrikeTilt
                                    : reel >= 4 ? kStrikeTilt
                                                : kStrikeTilt * (rng().between(1, 3) - 2);
                const Ref<Sprite> strike =
                    addSelfFrameAnimation(theme, {.pattern = theme.getPic("scatter_show/lighting/%d.png"),
                                                  .count = 19,
                                                  .fps = 24,
                                                  .position = at,
                                                  .blend = Blend::Additive})
                        .node;
                strike->setAnchor({0.5, 0});
                strike->setRotation(tilt);
                strike->setZOrder(kStrikeZ);
                burstAt = 1.0 / 3;
            }
            theme.after(burstAt, [this, pos, at, bolt, pictures] {
                addSelfFrameAnimation(theme, {.pattern = theme.getPic("scatter_show/break/%d.png"),
                                              .count = bolt ? 24 : 20,
                                              .fps = bolt ? 24.0 : 20.0,
                                              .position = at})
                    .node->setZOrder(kStrikeZ);
                quor::shakeScene({.duration = 0.2, .amplitude = 14, .stepTime = 0.05});
                theme.after(0.25, [this, pos, at, pictures] {
                    const Ref<Sprite> picture =
                        theme.add<Sprite>({.position = at, .z = kStrikeZ - 1}, theme.getPic("i_s.png"));
                    picture->setOpacity(0);
                    picture->run(act::fadeIn(kScatterFade));
                    pictures->push_back(picture);
                    // Waits as long as the fade takes, so the change of symbol happens under a
                    // fully opaque picture.
                    theme.after(0.2, [this, pos] { theme.changeItemKey(pos, "s"); });
                });
            });
        });
    }
    const double end = start + kStrikeGap * count + 0.5;
    theme.after(end, [mask, pictures] {
        for (const Ref<Sprite>& picture : *pictures)
            if (picture) picture->run(act::sequence(act::fadeOut(kScatterFade), act::removeSelf()));
        if (mask) mask->run(act::sequence(act::fadeOut(kScatterFade), act::removeSelf()));
    });
    // Both cases come to end + 0.2, the length of the closing fade. Two scatters from a delay of 0
    // give 4.2 seconds with the bolt and 4.03 without.
    return bolt ? delay + 1.2 + kStrikeGap * count : end + 0.2;
}

// Dims the machine and lifts copies of the wilds above the mask, lights them up and then takes the
// cover off the roll. The copies stay in cellLightingList after this show; playWildMulShow fades
// them and empties the list.
double LightningFrame::playlightning(double delay, const Cells& cells) {
    if (cells.empty()) return delay;
    const bool bolt = look_.lightning == Look::Lightning::Bolt;
    const Ref<ColorLayer> mask = addMask();
    // The strike and the cover's return go on when the mask is gone first.
    theme.after(delay, [this, mask, cells, bolt] {
        if (mask) mask->run(act::fadeTo(kMaskFade, kMaskOpacity));
        for (const CellPos pos : cells)
            cellLightingList.push_back(
                theme.add<Sprite>({.position = theme.getCellScenePos(pos), .z = kStrikeZ}, theme.getPic("i_w.png")));
        const double glowAt = bolt ? 0.8 : 0.4;
        if (bolt)
            theme.after(0.5, [this] {
                theme.playMusic("w2");
                addSelfFrameAnimation(theme, {.pattern = theme.getPic("wild_effect/lightning/%d.png"),
                                              .count = 17,
                                              .position = quor::layoutCenter()})
                    .node->setZOrder(kStrikeZ + 1);
            });
        theme.after(glowAt, [this, bolt] {
            if (bolt) quor::shakeScene({.duration = 0.4, .amplitude = 14, .stepTime = 0.05});
            // The reference is bound to a temporary in both cases, and the language keeps that
            // alive until the callback returns, so it can be used for the whole loop.
            const Frames& glow = bolt ? Frames{"wild_effect/round_light/%d.png", 10, 12} : look_.glow;
            for (const Ref<Sprite>& wild : cellLightingList) {
                if (!wild) continue;
                const Ref<Sprite> light = addSelfFrameAnimation(wild, {.pattern = theme.getPic(glow.pattern),
                                                                       .count = glow.count,
                                                                       .fps = glow.fps,
                                                                       .position = wild->size().center(),
                                                                       .end = FrameEnd::Loop})
                                              .node;
                light->setOpacity(0);
                light->run(act::fadeIn(kGlowFade));
            }
        });
        theme.after(
            bolt ? 1.8 : 1.4, [mask] { mask->run(act::sequence(act::fadeOut(kMaskFade), act::removeSelf())); }, mask);
        theme.after(bolt ? 2.0 : 1.6, [this] { adjustStatus(CloudStatus::Hide, true); });
    });
    // With the bolt the next step waits until the cover begins to leave. Otherwise it may start
    // after 0.2 seconds, and the roll slows down while the mask and the glows are still playing.
    return delay + (bolt ? 2.0 : 0.2);
}

// Fades the glows of all cells but restores only the given ones, which are hidden with full
// opacity for their next use. The 0.3 seconds leave room for the 0.2 second fade, while the
// returned time lets the badges start before it is over.
double LightningFrame::playLightningFadeOut(double delay, const Cells& cells) {
    theme.after(delay, [this, cells] {
        fadeOutAllCellLightningCache();
        theme.after(0.3, [this, cells] {
            for (const CellPos pos : cells)
                if (const Ref<LightningCell> cell = cellAt(pos)) {
                    cell->lightEffect->stopAllActions();
                    cell->lightEffect->setVisible(false);
                    cell->lightEffect->setOpacity(255);
                }
        });
    });
    return delay + 0.1;
}

void LightningFrame::playWildMulShow(double delay, const Cells& cells, int multiplier, Callback<> done) {
    // With no cells the callback runs at once, without waiting for the delay.
    if (cells.empty()) return done();
    theme.after(delay, [this, cells, multiplier] {
        for (const Ref<Sprite>& wild : cellLightingList)
            if (wild) wild->run(act::sequence(act::fadeOut(kGlowFade), act::removeSelf()));
        cellLightingList.clear();
        for (const CellPos pos : cells) {
            const Ref<LightningCell> cell = cellAt(pos);
            if (!cell) continue;
            theme.playMusic("w3", true);
            playSelfFrameAnimation(*cell->sprite, {.pattern = theme.getPic("wild_mul_show/%d.png"),
                                                   .count = kTurnFrames,
                                                   .fps = look_.turnFps,
                                                   .end = FrameEnd::Hold});
            // The timer is set on the cell and not on the theme. A badge still present is removed
            // first, so the cell never carries two.
            cell->after(kBadgeAfter, [this, cell, multiplier] {
                if (cell->mulPic) cell->mulPic->removeFromParent();
                cell->mulPic = cell->add<Sprite>({.z = kBadgeZ, .name = "mulPic"},
                                                 theme.getPic(fmt::format("theme_frame/x{}.png", multiplier)));
                cell->mulPic->setOpacity(0);
                cell->mulPic->setScale(0.5);
                // The badge grows from half size to 1.5 and then settles at its resting scale,
                // which takes 0.4 seconds in all.
                cell->mulPic->run(
                    act::spawn(act::fadeIn(kBadgeFade),
                               act::sequence(act::scaleTo(kBadgeGrow, 1.5), act::scaleTo(kBadgeGrow, kBadgeScale))));
            });
        }
    });
    // The end is timed by the frames of the turn alone. The badge comes up one second in, so a
    // faster turnFps lets the next step begin closer to its appearance or even before it.
    theme.after(delay + kTurnFrames / look_.turnFps, std::move(done));
}

}
