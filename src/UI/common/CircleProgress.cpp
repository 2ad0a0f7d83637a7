/*
 * Draws the ring and turns the end marker with it. Both setters go through setPercentFake(), which
 * keeps the two together; setPercent() also starts the creep.
 */
#include "UI/common/CircleProgress.h"

#include "engine/Actions.h"

#include <algorithm>

namespace casino {
namespace {

constexpr double kTwelveOClock = -90;
constexpr double kCreepStep = 0.05;
// One step at once and 18 by the timer: 19 * 0.05 = 0.95 percent in all.
constexpr int kCreepSteps = 19;
constexpr int kCreepTag = 1;

}

CircleProgress::CircleProgress(std::string_view ring, Owned<Node> startMarker, Owned<Node> endMarker) {
    ring_ = add<Progress>(ring);
    ring_->setPercent(1);
    addMarker(std::move(startMarker));
    endNode_ = addMarker(std::move(endMarker));
    endNode_->setRotation(kTwelveOClock);
}

void CircleProgress::setPercent(double percent) {
    // Without this, an earlier creep would go on and add its steps to the new one.
    stopActionsByTag(kCreepTag);
    setPercentFake(percent + kCreepStep);
    const auto creep = [this] { setPercentFake(getPercent() + kCreepStep); };
    run(act::repeat(act::sequence(act::delay(Clock::kFrameTime), call(creep)), kCreepSteps - 1), kCreepTag);
}

void CircleProgress::setPercentFake(double percent) {
    percent = std::min(percent, 100.0);
    ring_->setPercent(percent);
    // 25% gives a rotation of 0, which points right, and 50% gives 90, straight down.
    endNode_->setRotation(kTwelveOClock + percent * 360 / 100);
}

Ref<Node> CircleProgress::addMarker(Owned<Node> marker) {
    // An empty node stands in for a missing marker, so endNode_ can always be rotated.
    if (!marker) marker = create<Node>();
    marker->place({.anchor = anchors::left});
    return addChild(std::move(marker));
}

}
