#pragma once

#include "Model/Theme/SlotTypes.h"

namespace casino {

class Theme;

/// The layout "multiple/multiple" with a fixed multiplier, over a winning wild.
struct WildBadge {
    int multiple = 0;
    /// Else its three seconds play once.
    bool loops = false;
    /// In the reel layer, in place of the cell's lower-left corner.
    std::optional<Vec2> corner = {};
    /// It takes the place of one that the cell has from an earlier line; else badges pile up.
    bool replaces = true;
};

/// The badge stays until the next spin.
void addWildBadge(Theme& theme, CellPos pos, const WildBadge& badge);

}
