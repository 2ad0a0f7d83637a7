/*
 * Tells taps from drags on an area: the press point is kept in startPosition_, and the release
 * runs the callback if it lands on the area near that point.
 */
#include "UI/Events/ActBasePage.h"

#include "engine/Touch.h"

namespace casino {
namespace {

// Exclusive limit: a shift of (18, 24) measures exactly 30 and is no tap.
constexpr double kTapDistance = 30;

}

void ActBasePage::listenForTaps(Node& area, Callback<> onTap) {
    const Ref<Node> target = area;
    area.addTouchListener({.began = call([this, target](const Touch& touch) {
                               startPosition_.reset();
                               if (!touchEnabled_ || !target->hitTest(touch.location)) return false;
                               startPosition_ = touch.location;
                               beginEvent(true);
                               return true;
                           }),
                           .ended = call([this, target, onTap](const Touch& touch) {
                               const std::optional<Vec2> start = std::exchange(startPosition_, std::nullopt);
                               // Runs for a drag too, so each beginEvent(true) gets its closing
                               // call, and before onTap.
                               beginEvent(false);
                               // Only the two end points count: a finger that wanders off and
                               // returns still taps.
                               if (start && target->hitTest(touch.location) &&
                                   (touch.location - *start).length() < kTapDistance)
                                   onTap();
                           }),
                           .cancelled = call([this](const Touch&) {
                               startPosition_.reset();
                               beginEvent(false);
                           }),
                           .swallows = false,
                           .isButton = true});
}

}
