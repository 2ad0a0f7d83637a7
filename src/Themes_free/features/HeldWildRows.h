#pragma once

#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/PlainNeighbours.h"

namespace casino {

/// A 30-line machine on 5 x 3 with wilds that are held in free spins and a big scatter and bonus symbol, at most one a
/// reel. The machine adds its free-spin look, its effects, its `HeldWilds` and its speed-up.
class HeldWildRows {
public:
    struct Config {
        Vec2 frameOffset;
    };

    HeldWildRows(Theme& owner, const Config& config);

    /// Sets what the twins share and gives the numbers for the machine's `init`.
    ThemeSpec setUp(int themeId);

private:
    const SymbolSet large{"s", "b"};
    Theme& theme_;
    Vec2 frameOffset_;
    FillerFilter filter;
    DrawOrder order;
    BelowItems belowItems;
    PlainNeighbours neighbours;
    SidesBehind sides;
};

}
