#pragma once

#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/PlainNeighbours.h"

namespace casino {

/// A 40-line machine on 5 x 3 with a big wild and a tall scatter, which never have such a neighbour outside the window,
/// and scatters on reels 1 and 2 that speed up the third. The machine adds its effects.
class BigWildRows {
public:
    struct Config {
        /// Of the cells that follow a result.
        DrawOrder::Above above = DrawOrder::Above::BothAsRows;
    };

    BigWildRows(Theme& owner, const Config& config);

    /// Sets what the twins share and gives the numbers for the machine's `init`.
    ThemeSpec setUp(int themeId);

private:
    Theme& theme_;
    FillerFilter filter;
    DrawOrder order;
    BelowItems belowItems;
    PlainNeighbours neighbours;
    SpeedUpRule speedUp;
};

}
