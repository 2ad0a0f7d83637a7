#pragma once

#include "Model/Theme/SlotTypes.h"

namespace casino {

class Theme;

/// The layout "multiple/multiple" with a fixed multiplier, over a winning wild.
struct WildBadge {
    int multiple = 0;
    /// Else its three seconds play once.
    bool loops = false;
    /// On an effect node of the cell, with the layout's origin this far from the cell's centre. Else over the reels,
    /// from the cell's lower left corner.
    std::optional<Vec2> onCellAt = {};
    std::string layout = "multiple/multiple.csb";
    /// For the child "bg"; empty leaves the layout's own.
    std::string background = "multiple/di.png";
    /// For the child "multiple", with "{}" for the multiplier.
    std::string picture = "multiple/x{}.png";
    int lastFrame = 180;
};

/// The badge stays until the next spin. Over the reels it takes the place of one that the cell has from an earlier
/// line.
void addWildBadge(Theme& theme, CellPos pos, const WildBadge& badge);

}
