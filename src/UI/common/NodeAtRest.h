#pragma once

#include "Prelude.h"
#include "engine/Node.h"
#include "engine/Rest.h"

#include <optional>

namespace casino {

/// While it lives, a node that its actions move, scale, turn or fade stands as they leave it once they end, as a
/// picture that pops in stands at its full size; then it goes on from where it was.
class NodeAtRest {
public:
    NodeAtRest(Node& node, const std::optional<NodeRest>& rest);
    NodeAtRest(const NodeAtRest&) = delete;
    NodeAtRest& operator=(const NodeAtRest&) = delete;
    ~NodeAtRest();

private:
    Node& node_;
    NodeRest was_;
};

}
