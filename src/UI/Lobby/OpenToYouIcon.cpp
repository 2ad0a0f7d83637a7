/*
 * Rewrites its label every half second with the time left and, once none is left, fades out and
 * removes itself.
 */
#include "UI/Lobby/OpenToYouIcon.h"

#include "UI/Screen.h"

namespace casino {
namespace {

constexpr std::string_view kLayout = "opentoyou/icon/icon";

}

OpenToYouIcon::OpenToYouIcon(double endTime, Callback<> onTimeUp)
    : LayoutNode(kLayout), endTime_(endTime), onTimeUp_(std::move(onTimeUp)) {}

bool OpenToYouIcon::canShow() {
    return hasLayout(kLayout);
}

void OpenToYouIcon::loadControls() {
    node->setPosition({});
    refreshTimer();
}

void OpenToYouIcon::refreshTimer() {
    const double left = endTime_ - preciseTime();
    setText("timer/timeLabel", quor::parseTime(static_cast<std::int64_t>(std::max(left, 0.0))));
    // Returning before the next timer is set ends the chain, so the callback runs once, as the
    // fade begins and not after it.
    if (left <= 0) return stopTimer();
    after(0.5, [this] { refreshTimer(); });
}

void OpenToYouIcon::stopTimer() {
    quor::setEnableRecursiveCascading(*this, true);
    run(act::sequence(act::fadeOut(1), act::removeSelf()));
    onTimeUp_();
}

}
