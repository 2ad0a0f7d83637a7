#pragma once

#include "core/Object.h"

#include <string_view>
#include <vector>

namespace platform {

class Node;
struct Animation;
struct LayoutData;

/// What one load may still build, nested files included, so that a file that includes itself comes to an end.
struct BuildBudget {
    int depth = 8;
    int nodes = 20000;
};

/// The nodes built from one layout or clip file, as its key frames address them. They stay addressed when they are
/// renamed or moved to another parent.
class Rig {
public:
    /// Builds the file's nodes under `root`. A missing or damaged file builds nothing.
    void load(Node& root, std::string_view file, BuildBudget& budget);

    /// Null when the file could not be loaded.
    const LayoutData* data() const { return data_.get(); }
    /// `animation` must be one of `data`'s.
    void pose(const Animation& animation, double frame) const;

private:
    Owned<LayoutData> data_;
    std::vector<Ref<Node>> nodes_;
};

}
