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
        /// Where the cell that a stop fills last stands in the drawing order.
        DrawOrder::Above above = DrawOrder::Above::BothAsRows;
    };

    ScatterPickRows(Theme& owner, const Config& config);

    /// Sets what the twins share and gives the numbers for the machine's `init`.
    ThemeSpec setUp(int themeId);

    ScatterPick pick;

private:
    Theme& theme_;
    Vec2 frameOffset_;
    SidesBehind sides;
    FillerFilter filter;
    DrawOrder order;
    BelowItems belowItems;
    SpeedUpRule speedUp;
};

}
