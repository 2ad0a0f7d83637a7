// The free spins: the box roll, the held wilds, and the footer showing the collected bet.

#include "Themes_free/DurEvezuzuza/ThemeDurEvezuzuza.h"

#include "Model/Numbers.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Slot/Footer.h"
#include "Utils/Stage.h"
#include "core/Random.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Layer.h"

#include <fmt/core.h>

namespace casino::dur_evezuzuza {
namespace {

constexpr double kCellScale = 0.3333;
constexpr double kRollAfterBreak = 3;
constexpr double kBreakTitleAfter = 0.5, kBreakFade = 0.3, kBreakLength = 3;
constexpr double kRevealAt = 0.5, kShadeIn = 0.525, kTitleMove = 0.75, kTitleShows = 2, kTitleFade = 0.3;
constexpr int kShadeOpacity = 150;
/// Over the box row and wider than the screen.
constexpr Size kShadeSize{1600, 200};
constexpr Vec2 kTitleMiddle{940, 470};
// Comes to 4.25 s. The held wilds are placed at 0.5 + 0.75 + 2 = 3.25 s and turn visible
// kHeldShowAfter, 1 s, later, so the sequence goes on just as they appear.
constexpr double kCompleteAfter = kRevealAt + kTitleMove + kTitleShows + 1;
constexpr double kSleighTime = 6, kBetChangeAfter = 2.5, kCounterAt = 2.1, kCounterFade = 0.4, kEnterLength = 3.5;
constexpr Vec2 kSleighFrom{1200, 369}, kSleighTo{-1200, 369};
constexpr double kSleighScale = 0.42;
constexpr int kSleighOrder[] = {5, 2, 3, 4, 1};
constexpr double kBetEffect = 0.3;
constexpr double kHeldShowAfter = 1, kHeldFade = 0.2;
constexpr int kBlinkZ = 20;
constexpr Vec2 kFinalBlinkShift{0, 5}, kBlinkShift{0, -8};

}

// Must run while collectTotalBet still holds the collected sum, because enterFreeSpin clears it on
// first entry. The sum is spread over the pay lines: 5000 collected on 50 lines gives a bet of 100
// per line. The current bet is remembered for the return to normal play, and the big-win
// celebrations are dropped from the reply.
void ThemeDurEvezuzuza::noteTrigger(Value& rets) {
    if (rets["free_spin_data"]) freespinData = rets["free_spin_data"];
    if (!rets["free_spins"]) return;
    for (const char* celebration : {"big_win", "mega_win", "5ofakind"})
        rets.erase(celebration);
    fsTotalBet = Bet::of(static_cast<double>(collectTotalBet) / ctl->getPayLine());
    normalBet = ctl->getCurBet();
    showFreeSpinNode(rets["free_spins"].asInt(), false);
}

// Without trigger data the dialog is ignored. Otherwise the boxes break open, the roll starts 3 s
// later, and its end fires startFsCallback, which reveals the chosen box, plays the entry and
// finally calls the dialog's own event. The game therefore goes on after the whole chain and not
// when this returns.
DialogAnswer ThemeDurEvezuzuza::getFreeSpinStartDialog(const FreeSpinData& data) {
    if (!freespinData) return DialogAnswer(DialogAnswer::IgnoreDialog);
    // A missing index counts as box 1, and one out of range is pulled to the nearest box, since
    // setIndexSelected and spineBreakBox index boxList with box - 1.
    const int box = std::clamp(freespinData["box_index"].asInt(1), 1, kBoxes);
    const Cells held = heldOnBoard(freespinData["hold_wild_list"]);
    freeSpinType = box;
    Callback<> goOn = data.event;
    startFsCallback = call([this, box, held, goOn]() mutable {
        spineBreakBox(box, kRevealAt, held, call([this, goOn]() mutable {
                          // Cleared once used, so a later call without a new trigger takes the
                          // IgnoreDialog path.
                          freespinData = {};
                          const double entered = enterFreeSpinFrame(0, true);
                          after(entered, [goOn]() mutable { goOn(); });
                      }));
    });
    actionList = rollSteps(rng().between(4, 5), box);
    breakAllBox(0);
    after(kRollAfterBreak, [this] { spinRoll(); });
    return DialogAnswer(DialogAnswer::Break);
}

// After the start each title fades in from 0.5 to 0.8 s and its box fades out from 1.0 to 1.3 s.
// The returned end lies 3 s after the start, and the roll's own kRollAfterBreak is a separate
// constant of the same length.
double ThemeDurEvezuzuza::breakAllBox(double start) {
    after(start, [this] {
        for (GiftBox& gift : boxList) {
            playMusic("w13", true);
            gift.spineNode->setVisible(true);
            gift.spineNode->setOpacity(255);
            gift.play('s');
            const Ref<Node> title = gift.title;
            // Made transparent before it becomes visible, so the title does not flash at full
            // opacity ahead of its fade.
            title->setOpacity(0);
            title->setVisible(true);
            title->run(act::sequence(act::delay(kBreakTitleAfter), act::fadeIn(kBreakFade)));
            gift.spineNode->run(act::sequence(act::delay(2 * kBreakTitleAfter), act::fadeOut(kBreakFade)));
        }
    });
    return start + kBreakLength;
}

// Each call takes one step off the list and schedules the next after 1 / curSpeed seconds, so a
// speed of 4 waits 0.25 s. curSpeed must not be zero. The empty list ends the chain.
void ThemeDurEvezuzuza::spinRoll() {
    if (actionList.empty()) {
        freeSpinType.reset();
        // The callback is taken out before it is called, so it runs once even if spinRoll is
        // entered again with an empty list.
        if (startFsCallback) startFsCallback.take()();
        return;
    }
    const RollStep step = actionList.popFront();
    playMusic("b4");
    setIndexSelected(step.index, step.isFinal);
    after(1 / step.curSpeed, [this] { spinRoll(); });
}

// The box number counts from 1. The final step gets its own sound and blink, and returns before
// the ordinary ones.
void ThemeDurEvezuzuza::setIndexSelected(int box, bool isFinal) {
    const Vec2 at = boxList[box - 1].place->position();
    if (isFinal) {
        playMusic("w12");
        addFrameAnimation(boxRow, {.pattern = getPic("box/blink_final/%d.png"),
                                   .count = 19,
                                   .fps = 12,
                                   .position = at + kFinalBlinkShift / kArtScale})
            .node->setZOrder(kBlinkZ);
        return;
    }
    playMusic("w11");
    const auto blink = addFrameAnimation(
        boxRow,
        {.pattern = getPic("box/blink/%d.png"), .count = 15, .fps = 18, .position = at + kBlinkShift / kArtScale});
    blink.node->setZOrder(kBlinkZ);
    blink.node->setScale(2);
}

// Dims the row, moves the chosen title to the middle and shows it for 2 s, then fades both and
// places the held wilds. done is scheduled separately, so it does not depend on the title or shade
// still existing.
void ThemeDurEvezuzuza::spineBreakBox(int box, double start, Cells cells, Callback<> done) {
    after(start, [this, box, cells] {
        // The layer is placed by its corner: half of 1600 x 200 taken from {940, 470} gives {140,
        // 370}. Its z is one below the title's, which keeps the title bright.
        const Ref<Node> shade = boxRow->add<ColorLayer>(
            {.position = kTitleMiddle - Vec2{kShadeSize.width, kShadeSize.height} / 2, .z = kBlinkZ - 1},
            Color{0, 0, 0, 255}, kShadeSize);
        shade->setOpacity(0);
        shade->run(act::fadeTo(kShadeIn, kShadeOpacity));
        const Ref<Node> title = boxList[box - 1].title;
        title->setZOrder(kBlinkZ);
        title->run(act::spawn(act::scaleTo(kTitleMove, 1), act::moveTo(kTitleMove, kTitleMiddle)));
        // The wilds are held even when the title or its shade is gone first.
        after(kTitleMove + kTitleShows, [this, shade, title, cells] {
            if (title) title->run(act::fadeOut(kTitleFade));
            if (shade) shade->run(act::sequence(act::fadeOut(kTitleFade), act::removeSelf()));
            adjustWildHoldLayer(cells, true);
        });
    });
    // Counted from the call and not from start. kCompleteAfter already includes kRevealAt, so the
    // two agree when start is kRevealAt, as getFreeSpinStartDialog passes it.
    after(kCompleteAfter, [done]() mutable { done(); });
}

// Animated, the sleigh sets off at once, the counter fades in at 2.1 s, the bet changes at 2.5 s
// and the boxes return to rest at 3.5 s, which is the end reported. Without animation the counter
// appears immediately and start is returned unchanged.
double ThemeDurEvezuzuza::enterFreeSpinFrame(double start, bool animated) {
    if (!animated) {
        // A fade still running would go on changing the opacity set below.
        freeSpinCounter->stopAllActions();
        freeSpinCounter->setVisible(true);
        freeSpinCounter->setOpacity(255);
        adjustColorFloorState(0, 0);
        after(start, [this] { spineAwait(); });
        return start;
    }
    after(start, [this] {
        playSleigh();
        after(kBetChangeAfter, [this] { changeFreeSpinTotalBet(true, 0); });
    });
    after(start + kCounterAt, [this] {
        freeSpinCounter->setVisible(true);
        freeSpinCounter->setOpacity(0);
        freeSpinCounter->run(act::fadeIn(kCounterFade));
        fadeOutColorFloors(kCounterFade);
        tag->run(act::fadeOut(kCounterFade));
        setTheTbString(0);
    });
    after(start + kEnterLength, [this] { spineAwait(); });
    return start + kEnterLength;
}

// The particles and the sleigh's parts ride on one carrier, so moving it moves them together and
// removing it at the end takes them along. It covers 2400 units in 6 s, which outlasts the 3.5 s
// entry, so play goes on while the sleigh is still crossing.
void ThemeDurEvezuzuza::playSleigh() {
    const Ref<Node> carrier = quor::scene()->add<Node>({.position = kSleighFrom, .z = kBlinkZ});
    playMusic("w15");
    addThemeParticles(*this, carrier, "theme_frame/effect_1/snowflake");
    const Ref<Node> sleigh = carrier->add<Node>({.scale = kSleighScale});
    for (int part : kSleighOrder)
        addSpineAnimation(sleigh, {.path = getPic(fmt::format("theme_frame/effect_1/sleigh{}", part)),
                                   .scale = 1,
                                   .keep = true,
                                   .loop = true});
    carrier->run(act::sequence(act::moveTo(kSleighTime, kSleighTo), act::removeSelf()));
}

double ThemeDurEvezuzuza::changeFreeSpinTotalBet(bool animated, double start) {
    if (!fsTotalBet) return start;
    after(start, [this, animated] {
        // Tested again because time has passed since scheduling: another call may have used the
        // bet up, or the footer may be missing. The reset below makes each stored bet apply once.
        if (!fsTotalBet || !ctl->footer) return;
        if (animated) {
            playMusic("w5");
            ctl->footer->playChangeBetEffect();
        } else {
            adjustColorFloorState(0, 0);
        }
        ctl->footer->setBetInfo(*fsTotalBet, ctl->getPayLine());
        fsTotalBet.reset();
    });
    return animated ? start + kBetEffect : start;
}

// Undoes what breakAllBox and spineBreakBox did to the boxes. Actions are stopped first so that no
// leftover fade or move overrides the restored opacity, place, scale and z.
void ThemeDurEvezuzuza::spineAwait() {
    for (GiftBox& gift : boxList) {
        gift.play('d', true);
        gift.title->stopAllActions();
        gift.title->setVisible(false);
        gift.title->setOpacity(255);
        gift.title->setPosition(gift.titlePosition);
        gift.title->setScale(gift.titleScale);
        gift.title->setZOrder(gift.titleZ);
        gift.spineNode->stopAllActions();
        gift.spineNode->setVisible(true);
        gift.spineNode->setOpacity(255);
    }
}

// The remembered bet is dropped after use, so a second call changes nothing.
void ThemeDurEvezuzuza::resetNormalTotalBet() {
    if (!normalBet) return;
    ctl->changeBet(ctl->getBetIndex(*normalBet));
    normalBet.reset();
}

void ThemeDurEvezuzuza::adjustWildHoldLayer(const Cells& cells, bool animated) {
    if (!wildHoldLayer) wildHoldLayer = spinLayer->add<Node>({.z = SpinLayer::kEffectsZ - 1, .name = "heldWilds"});
    // The previous wilds leave the list and fade out while the new ones are added, so the new set
    // replaces the old one and does not join it.
    cleanWildHoldLayer(false);
    for (CellPos pos : cells) {
        // The z puts later columns in front, and lower row numbers in front within a column:
        // column 3 gives 39 for row 1 and 37 for row 3, below the 47 of column 4, row 3.
        const Ref<Sprite> wild = wildHoldLayer->add<Sprite>(
            {.position = getCellPos(pos), .scale = kCellScale, .z = pos.col * 10 + (10 - pos.row), .name = "heldWild"},
            getPic("i_w.png"));
        if (animated) {
            wild->setOpacity(0);
            addSpineAnimation(animateNode(),
                              {.path = getPic("wild_show/spine"), .position = getCellPos(pos), .scale = kCellScale});
            // The wild stays transparent for 1 s while the clip plays, then turns opaque in one
            // step, as the fade has zero length.
            wild->run(act::sequence(act::delay(kHeldShowAfter), act::fadeTo(0, 255)));
            playMusic("w14", true);
        }
        wildHoldList[pos] = wild;
    }
}

void ThemeDurEvezuzuza::cleanWildHoldLayer(bool immediate) {
    if (!wildHoldLayer) return;
    for (auto& [pos, wild] : wildHoldList) {
        if (!wild) continue;
        if (immediate) {
            wild->removeFromParent();
        } else {
            // Stops a reveal that is still waiting, which would otherwise make the wild opaque
            // again during its fade-out.
            wild->stopAllActions();
            wild->run(act::sequence(act::fadeOut(kHeldFade), act::removeSelf()));
        }
    }
    // The list is emptied at once, even while sprites are still fading. Those remove themselves,
    // so nothing needs to find them again.
    wildHoldList.clear();
}

// The machine's own counter stands in for the footer's.
void ThemeDurEvezuzuza::showFreeSpinNode(int spinsLeft, bool) {
    adjustFreeSpinsCnt(spinsLeft);
}

// A negative count is shown as 0, and the call does nothing while the label does not exist.
void ThemeDurEvezuzuza::adjustFreeSpinsCnt(int count) {
    if (countLabel) countLabel->setText(std::to_string(std::max(count, 0)));
}

void ThemeDurEvezuzuza::outFreeSpin() {
    freeSpinCounter->setVisible(false);
    adjustCollectState(1, 0);
}

void ThemeDurEvezuzuza::enterFreeSpin() {
    // The collection is cleared on the first entry only. Further calls during the same free spins
    // leave it alone, until hideFreeSpinNode resets the flag.
    if (!std::exchange(isEnteredFree, true)) {
        collectBoxIndex = 1;
        collectTotalBet = 0;
    }
    ThemeModel7::enterFreeSpin();
}

// Resets the collection and its display, gives back the normal bet and removes the held wilds at
// once, without the fade used between two sets, before the base finishes leaving.
void ThemeDurEvezuzuza::hideFreeSpinNode() {
    isEnteredFree = false;
    collectBoxIndex = 1;
    collectTotalBet = 0;
    outFreeSpin();
    resetNormalTotalBet();
    cleanWildHoldLayer(true);
    ThemeModel7::hideFreeSpinNode();
}

// Rebuilds a round of free spins from the reply without the box roll or the sleigh. The free-spin
// bet comes from the collected sum as in noteTrigger, with a missing sum counting as 0. The normal
// bet falls back to the current one when the reply does not carry it.
void ThemeDurEvezuzuza::restoreFreeSpins(Value& reply) {
    const Value data = reply["theme_data"];
    const Cells held = heldOnBoard(data["hold_wild_list"]);
    const Coins collected = replyCoins(data["collect_total_bet"], "collected bet").value_or(0);
    fsTotalBet = Bet::of(static_cast<double>(collected) / ctl->getPayLine());
    normalBet = data["last_normal_bet"] ? Bet::of(data["last_normal_bet"].asDouble()) : ctl->getCurBet();
    // The reply itself is given the normal bet, so code reading it afterwards does not take the
    // free-spin bet for the player's own. default_bet is replaced only where it is already
    // present.
    reply.set("bet", normalBet->toValue());
    if (reply["default_bet"]) reply.set("default_bet", normalBet->toValue());
    // The footer gets the free-spin bet 0.3 s later and without the effect, after the rest of this
    // method has run.
    changeFreeSpinTotalBet(false, kBetEffect);
    adjustWildHoldLayer(held, false);
    showFreeSpinNode(reply["free_spins"].asInt(), false);
    enterFreeSpinFrame(0, false);
    collectBoxIndex = 1;
    collectTotalBet = 0;
}

}
