#pragma once

#include "Themes_free/features/CashMachine.h"
#include "Themes_free/features/GiantEffects.h"

namespace casino {

/// The base game that the cash machines with a giant in free spins share: nine plain symbols on fifty lines of 5 x 3,
/// stacked wilds and cash, a scatter at most once a reel, and cash worth 1 to 100 bets or a jackpot. Its cells carry a
/// worth; free-spin dialogs write their win in full up to a billion, and a sped-up reel in free spins stops without
/// the model's own delay.
class GiantCashReels final : public ThemeFeature {
public:
    struct Config {
        GiantReel::Config giant = {};
        /// Of the worth on a cell.
        CashStyle cells;
        GiantEffects::Scales scales;
        /// In the machine's folder: where the free-spin dialog's layouts lie, and the layout's name.
        std::string_view dialogs;
        std::string_view dialog;
        /// Of every screen of that dialog.
        FreeSpinFrames frames;
    };

    GiantCashReels(ThemeModel7& owner, const Config& config);

    /// Sets what the twins share, and gives the numbers for `init`.
    ThemeSpec setUp(int themeId, SymbolList specialKeys);
    /// At the end of `init`.
    void afterInit();

    struct Dressed {
        Symbol key;
        /// The cell draws the giant, at the giant's size.
        bool giant = false;
    };
    /// What a cell draws, with the worth of its cash on the face: the giant or a blank on the giant's reels, and
    /// outside free spins this share of what rolls by as cash.
    Dressed dress(CashFace& face, Symbol key, const CellSlot& slot, double fillerCashChance) const;

    CashTable cash;
    FillerFilter filter;
    GiantReel giant;
    GiantEffects effects;

private:
    Owned<ReelCell> makeCell() override;
    void adjustFreeSpinScreen(FreeSpinScreen& screen) override;
    bool skipsStopDelay(int reel, bool speedUp, bool fastStopped) const override;

    ThemeModel7& theme_;
    const Config config_;
};

}
