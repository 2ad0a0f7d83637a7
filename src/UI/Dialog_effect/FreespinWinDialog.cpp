/*
 * Plays a free-spin total as a count that climbs through stages, each with its own background.
 * `show` lays down a timetable of delayed steps, one of which starts the count; `onCount` turns a
 * counted value into a multiple of the total bet and passes it to `advanceTo`, the one place that
 * raises `stage_`. A skip puts the final multiple through `advanceTo` too, so the closing stage
 * does not depend on how far the count had come.
 */
#include "UI/Dialog_effect/FreespinWinDialog.h"

#include "ThemeControls/ThemeControl.h"
#include "UI/Screen.h"
#include "dataconfig/Economy.h"

namespace casino {
namespace {

/// The first three are the backgrounds of the stages.
enum Set { Begin = 1, JumpToLastStage = 4, BarGlow, Fountain };
enum Z { BackSparksZ = 1, BackgroundZ, LabelZ, BarZ, CoinsZ, FrontSparksZ };

constexpr int kLastStage = 3;
constexpr int kMultiplesPerBurst = 12;
constexpr double kBurstOffset = 0.2;

// The entries stand in the order of `Set`, counted from 1, so adding or moving one means changing
// the enum as well.
CelebrationArt stagesArt() {
    return {"commonEffect/win_2/",
            {{"free_collect/effect_begin/%d.png", 42, 24},
             {"free_collect/effect_stage2/%d.png", 9, 40},
             {"free_collect/effect_stage3/%d.png", 9, 40},
             {"free_collect/effect_stage3_2/%d.png", 9, 40},
             {"common_effect/effect_1/%d.png", 14, 24},
             {"common_effect/effect_2/%d.png", 38, 24}}};
}

bool isAvailable() {
    return ThemeEffectControl::getInstance().g_loadStateList.contains("winRes") &&
           stagesArt().has("common_effect/effect_1/1.png");
}

}

// A bet of 0 is raised to 1, because `onCount` and `onSkip` divide by it.
FreespinWinDialog_2::FreespinWinDialog_2(ThemeControl& control, const CelebratedWin& win, CelebrationArt celebrationArt,
                                         Callback<> ended)
    : CountUpDialog(control, win.coins, std::move(celebrationArt), std::move(ended)),
      totalBet_(std::max<Coins>(win.totalBet, 1)) {}

void FreespinWinDialog_2::checkLoadFreespinWinRes(ThemeControl&, WinLevel) {
    if (!isAvailable()) return;
    const CelebrationArt art = stagesArt();
    art.preload();
    art.preloadSounds({"win2", "win3", "win4", "win7", "win8", "win9"});
}

// On false nothing has been created and `done` is not called, so the caller has to go on by
// itself.
bool FreespinWinDialog_2::playFreespinWinDialog(ThemeControl& ctl, const CelebratedWin& win, Callback<> done) {
    if (!isAvailable()) return false;
    const CelebrationArt art = stagesArt();
    create<FreespinWinDialog_2>(ctl, win, art, art.endCallback(ctl, std::move(done), JumpToLastStage))->show();
    return true;
}

void FreespinWinDialog_2::show() {
    addToContent();
    addLayoutNodeEventListener();
    showBiggerMask(0.2);
    winLabel = addFaintLabel(this, {.position = {406, 183}, .scale = 0.5, .z = LabelZ, .name = "amount"},
                             "modify/ziti28.fnt", "0");
    background_ = art.play(this, Begin, {.position = kCenter, .z = BackgroundZ, .end = FrameEnd::Hold});
    art.playSound("win9");

    after(0.125, [this] { addBackEmitter("modify/lizi.plist", BackSparksZ); });
    after(0.425, [this] { addFrontEmitter("modify/lizi.plist", FrontSparksZ); });
    after(11.0 / 15, [this] { art.playSound("win2"); });
    after(5.0 / 6, [this] {
        shake(0.2, 15);
        burstCoins();
    });
    after(5.0 / 3, [this] { art.play(this, BarGlow, {.position = {399, 190}, .z = BarZ, .blend = Blend::Additive}); });
    // This falls at about 2.87 s, after skipping opens at 2 s, so the dialog may already be
    // closing.
    after(5.0 / 3 + 1.2, [this] {
        if (!isHiding) burstCoins(kBurstOffset);
    });
    after(1.7, [this] { art.playSound("win4", true); });
    // The opening's 42 frames at 24 a second end at 1.75 s, just as the count starts. It takes 0.2
    // s per multiple but at least 3 s: 10 bets take 3 s, 50 take 10 s.
    after(1.75, [this] {
        updateLabel(std::max(0.2 * multipleOf(totalBet_), 3.0));
        winLabel->run(act::fadeIn(0.3));
    });
    after(2, [this] {
        allowSkip();
        addCloseButton("modify/");
    });
}

// The division drops the remainder, and a multiple is handled once: with a bet of 100, 2450 gives
// 24, a multiple of 12, and bursts. A new stage has its own burst, so `advanceTo` returning true
// suppresses this one.
void FreespinWinDialog_2::onCount(Coins value) {
    const Coins multiple = value / totalBet_;
    if (multiple <= passedMultiple_) return;
    if (!advanceTo(multiple) && multiple % kMultiplesPerBurst == 0) burstCoins(kBurstOffset);
    passedMultiple_ = multiple;
}

bool FreespinWinDialog_2::advanceTo(Coins multiple) {
    const auto reached = [multiple](int ratio) { return ratio <= multiple; };
    const int stage = static_cast<int>(std::ranges::count_if(economy().FREESPIN_WIN_RATIO, reached));
    if (stage <= stage_) return false;

    // The stage doubles as the set number. Going from 1 to 2 plays set 2 and from 2 to 3 plays set
    // 3, but from 1 straight to 3 plays `JumpToLastStage`.
    art.replay(*background_, stage == stage_ + 1 ? stage : JumpToLastStage);
    stage_ = stage;
    art.playSound("win2");
    burstCoins();
    after(0.125, [this, isLast = stage == kLastStage] {
        art.playSound(isLast ? "win8" : "win7");
        if (isLast) art.stopSound("win7");
        shake(isLast ? 0.3 : 0.2, isLast ? 20 : 15);
    });
    return true;
}

void FreespinWinDialog_2::burstCoins(double offset) {
    constexpr double kScale = 1.2;
    playFountain(Fountain, 200, kScale, CoinsZ);
    after(offset, [this] { playFountain(Fountain, 600, kScale, CoinsZ); });
    art.playSound("win3");
}

// If the final multiple opens a stage that the count had not reached, its background and coins are
// the finale; otherwise the amount is stamped.
void FreespinWinDialog_2::onSkip() {
    if (advanceTo(coins / totalBet_))
        close(0);
    else
        stampAndClose();
}

void FreespinWinDialog_2::onClose(double delay) {
    after(delay, [this] {
        art.stopSound("win4");
        stopEmitters();
    });
    burstAway(*this, delay + 2.3, 0.3, 0.4);
}

}
