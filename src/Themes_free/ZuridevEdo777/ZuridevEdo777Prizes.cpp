/*
 * Plays the prize sequences of the machine: the jackpot flash, the free-spins lamp, symbols flying
 * onto the reels, and the left and right luck games. The theme's handlers take a Prize and start
 * the visuals in the frame; prize.finish is what hands control back, so every path through a
 * handler has to reach it. Steps are not chained by completion but laid out in advance with
 * after(), and the frame reports the length in seconds for the handler to wait on, so a changed
 * duration must be carried into the constants that follow it. The two luck games also stop for a
 * button press, and keep their continuation in a frame member until then. Reels, rows, cells,
 * boxes and List indices count from 1, while the std::vector groups and coinsLabel count from 0.
 */
#include "Themes_free/ZuridevEdo777/ThemeZuridevEdo777.h"

#include "Controllers/Header/HeaderControl.h"
#include "Model/Theme/Machine.h"
#include "Model/User.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Header/Header.h"
#include "Utils/NumberText.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/widgets/Button.h"
#include "plugins/Facebook.h"

namespace casino::zuridev_edo777 {

namespace {

constexpr int kFull = 255;
// One lamp blink is kBlinkTurn + kBlinkBack + kBlinkHold = 1/90 + 15/90 + 14/90 = 1/3 s, so
// kLampBlinks of them last about 1.33 s. kFreeSpinsFade and kLuckRunAfterBlink, both 1.3, are
// timed against that sum.
constexpr double kBlink = 1.0 / 3, kBlinkTurn = 1.0 / 90, kBlinkBack = 15.0 / 90, kBlinkHold = 14.0 / 90;
constexpr int kLampBlinks = 4;

// The jackpot flash blinks for 4 * 2/3 = 2.67 s, and kBarSeconds ends the wait just after it. The
// remaining kBarOn + kBarFade = 0.55 s of the flash therefore overlaps the fade-out of the feature
// scene.
constexpr double kBarSeconds = 2.7, kBarOn = 0.35, kBarFade = 0.2;
constexpr double kFreeSpinsFade = 1.3, kFreeSpinsEnd = 1.5;

constexpr double kFlyFade = 0.3, kFlyBlinkHold = 0.2, kFlyPanelAt = 0.22, kFlyFirstReel = 1.5, kFlyPerReel = 0.7;
constexpr double kFlyPerCell = 0.35, kFlyMove = 0.4, kFlyTrail = 0.1, kFlyEndWait = 1, kFlyEndTail = 0.22;
constexpr double kCollectLightCopies = 10.0 / 24, kGlowIn = 0.2, kGlowOut = 0.2;
constexpr int kCollectLightFrames = 32;
constexpr double kCollectLightFps = 24;
constexpr double kSmallScaleX = 0.28, kSmallScaleY = 0.27;
// Opacities of the second and third copy of a flying symbol; the leading copy stays fully opaque,
// hence two entries for three layers.
constexpr int kTrailOpacities[] = {180, 90};

constexpr double kPanelFade = 0.3, kStartDelay = 0.1, kRaisedFade = 0.1;
constexpr double kBoardOutX = -50, kBoardInX = 70, kBoardIn = 0.7, kBoardBack = 0.5;
// kLuckPerRun has to cover all of a run except the light's own travel: 1.3 s of blinking, 1 s on
// the landed lamp and 1.4 s until the box is filled, 3.7 s together. The collect button is
// prepared 1 s before the last run's time is up, which leaves about 0.3 s of slack.
constexpr double kLuckInterval = 0.04, kLuckFirstAt = 0.5, kLuckRunAfterBlink = 1.3, kLuckPerRun = 5;
constexpr double kLuckCollectAfter = 1, kLuckCollectEventEarly = 1;
constexpr double kLuckBreakFps = 30;
constexpr double kBoxCopyScale = 0.31, kBoxCopyGap = 0.1, kBoxFlight = 0.7, kBoxGlowHold = 0.5, kBoxGlowOut = 0.3;
constexpr int kBoxCopyOpacities[] = {255, 180, 100};
constexpr double kCollectTint = 0.2, kPoolCountAfter = 1;
constexpr Color kGreyTint{128, 128, 128};

constexpr double kLuckExitFade = 0.6, kRightStepAt = 0.7, kRightPerWild = 1.5;
// These count from the start of one wild's step. kWildChangeAfter equals kRightPerWild, so a cell
// changes its key just as the next step begins.
constexpr double kCounterAfter = 0.1, kWildAfter = 0.3, kWildChangeAfter = 1.5;
constexpr Vec2 kDiamondFlash{748.58, 282.24};
constexpr double kDiamondFade = 0.3, kDiamondGrowth = 2;
constexpr int kWildShowFrames = 13;
constexpr double kRightExitFade = 0.3, kRightExitDrop = 0.5;

std::string dollars(Coins coins) {
    return "$" + FONTS::format(coins, NumberStyle::Short);
}

std::string symbolPicture(Symbol key) {
    return fmt::format("i_{}.png", key.text());
}

// The board key must begin with a number, as std::stoi throws otherwise.
Symbol symbolOfKey(const BoardKey& key) {
    return Symbol(std::stoi(key));
}

/// The player's own record for the winner card; an empty name or id counts as absent.
Value ownWinner(Coins coins) {
    Facebook& facebook = Facebook::getInstance();
    const std::string name = facebook.getName(), socialId = facebook.getUserID();
    const std::optional<std::int64_t> userId = User::getInstance().user_id;
    // player_data is positional, so an absent id or name is filled with an empty Value instead of
    // being left out, which would shift the entries after it.
    return Value::map(
        {{"coins", coins},
         {"player_data", Value::list({userId ? Value(*userId) : Value(), 0, name.empty() ? Value() : Value(name),
                                      socialId.empty() ? Value() : Value(socialId)})}});
}

}

// The frame's part of the prizes.

void ZuridevEdo777Frame::blinkHeldLamp(const Ref<Sprite>& lamp, bool endsOpaque) {
    lamp->stopAllActions();
    lamp->setVisible(true);
    lamp->setOpacity(kFull);
    // The second switch decides the resting state. With endsOpaque the lamp goes full, 0, full and
    // stays lit; without it the cycle is 255, 0 and the lamp ends invisible through opacity,
    // though its visible flag is still set.
    const int first = endsOpaque ? 0 : kFull, second = endsOpaque ? kFull : 0;
    lamp->run(act::repeat(act::sequence(act::delay(kBlinkTurn), act::fadeTo(0, first), act::delay(kBlinkBack),
                                        act::fadeTo(0, second), act::delay(kBlinkHold)),
                          kLampBlinks));
}

double ZuridevEdo777Frame::playJackpotCollectEffect(const BoardKey& key, Coins coins) {
    slideNextWinner(ownWinner(coins));
    // The last character of the key picks the flash node, so a key ending in 2 uses effect_2. The
    // key must not be empty.
    const Ref<Node> flash = jackpotRoot->child(fmt::format("effect_{}", key.back()));
    flash->stopAllActions();
    flash->setVisible(true);
    flash->setOpacity(kFull);
    theme_.playMusic("w6");
    flash->run(act::sequence(
        act::repeat(act::sequence(act::show(), act::delay(kBlink), act::hide(), act::delay(kBlink)), kLampBlinks),
        act::show(), act::delay(kBarOn), act::fadeOut(kBarFade), act::hide()));
    return kBarSeconds;
}

// Lights the chosen reels one after another, puts symbol copies on their panel slots, then flies
// them to the cells of fly_list. Everything is scheduled up front with `t` as the running clock:
// with no delay, two reels and four cells, the reels start at 1.5 and 2.2, the flights at 2.9 to
// 3.95, the clean-up at 5.3, and 5.52 is returned.
double ZuridevEdo777Frame::playFlyWild(double delay, const Value& result, const Value& data, Symbol key) {
    for (int slot : range(1, 2 * 5))
        flyItemRoot->child(fmt::format("item_{}", slot))->setVisible(true);
    for (int reel : range(1, 5))
        frameAnimateLayer->child(fmt::format("effect_collect_{}", reel))->setVisible(false);

    // Each reel owns two panel slots, 2r-1 and 2r. Reels 2 and 4 give order {3, 4, 7, 8}, so the
    // n-th entry of fly_list takes off from the n-th slot in this list.
    List<int> reels, order;
    for (const Value& reel : data["reels"]) {
        const int r = reel.asInt();
        // Lights and slots are addressed by node name for reels 1 to 5, so a number outside that
        // range is dropped before it can form a name.
        if (r < 1 || r > 5) continue;
        reels.push(r);
        order.push(2 * r - 1);
        order.push(2 * r);
    }
    const Ref<Node> copies = frameAnimateLayer;
    // Cell positions are in spinLayer's coordinates and have to be converted for whichever layer
    // the sprite is placed on.
    const auto onLayer = [this](const Ref<Node>& layer, CellPos pos) {
        return pointIn(*layer, *theme_.spinLayer, theme_.getCellPos(pos));
    };
    const std::string picture = theme_.getPic(symbolPicture(key));

    theme_.after(delay, [this, reels, result, key] {
        for (int reel : reels) {
            const Value column = result["item_list"][reel];
            // Cells that already hold the symbol get a raised copy which fades in from zero, so
            // they stand out along with the ones about to arrive.
            for (int row : range(1, column.size()))
                if (Symbol::fromValue(column[row]) == key)
                    addShadeSymbol(key, {reel, row}, ShadeTag::isFlyTag)
                        ->run(act::sequence(act::fadeTo(0, 0), act::fadeIn(kFlyFade)));
        }
        cellsBlink->setVisible(true);
        cellsBlink->setOpacity(0);
        // The raised items are removed only after cellsBlink has been fully shown for
        // kFlyBlinkHold, 0.5 s into this step, and both then fade over the same time.
        cellsBlink->run(act::sequence(act::fadeIn(kFlyFade), act::delay(kFlyBlinkHold),
                                      theme_.call([this] { removeUpItems(true, kFlyFade); }), act::fadeOut(kFlyFade),
                                      act::hide()));
    });
    theme_.after(delay + kFlyPanelAt, [this] {
        for (const Ref<Node>& layer : {flyBg, flyItemRoot}) {
            layer->stopAllActions();
            layer->setVisible(true);
            layer->setOpacity(kFull);
        }
        resetAllItems();
    });

    // Shared because the copies are created, flown and removed by separate delayed callbacks, all
    // running after this method has returned. Group n-1 belongs to the n-th slot in `order`.
    auto flying = std::make_shared<std::vector<std::vector<Ref<Sprite>>>>(order.size());
    double t = delay + kFlyFirstReel;
    for (int index : reels.indices()) {
        const int reel = reels[index];
        theme_.after(t, [this, reel, index, picture, copies, flying, order] {
            const Ref<Sprite> light = frameAnimateLayer->child<Sprite>(fmt::format("effect_collect_{}", reel));
            light->setVisible(true);
            light->setBlend(Blend::Additive);
            playSelfFrameAnimation(*light, {.pattern = theme_.getPic("theme_frame/animation/effect_blink_cell/%d.png"),
                                            .count = kCollectLightFrames,
                                            .fps = kCollectLightFps,
                                            .end = FrameEnd::Hold});
            theme_.playMusic("w4");
            // The copies appear 10/24 s, about 0.42 s, into the light. That has to stay below
            // kFlyPerReel, 0.7 s, or the first flight could start before the last reel's copies
            // exist.
            theme_.after(kCollectLightCopies, [this, index, picture, copies, flying, order] {
                for (int slotIndex : {2 * index - 1, 2 * index}) {
                    const Ref<Node> slot = flyItemRoot->child(fmt::format("item_{}", order[slotIndex]));
                    const Vec2 at = pointIn(*copies, *flyItemRoot, slot->position());
                    std::vector<Ref<Sprite>>& group = (*flying)[slotIndex - 1];
                    for (int layer = 0; layer < 3; ++layer) {
                        const Ref<Sprite> copy =
                            copies->add<Sprite>({.position = at, .z = slotIndex * 3 + 2 - layer}, picture);
                        copy->setScale(kSmallScaleX, kSmallScaleY);
                        if (layer > 0) copy->setOpacity(kTrailOpacities[layer - 1]);
                        group.push_back(copy);
                    }
                }
            });
        });
        t += kFlyPerReel;
    }

    auto glows = std::make_shared<std::vector<Ref<Sprite>>>();
    const Value flyList = data["fly_list"];
    for (int entry : range(1, flyList.size())) {
        const CellPos pos{flyList[entry][1].asInt(), flyList[entry][2].asInt()};
        // A cell outside the window takes no time on the clock, but its entry number is still used
        // up. Its copies stay on the panel until the clean-up, and later entries keep their own
        // slots.
        if (!theme_.isInWindow(pos)) continue;
        theme_.after(t, [this, entry, pos, key, copies, flying, glows, onLayer] {
            theme_.playMusic("w5");
            // An entry beyond the prepared groups has nothing to fly, yet its cell below is still
            // changed.
            if (entry <= static_cast<int>(flying->size()))
                for (std::size_t layer = 0; layer < (*flying)[entry - 1].size(); ++layer)
                    if (const Ref<Sprite> copy = (*flying)[entry - 1][layer])
                        copy->run(act::sequence(
                            act::delay(kFlyTrail * static_cast<double>(layer)),
                            act::spawn(act::moveTo(kFlyMove, onLayer(copies, pos)), act::scaleTo(kFlyMove, 1))));
            // The cell changes when the leading copy lands. The trailing ones arrive 0.1 and 0.2 s
            // later, on top of a symbol that is already there.
            theme_.after(kFlyMove, [this, pos, key, glows, onLayer] {
                addShadeSymbol(key, pos, ShadeTag::isFlyTag);
                theme_.changeItemKey(pos, key);
                const Ref<Sprite> glow =
                    frameAnimateLayer->add<Sprite>({.position = onLayer(frameAnimateLayer, pos)},
                                                   theme_.getPic("theme_frame/animation/cell_change_light.png"));
                glow->setBlend(Blend::Additive);
                glow->setOpacity(0);
                glow->run(act::fadeIn(kGlowIn));
                glows->push_back(glow);
            });
        });
        t += kFlyPerCell;
    }

    theme_.after(t + kFlyEndWait, [this, glows, flying] {
        for (const Ref<Sprite>& glow : *glows)
            if (glow) glow->run(act::sequence(act::fadeOut(kGlowOut), act::removeSelf()));
        fadeOutFeatureScene();
        flyBg->stopAllActions();
        // The copies go only once the panel has faded, 0.2 s on. kFlyEndTail, 0.22 s, is a little
        // longer, so that they are gone before the caller's finish runs.
        flyBg->run(act::sequence(act::fadeOut(kGlowOut), theme_.call([this, flying] {
            for (const auto& group : *flying)
                for (const Ref<Sprite>& copy : group)
                    if (copy) copy->removeFromParent();
            flyBg->setVisible(false);
            flyItemRoot->setVisible(false);
        })));
    });
    return t + kFlyEndWait + kFlyEndTail;
}

// The machine's prize handlers.

void ThemeZuridevEdo777::playJackpotCollect(Prize prize) {
    const double seconds = frameNode.playJackpotCollectEffect(prize.key, prize.result["jackpot_win"].asInt64());
    after(seconds, [this, finish = prize.finish] {
        frameNode.fadeOutFeatureScene();
        after(ZuridevEdo777Frame::kDefaultFade, finish);
    });
}

void ThemeZuridevEdo777::playFreeSpinsCollect(Prize prize) {
    playMusic("t4");
    if (prize.lamp) frameNode.blinkHeldLamp(prize.lamp, true);
    after(kFreeSpinsFade, [this] { frameNode.fadeOutFeatureScene(); });
    // The finish comes 0.2 s after the fade has begun, and it is scheduled even when the prize has
    // no lamp to blink.
    after(kFreeSpinsEnd, prize.finish);
}

void ThemeZuridevEdo777::playTheItemCollect(Prize prize) {
    rePlayWinNotify = true;
    const double seconds = frameNode.playFlyWild(0, prize.result, prize.data, symbolOfKey(prize.key));
    after(seconds, prize.finish);
}

// The left-luck game.

void ThemeZuridevEdo777::playLeftLuckGame(Prize prize) {
    const double enter = frameNode.enterLeftLuck(symbolCells(), prizeCells());
    after(enter, [this, prize] {
        frameNode.removeUpItems(true, kRaisedFade);
        Callback<> end = call([this, finish = prize.finish] {
            frameNode.exitLeftLuck();
            frameNode.fadeOutFeatureScene(kLuckExitFade);
            after(kLuckExitFade, finish);
        });
        setLeftLuckRunConfit(prize.data, end, symbolCells(), prizeCells());
    });
}

// Hands the whole run to the frame before the start button is armed, since the button's callback
// reads these members later. exitLeftLuck clears them again.
void ThemeZuridevEdo777::setLeftLuckRunConfit(const Value& data, Callback<> end, const List<int>& runList,
                                              const List<int>& unRunList) {
    frameNode.leftLuckItemList = {};
    for (const Value& entry : data["item_list"])
        frameNode.leftLuckItemList.push(entry);
    frameNode.leftLuckPool = data["pool"].asInt64();
    frameNode.LeftLuckEndCallfunc = std::move(end);
    frameNode.leftLuckRunList = runList;
    frameNode.leftLuckUnRunList = unRunList;
    begLeftLuckRun();
}

void ThemeZuridevEdo777::begLeftLuckRun() {
    frameNode.initLeftLuckEvent();
}

double ZuridevEdo777Frame::enterLeftLuck(const List<int>& runList, const List<int>& unRunList) {
    for (int cell : unRunList)
        lamp(itemBg, cell)->run(act::sequence(act::fadeOut(kPanelFade), act::hide()));
    for (int cell : runList) {
        const Ref<Sprite> item = lamp(itemBg, cell);
        // A fade-out that ends in hide() may still be running on this lamp and would make it
        // vanish again after it is shown.
        item->stopAllActions();
        item->setVisible(true);
        item->setOpacity(0);
        item->run(act::fadeIn(kPanelFade));
    }
    leftLuckRoot->setVisible(true);
    startView->setVisible(true);
    startView->setOpacity(kFull);
    playView->setVisible(false);
    leftLuckRoot->setOpacity(0);
    leftLuckRoot->run(act::fadeIn(kPanelFade));
    return kPanelFade;
}

// Puts the start view in front and leaves only the start button usable. initLeftLuckCollectEvent
// later reverses both the z order and the button states.
void ZuridevEdo777Frame::initLeftLuckEvent() {
    startView->setZOrder(playView->zOrder() + 1);
    leftStart->setEnabled(true);
    leftCollect->setEnabled(false);
    leftCollect->setColor(kGreyTint);
    leftStart->onClick(theme_.call([this] {
        quor::playMusic("game2");
        // Disabled at once, since the run starts only after kStartDelay and a second press would
        // schedule another one.
        leftStart->setEnabled(false);
        theme_.after(kStartDelay, [this] { begRunLeftLuck(); });
    }));
}

void ZuridevEdo777Frame::begRunLeftLuck() {
    startView->run(act::sequence(act::fadeOut(kPanelFade), act::hide()));
    playView->setVisible(true);
    playView->setOpacity(0);
    playView->run(act::fadeIn(kPanelFade));
    for (int box : range(1, kLeftLuckBoxes)) {
        playView->child(fmt::format("item_{}", box))->setVisible(false);
        coinsLabel[box - 1]->setVisible(false);
    }
    leftClip->setVisible(true);
    leftBoard->setVisible(true);
    leftBoard->setX(kBoardOutX);
    leftBoard->run(act::moveTo(kBoardIn, {kBoardInX, leftBoard->y()}).ease(ease::sineOut));

    // `at` and `from` pass through all runs by reference, so each run begins where and when the
    // previous one ended. The number of runs is capped by the boxes available to show them.
    double at = kLuckFirstAt;
    int from = kLeftLuckCell;
    for (int entry : range(1, std::min(kLeftLuckBoxes, leftLuckItemList.size())))
        runLeftLuckEntry(entry, at, from);
    theme_.after(at - kLuckCollectEventEarly, [this] { initLeftLuckCollectEvent(); });
}

/// One run of the left-luck light: it starts where the last one landed and moves `at` on past its own landing.
void ZuridevEdo777Frame::runLeftLuckEntry(int entry, double& at, int& from) {
    const Value item = leftLuckItemList[entry];
    const Symbol key = Symbol::fromValue(item[1]);
    const Coins coins = item[2].asInt64();
    // The first run always goes forward, later ones in a random direction. If that direction
    // offers no cell with the symbol, the other is tried.
    const bool forward = entry == 1 || rng().between(0, 1) == 1;
    List<int> candidates = luckCandidates(key.text(), from, forward);
    if (candidates.empty()) candidates = luckCandidates(key.text(), from, !forward);
    // With no cell in either direction the run is skipped and neither `at` nor `from` moves, so
    // the next entry takes over its time slot and its starting lamp.
    if (candidates.empty()) return;
    const int target = rng().pick(candidates);
    const LightSteps steps = generateLuckSpinAction(kLuckInterval, target, from, leftLuckRunList, forward);

    // A copy is needed because `from` is overwritten below, long before the callback runs.
    const int start = from;
    theme_.after(at, [this, start] {
        holdBg->setVisible(true);
        holdBg->setOpacity(kFull);
        const Ref<Sprite> held = lamp(holdBg, start);
        held->setColor(Color::white());
        theme_.playMusic("t4");
        blinkHeldLamp(held, false);
    });
    theme_.after(at + kLuckRunAfterBlink, [this, steps, target, key, coins, entry] {
        runLeftLuckToObjKey(steps, theme_.call([this, target, key, coins, entry] {
            selectTheLeftLuckIndex(target);
            theme_.after(kLuckCollectAfter,
                         [this, target, key, coins, entry] { collectRunItem(target, key, coins, entry); });
        }));
    });
    from = target;
    // Moves the clock by the light's nominal travel plus the fixed part: 50 steps give 50 * 0.04 +
    // 5 = 7 s until the next run.
    at += kLuckInterval * steps.size() + kLuckPerRun;
}

// Replaces any earlier run: the layer's actions are stopped and its lamps hidden before the new
// steps and landing callback are stored. The t5 music started here is stopped by
// selectTheLeftLuckIndex on landing.
void ZuridevEdo777Frame::runLeftLuckToObjKey(LightSteps steps, Callback<> landed) {
    runLightBg->stopAllActions();
    runLightBg->setVisible(true);
    runLightBg->setOpacity(kFull);
    hideLamps(runLightBg);
    leftLuckactionList = std::move(steps);
    leftLuckEndfunc = std::move(landed);
    theme_.playMusic("t5", false, true);
    spinLeftLuck();
}

// Plays one step and schedules itself for the next, with each step supplying its own delay. One
// extra call after the last step finds the list empty, hides the light layer and ends the chain.
void ZuridevEdo777Frame::spinLeftLuck() {
    if (leftLuckactionList.empty()) {
        runLightBg->setVisible(false);
        return;
    }
    const LightStep step = leftLuckactionList.front();
    leftLuckactionList.removeAt(1);
    setLeftLuckIndexSelected(step.index);
    if (step.isPlayBreak)
        if (Callback<> landed = std::exchange(leftLuckEndfunc, {})) landed();
    runLightBg->after(step.curSpeed, theme_.call([this] { spinLeftLuck(); }));
}

void ZuridevEdo777Frame::setLeftLuckIndexSelected(int cell) {
    const Ref<Sprite> flash = lamp(runLightBg, cell);
    flash->stopAllActions();
    flash->setVisible(true);
    flash->setOpacity(kFull);
    // Each lamp glows for 0.3 s while the light moves on, so at 0.04 s a step about seven lamps
    // are lit at once and form a tail.
    flash->run(act::sequence(act::delay(0.1), act::fadeOut(0.2)));
}

Landing ZuridevEdo777Frame::selectTheLeftLuckIndex(int cell) {
    showHoldLayer();
    theme_.playMusic("r2");
    theme_.stopMusic("t5");
    const Ref<Sprite> held = lamp(holdBg, cell);
    playBreak(held, kLuckBreakFps);
    theme_.after(
        0.1, [held] { held->setVisible(true); }, held);
    return {.seconds = 2, .lamp = held};
}

// Flies the landed symbol to its box as three staggered copies. The glow fades in as the first
// arrives at 0.7 s and is full at 0.9 s, when the last one lands; at 1.4 s the copies are swapped
// for the real box item beneath the glow.
void ZuridevEdo777Frame::collectRunItem(int cell, Symbol key, Coins coins, int box) {
    const Ref<Sprite> held = lamp(holdBg, cell);
    // The copies live on leftLuckRoot, so both ends of the flight are converted to its coordinates
    // from two different parents. The target item may still be hidden, as only its position is
    // used.
    const Vec2 from = pointIn(*leftLuckRoot, *holdBg, held->position());
    const Ref<Node> target = playView->child(fmt::format("item_{}", box));
    const Vec2 to = pointIn(*leftLuckRoot, *playView, target->position());
    const std::string picture = theme_.getPic(symbolPicture(key));

    std::vector<Ref<Sprite>> copies;
    for (int index = 0; index < 3; ++index) {
        const Ref<Sprite> copy =
            leftLuckRoot->add<Sprite>({.position = from, .scale = kBoxCopyScale, .z = 10 - index}, picture);
        copy->setOpacity(kBoxCopyOpacities[index]);
        copy->run(act::sequence(act::delay(kBoxCopyGap * index),
                                act::spawn(act::moveTo(kBoxFlight, to), act::scaleTo(kBoxFlight, 1))));
        copies.push_back(copy);
    }
    theme_.playMusic("w5");

    const Ref<Sprite> glow = leftLuckRoot->add<Sprite>({.position = to, .z = 20},
                                                       theme_.getPic("theme_frame/animation/cell_change_light.png"));
    glow->setBlend(Blend::Additive);
    glow->setOpacity(0);
    glow->run(act::sequence(act::delay(kBoxFlight), act::fadeIn(kGlowIn), act::delay(kBoxGlowHold),
                            theme_.call([this, box, key, coins, copies] {
                                for (const Ref<Sprite>& copy : copies)
                                    if (copy) copy->removeFromParent();
                                showLeftLuckBox(box, key, coins, {});
                            }),
                            act::fadeOut(kBoxGlowOut), act::removeSelf()));
}

void ZuridevEdo777Frame::showLeftLuckBox(int box, Symbol key, Coins coins, Ref<Sprite>) {
    const Ref<Sprite> item = playView->child<Sprite>(fmt::format("item_{}", box));
    item->setPicture(theme_.getPic(symbolPicture(key)));
    item->setVisible(true);
    const Ref<Label> label = coinsLabel[box - 1];
    label->setText(dollars(coins));
    label->setVisible(true);
    label->setOpacity(0);
    label->run(act::fadeIn(kPanelFade));
}

void ZuridevEdo777Frame::initLeftLuckCollectEvent() {
    leftStart->setEnabled(false);
    playView->setZOrder(startView->zOrder() + 1);
    leftCollect->run(act::tintTo(kCollectTint, Color::white()));
    theme_.after(kCollectTint, [this] {
        // Enabled only once the grey tint has cleared, so the look of the button matches what it
        // does.
        leftCollect->setEnabled(true);
        leftCollect->onClick(theme_.call([this] {
            quor::playMusic("game2");
            leftCollect->setEnabled(false);
            theme_.after(kStartDelay, [this] { onLeftLuckCollect(); });
        }));
    });
}

// Pays out the left-luck pool. The coins flying from the boxes are marked noCredit and are for
// show; the balance changes once, through addCoins, without waiting for any animation. If there is
// no header, nothing flies and the end callback follows with no wait.
void ZuridevEdo777Frame::onLeftLuckCollect() {
    User& user = User::getInstance();
    // Both values are copied first: addCoins changes the user's balance, and exitLeftLuck resets
    // leftLuckPool, possibly before the delayed count-up has used it.
    const Coins before = user.coins, pool = leftLuckPool;
    const Ref<Header> header = HeaderControl::getInstance().header;
    double longest = 0;
    for (int box : range(1, kLeftLuckBoxes)) {
        const Value item = leftLuckItemList.has(box) ? leftLuckItemList[box] : Value();
        if (!header || !item) continue;
        longest = std::max(longest, header->flyCoins({.from = coinsLabel[box - 1]->worldPosition(),
                                                      .coinsBefore = before,
                                                      .amount = item[2].asInt64(),
                                                      .parent = quor::scene(),
                                                      .noCredit = true}));
    }
    theme_.after(kPoolCountAfter, [before, pool] {
        if (const Ref<Header> bar = HeaderControl::getInstance().header)
            bar->flyCoins({.coinsBefore = before, .amount = pool, .noFlight = true});
    });
    user.addCoins(pool, ShowCoins::Later);
    theme_.after(longest, [this] {
        // The callback calls exitLeftLuck, which clears this very member. Moving it into a local
        // first keeps it alive while it runs.
        if (Callback<> end = std::exchange(LeftLuckEndCallfunc, {})) end();
    });
}

void ZuridevEdo777Frame::removeLuckEvent() {
    for (const Ref<Button>& button : {leftStart, leftCollect, rightStart})
        if (button) button->onClick(theme_.call([] {}));
}

double ZuridevEdo777Frame::exitLeftLuck() {
    removeLuckEvent();
    leftLuckItemList = {};
    leftLuckPool = 0;
    LeftLuckEndCallfunc = {};
    leftLuckRunList = {};
    leftLuckUnRunList = {};
    leftLuckRoot->run(act::sequence(act::fadeOut(kPanelFade), theme_.call([this] {
        leftLuckRoot->setVisible(false);
        startView->setVisible(false);
        playView->setVisible(false);
        leftClip->setVisible(false);
        leftBoard->setVisible(false);
        for (int box : range(1, kLeftLuckBoxes)) {
            playView->child(fmt::format("item_{}", box))->setVisible(false);
            coinsLabel[box - 1]->setVisible(false);
        }
    })));
    leftBoard->run(act::moveTo(kBoardBack, {kBoardOutX, leftBoard->y()}));
    return kBoardBack;
}

// The right-luck game.

void ThemeZuridevEdo777::playRightLuckGame(Prize prize) {
    frameNode.enterRightLuck(call([this, prize]() mutable {
        const double seconds = frameNode.playRightLuckEffect(prize.result, prize.data);
        after(seconds, [this, finish = prize.finish] {
            frameNode.exitRightLuck();
            frameNode.fadeOutFeatureScene(kLuckExitFade);
            after(kLuckExitFade, finish);
        });
    }));
}

double ZuridevEdo777Frame::enterRightLuck(Callback<> start) {
    rightLuckStart = std::move(start);
    RightLuckRoot->setVisible(true);
    RightLuckRoot->setOpacity(0);
    RightLuckRoot->run(act::fadeIn(kPanelFade));
    for (int cell : range(1, kBoardCellCount)) {
        const Ref<Sprite> item = lamp(itemBg, cell);
        if (item->isVisible()) item->run(act::sequence(act::fadeOut(kPanelFade), act::hide()));
    }
    rightStart->setEnabled(false);
    // The button stays off until the panel has faded in, so the effect cannot start while
    // enterRightLuck is still hiding lamps.
    theme_.after(kPanelFade, [this] {
        rightStart->setEnabled(true);
        removeUpItems(true, kRaisedFade);
        rightStart->onClick(theme_.call([this] {
            quor::playMusic("game2");
            rightStart->setEnabled(false);
            theme_.after(kStartDelay, [this] {
                if (Callback<> go = std::exchange(rightLuckStart, {})) go();
            });
        }));
    });
    return kPanelFade;
}

// Turns the cells of pos_list into wilds one by one while a counter runs down to zero. For two
// wilds the steps start at 0.7 and 2.2 s and 3.7 s is returned, which is also when the last cell
// changes its key.
double ZuridevEdo777Frame::playRightLuckEffect(const Value& result, const Value& data) {
    rightClip->setVisible(false);
    rightBoard->setVisible(false);
    const Value positions = data["pos_list"];
    const int count = positions.size();

    frameShadow->stopAllActions();
    frameShadow->setVisible(true);
    frameShadow->setOpacity(kFull);
    const Value matrix = result["item_list"];
    // Wilds already on the board get a shade symbol with the same tag as the new ones, so
    // exitRightLuck drops them all together.
    for (int reel : range(1, matrix.size()))
        for (int row : range(1, matrix[reel].size()))
            if (Symbol::fromValue(matrix[reel][row]) == "w") addShadeSymbol("w", {reel, row}, ShadeTag::isWildTag);
    RightLuckRoot->run(act::sequence(act::fadeOut(kPanelFade), act::hide()));
    rightClip->setVisible(true);
    rightBoard->setVisible(true);
    wildCnt->setText(std::to_string(count));
    rightBoard->setX(kBoardOutX);
    rightBoard->run(act::moveTo(kBoardIn, {kBoardInX, rightBoard->y()}).ease(ease::sineOut));

    for (int index : range(1, count)) {
        const double at = kRightStepAt + kRightPerWild * (index - 1);
        const CellPos pos{positions[index][1].asInt(), positions[index][2].asInt()};
        theme_.after(at, [this] {
            theme_.playMusic("w5_2");
            const Ref<Sprite> flash = frameAnimateLayer->add<Sprite>({.position = kDiamondFlash},
                                                                     theme_.getPic("theme_frame/zuanshi_fly.png"));
            flash->run(act::sequence(act::spawn(act::fadeOut(kDiamondFade), act::scaleTo(kDiamondFade, kDiamondGrowth)),
                                     act::removeSelf()));
        });
        theme_.after(at + kCounterAfter, [this, count, index] { wildCnt->setText(std::to_string(count - index)); });
        // The flash and the countdown are already scheduled, so a wild outside the window still
        // counts and only its board animation is left out.
        if (!theme_.isInWindow(pos)) continue;
        theme_.after(at + kWildAfter, [this, pos] {
            theme_.playMusic("w2");
            const auto wild = addFrameAnimation(frameShadow, {.pattern = theme_.getPic("wild_show/%d.png"),
                                                              .count = kWildShowFrames,
                                                              .position = cellOnShade(pos),
                                                              .end = FrameEnd::Hold});
            // Without the tag, dropShadeChildren in exitRightLuck would not pick this node up and
            // it would stay on frameShadow.
            if (wild.node) wild.node->setTag(static_cast<int>(ShadeTag::isWildTag));
        });
        theme_.after(at + kWildChangeAfter, [this, pos] { theme_.changeItemKey(pos, "w"); });
    }
    return kRightStepAt + kRightPerWild * count;
}

double ZuridevEdo777Frame::exitRightLuck() {
    frameShadow->run(act::fadeOut(kRightExitFade));
    // The shade children are dropped at 0.5 s, after the 0.3 s fade, so they are not seen
    // disappearing, and the board is hidden just as its slide ends.
    theme_.after(kRightExitDrop, [this] {
        dropShadeChildren({ShadeTag::isWildTag});
        rightClip->setVisible(false);
        rightBoard->setVisible(false);
    });
    rightBoard->run(act::moveTo(kBoardBack, {kBoardOutX, rightBoard->y()}));
    return kBoardBack;
}

}
