#pragma once

#include "Themes_free/features/OneBigKind.h"
#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/PlainNeighbours.h"

namespace casino {

/// A 50-line machine on 5 x 4 whose symbols 0 and 1 and scatters are drawn larger than their cells: a second pair of
/// sides between the reels and their symbols, one big kind on the first screen, plain neighbours around the big ones,
/// and reel 4 sped up by scatters on reels 2 and 3 in the base game, filled with plain symbols outside the classes.
/// The machine's effects follow this member.
class OversizedRows {
public:
    struct Config {
        /// The frame offsets of the inner pair of sides.
        Vec2 innerSides;
    };

    OversizedRows(Theme& owner, const Config& config);

    /// Sets what the twins share and gives the numbers for the machine's `init`.
    ThemeSpec setUp(int themeId);

private:
    Theme& theme_;
    SidesBehind sides;
    FillerFilter filter;
    OneBigKind firstScreen;
    DrawOrder order;
    BelowItems belowItems;
    PlainNeighbours neighbours;
    SpeedUpRule speedUp;
};

}
