/*
 * Clips a child to a window and keeps it moving there and back until stop().
 */
#include "UI/common/Slider.h"

#include "engine/Actions.h"

namespace casino {

Slider::Slider(Owned<Node> child, double width, double speed, double offset)
    : ClipRect({0, 0, width, child->height()}), childWidth_(child->width()), speed_(speed), offset_(offset) {
    child->place({.anchor = anchors::bottomLeft, .position = {offset, 0}});
    child_ = addChild(std::move(child));
    roll();
}

void Slider::roll() {
    const double spare = area().width - childWidth_;
    // The time grows with the way: a child of 500 in a window of 200 with offset 20 goes from 20
    // to -320, and at speed 2 those 340 take 6.8 s, the way back 0.68 s.
    const double outward = speed_ * (std::abs(spare) + 2 * offset_) / 100;
    child_->stopAllActions();
    child_->run(act::forever(act::moveTo(outward, {spare - offset_, 0}), act::moveTo(outward / 10, {offset_, 0})));
}

void Slider::stop() {
    stopActionsInTree();
    child_->setPosition({});
}

}
