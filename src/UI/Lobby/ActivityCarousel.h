#pragma once

#include "UI/Events/ActBasePage.h"

namespace platform {
class PageView;
}

namespace casino {

/// The activity centre in the first column of the lobby: pages that advance by themselves, and a dot for each.
class ActivityCarousel final : public Node {
public:
    explicit ActivityCarousel(const List<Owned<ActBasePage>>& views);

private:
    void onEnter() override { setPaused(false); }
    void onExit() override { setPaused(true); }
    void addDots(Node& frame);
    void setPaused(bool paused);
    void advance();
    void activityCenterDisplayNode();
    void setCurActPageTouchEnabled();

    Ref<PageView> activityPage_;
    List<Ref<ActBasePage>> actPageNode_;
    List<Ref<Node>> litDots_;
};

}
