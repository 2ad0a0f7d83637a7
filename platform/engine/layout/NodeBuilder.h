#pragma once

#include "engine/layout/Rig.h"

namespace platform {

/// Makes `root` the file's root node and builds the others under it. Gives them all by `NodeSpec::index`.
std::vector<Ref<Node>> buildNodes(Node& root, const LayoutData& data, BuildBudget& budget);

}
