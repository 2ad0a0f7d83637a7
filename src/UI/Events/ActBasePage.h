#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// One page of the lobby's activity carousel.
// TODO(activities): no page is built yet.
class ActBasePage : public LayoutNode {
public:
    using LayoutNode::LayoutNode;

    /// The page calls `pause` with true to hold the carousel, and with false to let it go on.
    void setSomeEvent(Callback<void(bool paused)> pause) { pause_ = std::move(pause); }
    void setPageTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    void addLayoutNodeEventListener() override {}

protected:
    Callback<void(bool)> pause_;
    bool touchEnabled_ = false;
};

}
