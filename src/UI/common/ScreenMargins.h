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

/// What the picture covers of the window, with what `fillScreenMargins` carries out of it.
Rect coveredWithMargins(const Node& picture);

}
