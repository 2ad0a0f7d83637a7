#pragma once

#include "Model/Theme/SlotTypes.h"

namespace casino {

class Theme;

/// The layout "multiple/multiple" with a fixed multiplier, over a winning wild.
struct WildBadge {
    int multiple = 0;
    /// Else its three seconds play once.
    bool loops = false;
    /// On an effect node of the cell, with the layout's origin this far from the cell's centre. Else in the reel layer.
    std::optional<Vec2> onCellAt = {};
    /// The depth of that effect node on the cell.
    int onCellZ = 2;
    /// In the reel layer, in place of the cell's lower-left corner.
    std::optional<Vec2> corner = {};
    /// In the reel layer it takes the place of one that the cell has from an earlier line; else badges pile up.
    bool replaces = true;
    std::string layout = "multiple/multiple.csb";
    /// For the child "bg"; empty leaves the layout's own.
    std::string background = "multiple/di.png";
    /// For the child "multiple", with "{}" for the multiplier.
    std::string picture = "multiple/x{}.png";
    int lastFrame = 180;
};

/// The badge stays until the next spin, unless the caller removes the node it returns.
Ref<Node> addWildBadge(Theme& theme, CellPos pos, const WildBadge& badge);

}
