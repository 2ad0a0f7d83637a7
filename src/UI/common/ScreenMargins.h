#pragma once

#include "Prelude.h"

namespace platform {
class Node;
class Sprite;
}

namespace casino {

/// How a picture goes on past its edge into the margins that a wide window leaves beside the design area.
enum class MarginFill {
    Mirror,    ///< the picture mirrored at its edge: for scenery
    Stretch,   ///< a column next to its edge drawn out: for bars that are plain at their ends
    MirrorAll, ///< mirrored above and below as well: for a backdrop of the whole screen
};

struct MarginSides {
    bool left = false;
    bool right = false;
    /// On a window taller than the design, by stretching the row next to that edge, unless mirrored all round.
    bool bottom = false;
    bool top = false;
    /// The left and right edges go out on a taller window as well, into the room that a machine shrunk to fit leaves.
    bool besideShrunk = false;
};

/// On a window wider than the design, carries the chosen edges of the picture out by the window's side margin, and on
/// a taller one its bottom and top edges, whatever picture it shows later; on any other window it does nothing.
void fillScreenMargins(Sprite& picture, MarginFill fill, MarginSides sides);

/// How far in from its bottom and top edges a picture shows art that may be mirrored, in its own units. A band that
/// `fillScreenMargins` would stretch from the edge's row shows that rim mirrored there instead, and mirrored again,
/// back and forth, as far as the band goes: no streaks, and nothing of what lies further in. Zero keeps the stretch.
struct MarginRims {
    double bottom = 0;
    double top = 0;
    /// Without a rim below, the band there shows the picture's top as well: its top rim back and forth, or without one
    /// its top row drawn out. For a stage picture that ends in open scenery at its top and in its bezel at its bottom,
    /// whose row would streak.
    bool topBelow = false;
    /// Likewise from the left and right edges, for a picture mirrored beside it: a margin wider than its rim there
    /// shows that rim back and forth, not what lies further in, such as a frame's clear window.
    double left = 0;
    double right = 0;
    /// For a side picture that ends at the reels while nothing covers their columns above and below the frame: past its
    /// inner edge it goes on across them this far, mirrored back and forth, but only outside its rows from `capBottom`
    /// up to `capTop`, where the frame and its window stand. Zero leaves the reels alone.
    double acrossLeft = 0;
    double acrossRight = 0;
    double capBottom = 0;
    double capTop = 0;
};

/// As `fillScreenMargins`, the bands above and below drawn from the picture's rims; any earlier filling is replaced.
void fillScreenMargins(Sprite& picture, MarginFill fill, MarginSides sides, MarginRims rims);

/// What the picture covers of the window, with what `fillScreenMargins` carries out of it.
Rect coveredWithMargins(const Node& picture);

}
