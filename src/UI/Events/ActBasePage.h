#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// One page of the lobby's activity carousel.
///
/// A page lets swipes through to the carousel. A touch that begins on it while it is the page on show pauses the
/// carousel's turning and its end lets it go on; one that ends on the page less than 30 px from where it began is a
/// tap.
class ActBasePage : public LayoutNode {
public:
    using LayoutNode::LayoutNode;

    /// The page calls `pause` with true to hold the carousel, and with false to let it go on.
    void setSomeEvent(Callback<void(bool paused)> pause) { beginEvent = std::move(pause); }
    void setPageTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    void addLayoutNodeEventListener() override {}
    std::string_view getActType() const { return "ACTIVITY"; }

protected:
    /// Keeps the contract above for touches on `area`, and runs `onTap` for a tap.
    void listenForTaps(Node& area, Callback<> onTap);

    Callback<void(bool)> beginEvent;
    bool touchEnabled_ = false;

private:
    std::optional<Vec2> startPosition_;
};

}
