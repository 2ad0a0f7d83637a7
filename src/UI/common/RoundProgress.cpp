/*
 * Lays a start cap, a progress bar and an end cap along one axis, then animates the fill and the
 * end cap over the same duration so that they stay together.
 */
#include "UI/common/RoundProgress.h"

#include "engine/Actions.h"

#include <cmath>

namespace casino {

CappedProgress::CappedProgress(Vec2 direction, Owned<Progress> bar, Owned<Node> startCap, Owned<Node> endCap)
    : progress(bar), direction_(direction) {
    startLength_ = lengthOf(addPiece(std::move(startCap), 0)->size());
    // Measured before the bar is moved into the tree; the unit direction picks out width or
    // height.
    barLength_ = lengthOf({bar->width() * bar->scaleX(), bar->height() * bar->scaleY()});
    addPiece(std::move(bar), startLength_);
    endCap_ = addPiece(std::move(endCap), startLength_ + barLength_ * getPercent() / 100);

    const double length = startLength_ + barLength_ + lengthOf(endCap_->size());
    setSize(direction.x > 0 ? Size{length, progress->height()} : Size{progress->width(), length});
}

void CappedProgress::moveTo(double percent, double duration) {
    // 250 becomes 50 and 200 becomes 0, while exactly 100 stays a full bar.
    if (percent > 100) percent = std::fmod(percent, 100);
    progress->stopAllActions();
    endCap_->stopAllActions();
    progress->run(act::progressTo(duration, percent));
    endCap_->run(act::moveTo(duration, direction_ * (startLength_ + barLength_ * percent / 100)));
}

Ref<Node> CappedProgress::addPiece(Owned<Node> piece, double offset) {
    // An empty node stands in for a missing cap, so `endCap_` can be moved without a check.
    if (!piece) piece = create<Node>();
    piece->place({.anchor = anchors::bottomLeft, .position = direction_ * offset});
    return addChild(std::move(piece));
}

}
