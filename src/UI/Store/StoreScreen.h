#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// What the three generations of the coin store offer to whoever opens one.
class StoreScreen : public LayoutNode {
public:
    static constexpr int kSlots = 6;
    static constexpr int kZ = 2;

    using LayoutNode::LayoutNode;

    /// `onClose` is called as the store starts to close.
    virtual void show(Callback<> onClose = {}) = 0;

    /// Allows an interstitial on closing.
    bool fromHeader = false;
};

}
