#pragma once

#include "UI/common/LayoutNode.h"

namespace platform {
class PageView;
}

namespace casino {

/// A banner of a carousel. It reacts to taps only while its page is the current one.
class CarouselPage : public LayoutNode {
public:
    using LayoutNode::LayoutNode;

    virtual void setPageTouchEnabled(bool enabled) { pageTouchEnabled = enabled; }

protected:
    void addLayoutNodeEventListener() override {}

    bool pageTouchEnabled = false;
};

namespace quorUI {

/// Adds the banner carousel of the lobby's second page: a page for each of the first five flags that is set, made by
/// `makePage` from the flag's index. It turns by itself every five seconds.
Ref<PageView> initLobbySecPage(NodeArg parent, const List<bool>& pageFlags,
                               const Callback<Owned<CarouselPage>(int index)>& makePage);

}

}
