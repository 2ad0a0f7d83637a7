#pragma once

#include "core/Geometry.h"

#include <optional>

namespace platform {

class Node;

/// What a node's running actions leave of it once they have all ended: where it comes to rest.
struct NodeRest {
    Vec2 position;
    Vec2 scale{1, 1};
    double rotation = 0;
    int opacity = 0;
    bool visible = true;
    /// An action of its own takes the node out of the tree.
    bool removed = false;
};

/// The node's rest, as its actions would leave it; its state now when none runs. Nothing while one of them runs
/// without end, as a loop does. Looking ahead makes no call, shows no frame and changes nothing of the node or the
/// scene; a tween that only calls back is passed over.
std::optional<NodeRest> restOf(const Node& node);

}
