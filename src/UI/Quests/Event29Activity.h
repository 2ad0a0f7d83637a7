/*
 * Declares a carousel page whose taps reach the quest control only while touchEnable is set, which
 * resetActivityNotify refreshes from the user status.
 */
#pragma once

#include "Controllers/Quests/EventControl29.h"
#include "UI/Events/ActBasePage.h"

#include <optional>

namespace casino {

/// The quest's pages of the lobby's carousel.
class Event29Activity final : public ActBasePage {
public:
    Event29Activity(std::string_view layout, EventControl29& ctl);

    void initEvent();
    void resetActivityNotify();

    bool touchEnable = false;
    Ref<Node> activityNotify;

private:
    void loadControls() override;

    EventControl29& ctl;
    // Holds a value only between a touch's start on the page and its end.
    std::optional<Vec2> startPosition;
};

}
