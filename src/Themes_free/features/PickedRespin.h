#pragma once

/// A pick after the scatters whose outcome came with the spin: free spins, or a respin that the machine plays by a spin
/// of its own that takes no bet. An entry that finds such a spin owed plays it at once, at the bet that won it. Also
/// the greeting of cash symbols that may bring a respin as they land.

#include "Model/Theme/ThemeFeature.h"
#include "Themes_free/features/CashFace.h"

namespace casino {

class PickedRespin final : public ThemeFeature {
public:
    struct Config {
        const CashTable& cash;
        CashStyle cells;
        /// Of a cell's own picture.
        double symbolScale = 1;
        /// The clip behind a landing cash symbol, at this scale.
        std::string_view landingClip;
        std::string_view landingAnimation = "animation";
        double landingScale = 0.4;
        /// The symbol pops up in 1/6 s, and settles back in this.
        double popDown = 0.53;
        /// The scatters' celebration before the pick.
        double celebration = 3;
        /// It stops the base music as it starts.
        bool celebrationStopsMusic = false;
        /// The reels' sounds come back at the end of every spin that owes nothing.
        bool soundsBackAtEnd = false;
        /// The free spins' collect writes a win in full up to this.
        Coins fullUpTo = 10'000'000'000;
    };

    PickedRespin(Theme& owner, const Config& config) : ThemeFeature(owner), config_(config) {}

    /// The step "theme_free_spin_game": the celebration, and then `openPick`, which lets the spin go on when the pick
    /// is resolved.
    void startPick(Value& rets, Callback<> openPick);
    /// Every scatter of the board plays its clip once, and stays. Gives the seconds to wait.
    double playAnimateItem();
    /// From the machine's `onEnterTheme`: the spin that the entry found owed, at its bet.
    void playOwedSpin(const Value& reply);
    /// The respin of a pick, or of an entry, once the spin before it has ended.
    void spinOnce();

    /// The free-spin count and the level or reel set of the last pick; empty for the respin.
    List<int> select_resault;
    /// Cash cells greeted as they land in this spin.
    Cells JPNotifyList;
    /// The scatters have been celebrated in this spin.
    bool playScatter = false;
    /// The first free-spin reveal has closed; until then the controller's scatter animations are left out.
    bool isEnteredFree = false;
    bool playStopMusic = true;
    bool owesSpin = false;
    /// The next respin game opens without its intro.
    bool skipsIntro = false;

private:
    void adjustTheme(Value& reply) override;
    void onSpinStart() override { playScatter = false; }
    void onSpinStop(Value& rets) override;
    void onReelStop(int reel) override;
    void finshSpin() override;
    bool holdsSpin() const override { return owesSpin; }
    bool mutesReel(int) const override { return !playStopMusic; }
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override;
    void adjustFreeSpinScreen(FreeSpinScreen& screen) override;
    void playJackpotNotifyAnimation(int reel);

    Config config_;
    /// The unpaid spin was owed at entry, where no pick brings the reels' sounds back.
    bool owedAtEntry_ = false;
};

}
