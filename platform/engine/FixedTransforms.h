#pragma once

#include "engine/Transform.h"

#include <cstddef>
#include <memory_resource>
#include <optional>
#include <unordered_map>

namespace platform {

class Node;

/// While one lasts on a thread, nodes take their places there as fixed: each node's world transform, and its inverse,
/// is worked out once and then remembered. For searches that ask the same nodes again and again and change nothing,
/// such as one for the points that a tap would reach.
class FixedTransforms {
public:
    FixedTransforms();
    FixedTransforms(const FixedTransforms&) = delete;
    FixedTransforms& operator=(const FixedTransforms&) = delete;
    ~FixedTransforms();

    static FixedTransforms* current() { return current_; }

    const Transform* world(const Node* node) const;
    const Transform& keepWorld(const Node* node, const Transform& world) { return world_[node] = world; }
    const std::optional<Transform>* inverse(const Node* node) const;
    const std::optional<Transform>& keepInverse(const Node* node, const std::optional<Transform>& inverse) {
        return inverse_[node] = inverse;
    }

private:
    static thread_local FixedTransforms* current_;

    /// A search remembers thousands of nodes and forgets them all at once: its entries come from blocks of growing
    /// size rather than one allocation each.
    static constexpr std::size_t kFirstBlock = 16 * 1024;
    std::pmr::monotonic_buffer_resource room_{kFirstBlock};
    std::pmr::unordered_map<const Node*, Transform> world_{&room_};
    std::pmr::unordered_map<const Node*, std::optional<Transform>> inverse_{&room_};
    FixedTransforms* outer_;
};

}
