#pragma once

#include "Themes_free/features/LockedWildReels.h"
#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/PlainNeighbours.h"
#include "Themes_free/features/WildReelsFirst.h"

namespace casino {

/// A 30-line machine on 5 x 3 with a big wild, whose reel stays locked when it fills it on the first free spin, and a
/// tall scatter. The machine adds its effects and its free-spin look.
class LockedWildRows {
public:
    struct Config {
        LockedWildReels::Cover cover;
        DrawOrder::Rules order;
        Vec2 frameOffset;
    };

    LockedWildRows(Theme& owner, const Config& config);

    /// Sets what the twins share and gives the numbers for the machine's `init`.
    ThemeSpec setUp(int themeId);
    bool isLocked(int reel) const { return locks.isLocked(reel); }

private:
    Theme& theme_;
    Vec2 frameOffset_;
    SidesBehind sides;
    FillerFilter filter;
    LockedWildReels locks;
    DrawOrder order;
    BelowItems belowItems;
    PlainNeighbours neighbours;
    WildReelsFirst wildReelsFirst;
};

}
