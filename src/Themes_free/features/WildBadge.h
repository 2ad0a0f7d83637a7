#pragma once

#include "Model/Theme/SlotTypes.h"

namespace casino {

class Theme;

/// The layout "multiple/multiple" with a fixed multiplier, over a winning wild.
struct WildBadge {
    int multiple = 0;
    /// Else its three seconds play once.
    bool loops = false;
};

/// The badge stays until the next spin. It takes the place of one that the cell has from an earlier line.
void addWildBadge(Theme& theme, CellPos pos, const WildBadge& badge);

}
