#pragma once

#include "ThemeControls/ThemeEffectControl.h"
#include "UI/Dialog_effect/CountUpDialog.h"

namespace casino {

/// The class operations of the three single-spin routes, for a dialog that has `isAvailable`, `preload` and `play`.
template <class Dialog>
struct SpinWinRoutes {
    static void checkLoadBigWinRes(ThemeControl& ctl) { checkLoad(ctl, WinLevel::Big); }
    static void checkLoadMegaWinRes(ThemeControl& ctl) { checkLoad(ctl, WinLevel::Mega); }
    static void checkLoadSuperWinRes(ThemeControl& ctl) { checkLoad(ctl, WinLevel::Super); }

    static bool playBigWinDialog(ThemeControl& ctl, const CelebratedWin& win, Callback<> done) {
        return tryPlay(ctl, {win.coins, WinLevel::Big, win.totalBet}, std::move(done));
    }
    static bool playMegaWinDialog(ThemeControl& ctl, const CelebratedWin& win, Callback<> done) {
        return tryPlay(ctl, {win.coins, WinLevel::Mega, win.totalBet}, std::move(done));
    }
    static bool playSuperWinDialog(ThemeControl& ctl, const CelebratedWin& win, Callback<> done) {
        return tryPlay(ctl, {win.coins, WinLevel::Super, win.totalBet}, std::move(done));
    }

private:
    static void checkLoad(ThemeControl& ctl, WinLevel level) {
        if (Dialog::isAvailable(ctl)) Dialog::preload(level);
    }
    static bool tryPlay(ThemeControl& ctl, const CelebratedWin& win, Callback<> done) {
        if (!Dialog::isAvailable(ctl)) return false;
        Dialog::play(ctl, win, std::move(done));
        return true;
    }
};

/// A big, mega or super win of family 5: a title over a turning light, and coin fountains.
class HugeWinDialog_1 final : public CountUpDialog, public SpinWinRoutes<HugeWinDialog_1> {
public:
    HugeWinDialog_1(ThemeControl& control, const CelebratedWin& win, CelebrationArt celebrationArt, Callback<> ended);

    /// The total of a round of free spins is celebrated on any machine.
    static void checkLoadFreespinWinRes(ThemeControl& ctl, WinLevel level);
    static bool playFreespinWinDialog(ThemeControl& ctl, const CelebratedWin& win, Callback<> done);

    void show();

private:
    friend SpinWinRoutes;
    static bool isAvailable(ThemeControl& ctl);
    static void preload(WinLevel level);
    static void play(ThemeControl& ctl, const CelebratedWin& win, Callback<> done);

    void addRoundLight();
    void beginPlayCoinsFallLoop();
    void onClose(double delay) override;

    double duration_;
};

/// The second art generation, with sounds, sparks and a close button. No family routes to it.
class HugeWinDialog_2 final : public CountUpDialog, public SpinWinRoutes<HugeWinDialog_2> {
public:
    HugeWinDialog_2(ThemeControl& control, const CelebratedWin& win, CelebrationArt celebrationArt, Callback<> ended);

    void show();

private:
    friend SpinWinRoutes;
    static bool isAvailable(ThemeControl& ctl);
    static void preload(WinLevel level);
    static void play(ThemeControl& ctl, const CelebratedWin& win, Callback<> done);

    void PlayCoinsFallBreak();
    void beginPlayCoinsFallLoop();
    void onSkip() override { stampAndClose(); }
    void onClose(double delay) override;

    WinLevel level_;
    double duration_;
};

}
