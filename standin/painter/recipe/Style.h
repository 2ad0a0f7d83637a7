#pragma once

#include "painter/draw/Ink.h"
#include "painter/draw/Shapes.h"

#include <string>
#include <vector>

namespace standin::paint {

inline constexpr Extent kScreen{800, 450};
/// Reel floors reach this far beyond the window at both ends.
inline constexpr double kFloorOverhang = 9;

/// What brushes fall back on: the palette of a recipe and, for a machine, its look and the shape of its reels.
struct Style {
    Ink main = ink::purple;
    Ink accent = ink::gold;
    std::string scene = "hall";
    std::string title;
    /// The machine's emoji, best first.
    std::vector<std::string> cast;

    int cols = 5;
    int rows = 3;
    /// The rows that the frame leaves in view, the middle ones of the grid; the others stay behind it.
    int shownRows = 3;
    Extent cell{114, 110};
    /// The middle of the reel window on the screen, y up.
    Point board{400, 240};
    /// How far the two side pictures reach beyond the screen's edge, and below y 102.
    Point sides{50, 36};

    Extent window() const { return {cols * cell.w, shownRows * cell.h}; }
    std::string hero(std::size_t rank = 0) const { return cast.empty() ? "" : cast[rank % cast.size()]; }
};

}
