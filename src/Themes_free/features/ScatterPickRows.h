#pragma once

#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/ScatterPick.h"

namespace casino {

/// A 30-line machine on 5 x 3 whose tall scatter lands only on reels 1, 3 and 5 and opens there on the server's prize.
/// Reel 5 is sped up after scatters on reels 1 and 3, and no wild rolls by on reel 1. The machine adds how it shows its
/// wild reels and its wilds.
class ScatterPickRows {
public:
    struct Config {
        Vec2 frameOffset;
        ScatterPick::Look look = {};
        /// The symbols whose art is taller than a cell.
        SymbolSet tall = {"s"};
        DrawOrder::Rules order = {.bands = {{{"s"}, 20}}, .others = 10, .above = DrawOrder::Above::BothAsRows};
        /// The side pictures stand in the reel layer, under the columns, in place of those of the frame.
        bool innerSides = false;
    };

    ScatterPickRows(Theme& owner, const Config& config);

    /// Sets what the twins share and gives the numbers for the machine's `init`.
    ThemeSpec setUp(int themeId);

    ScatterPick pick;

private:
    Theme& theme_;
    Vec2 frameOffset_;
    SymbolSet tall_;
    SidesBehind sides;
    FillerFilter filter;
    DrawOrder order;
    BelowItems belowItems;
    SpeedUpRule speedUp;
};

/// Makes a reel wild for the rest of the spin, in its cells and in the scan: a scatter there becomes a wild in the
/// result and can no longer be picked, and its diamonds pay nothing. True when it held a scatter.
bool turnReelWild(Theme& theme, int reel, bool showsWilds = false);

/// The step "theme_farm_ship_reel": a show for each reel that the result makes wild, one after another, and "w3" with
/// the first. It hands on when the last show is over.
void sendWildReels(Theme& theme, Value& rets, double stagger, double showTime, const Callback<void(int)>& show);

}
