#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// An offer that is made by one party and shown by another. It calls `event` when it closes.
class SaleDialog : public LayoutNode {
public:
    using LayoutNode::LayoutNode;

    virtual void show() = 0;
};

}
