#pragma once

#include "ThemeControls/ThemeControl.h"
#include "engine/Widgets.h"

namespace casino {

/// What a machine with buttons of its own provides, besides being a `Theme`.
class BibeiMachine {
public:
    virtual ~BibeiMachine() = default;
    virtual void outLobby() = 0;
    virtual Ref<Node> getBigWinParent() = 0;
    virtual void changeToStopBtn() = 0;
    virtual void changeToSpinBtn() = 0;
    virtual void setSpinBtnStatus(bool enabled) = 0;
};

/// For the one machine that draws its own spin button and has a fixed list of bets.
class ThemeControlBibei : public ThemeControl {
public:
    static constexpr int kThemeId = 3001;

    using ThemeControl::ThemeControl;

    /// From the machine's own spin button.
    void touchSpinBtn(TouchPhase phase);
    /// Moves the bet by a number of places, and no further than the list's ends.
    void stepBet(int step) { changeBet(bet + step); }

    void onExit() override;
    void updateUnlockBets(const List<Bet>& added) override;
    void changeToStopBtn() override { machine().changeToStopBtn(); }
    void changeToSpinBtn() override { machine().changeToSpinBtn(); }
    void setSpinBtnStatus(bool enabled) override { machine().setSpinBtnStatus(enabled); }

protected:
    void applyBetChange(std::optional<int> index) override;
    Value pacingResult() const override { return {}; }
    WinRecord getWinLines() override;
    void winJackpot(Value& result) override;

private:
    BibeiMachine& machine() const;
};

}
