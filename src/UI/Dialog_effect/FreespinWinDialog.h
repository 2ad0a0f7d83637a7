#pragma once

#include "ThemeControls/ThemeEffectControl.h"
#include "UI/Dialog_effect/CountUpDialog.h"

namespace casino {

/// Counts the total of a round of free spins up through the big, mega and super stages. No family routes to it.
class FreespinWinDialog_2 final : public CountUpDialog {
public:
    FreespinWinDialog_2(ThemeControl& control, const CelebratedWin& win, CelebrationArt celebrationArt,
                        Callback<> ended);

    static void checkLoadFreespinWinRes(ThemeControl& ctl, WinLevel level);
    static bool playFreespinWinDialog(ThemeControl& ctl, const CelebratedWin& win, Callback<> done);

    void show();

private:
    void onCount(Coins value) override;
    /// Enters the highest stage that so many total bets reach; false when that is no new one.
    bool advanceTo(Coins multiple);
    void burstCoins(double offset = 0);
    void onSkip() override;
    void onClose(double delay) override;

    Coins totalBet_;
    Ref<Sprite> background_;
    int stage_ = 1;
    Coins passedMultiple_ = 0;
};

}
