/*
 * Moves a content node by drag, glide or coast. A press stops what is moving, its movement goes to
 * `drag`, and its end goes to `onRelease`, which a subclass may replace. While stepping is on,
 * `onStep` measures the drag's speed, or else advances a glide, or else coasts; `stopMoving` ends
 * both motions and the stepping. These paths set the position through `moveContent`, which tells
 * the subclass first and the scroll handler after it.
 */
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

/// A finger that has moved less than this is still tapping.
constexpr double kDragThreshold = 8;
/// Past an end the content follows the finger by this share.
constexpr double kOverscrollShare = 0.5;
constexpr double kSpringBackSeconds = 0.3;
/// How much the latest frame counts in the speed of a drag.
constexpr double kVelocitySmoothing = 0.4;
/// Rates of decay per second, within the ends and past them.
constexpr double kFriction = 3;
constexpr double kOverscrollFriction = 30;
constexpr double kMaxSpeed = 3000;
constexpr double kRestingSpeed = 15;

}

ScrollView::ScrollView(Size size, ScrollDirection direction) : content_(add<Node>()), direction_(direction) {
    content_->setCascadeOpacity(true);
    content_->setCascadeColor(true);
    setSize(size);
    setClipping(true);
    watchChildren();
    setTouchEnabled(true);
}

void ScrollView::setContentSize(Size size) {
    wantedContentSize_ = size;
    fitContent();
}

void ScrollView::onResize() {
    fitContent();
}

// Keeps the distance scrolled down from the top, which must be measured with the old content and
// view heights, before `setSize`. With a view of 100, a content of 300 and an offset of -150, that
// distance is 50; if the content grows to 500, `minOffset().y` becomes -400 and the offset -350.
void ScrollView::fitContent() {
    const double scrolledDown = offset().y + content_->height() - fittedHeight_;
    fittedHeight_ = height();
    content_->setSize({std::max(wantedContentSize_.width, width()), std::max(wantedContentSize_.height, height())});
    const Vec2 kept = clamped({offset().x, minOffset().y + scrolledDown});
    // A drag under way adds its distance to this start, so the start shifts too; otherwise the
    // next movement would undo the correction.
    offsetAtPress_ += kept - offset();
    if (glide_) glide_->to = clamped(glide_->to);
    moveContent(kept);
}

void ScrollView::setBounce(bool bounce) {
    // The limit serves as the margin in `clamped`: infinity lets a pull go any distance, 0 holds
    // the content at its ends.
    bounceLimit_ = bounce ? std::numeric_limits<double>::infinity() : 0;
}

Vec2 ScrollView::minOffset() const {
    return {std::min(0.0, width() - content_->width()), std::min(0.0, height() - content_->height())};
}

void ScrollView::setOffset(Vec2 offset) {
    stopMoving();
    moveContent(offset);
}

void ScrollView::scrollTo(Vec2 target, double seconds, bool eased) {
    // Handling zero seconds here also keeps `stepGlide` from dividing by zero.
    if (seconds <= 0) return setOffset(clamped(target));
    stopMoving();
    glide_ = Glide{offset(), clamped(target), seconds, eased ? ease::powerOut(3) : ease::linear};
    setStepping(true);
}

void ScrollView::scrollToPercent(double percent, double seconds, bool eased) {
    // The vertical axis is reversed, since its top is the minimum: with `minOffset().y` at -400,
    // 25 percent gives -300.
    const Vec2 target{minOffset().x * percent / 100, minOffset().y * (1 - percent / 100)};
    // The axis that does not scroll keeps its present offset.
    scrollTo(offset() + alongDirection(target - offset()), seconds, eased);
}

NodeInfo ScrollView::describe() const {
    return {.kind = "scrollView"};
}

Vec2 ScrollView::alongDirection(Vec2 movement) const {
    return {direction_ == ScrollDirection::Vertical ? 0 : movement.x,
            direction_ == ScrollDirection::Horizontal ? 0 : movement.y};
}

Vec2 ScrollView::clamped(Vec2 offset, double margin) const {
    return {std::clamp(offset.x, minOffset().x - margin, margin), std::clamp(offset.y, minOffset().y - margin, margin)};
}

// Both points are converted to the view's space before they are subtracted, so the distance is in
// the same units as the offset.
Vec2 ScrollView::dragDistance() const {
    return alongDirection(toLocal(touch().location) - toLocal(touch().start));
}

std::vector<Ref<Control>> ScrollView::pressedInside() const {
    std::vector<Ref<Control>> pressed;
    content_->walk([&](Node& node) {
        if (auto* control = dynamic_cast<Control*>(&node); control && control->isPressed())
            pressed.emplace_back(control);
    });
    return pressed;
}

// One pressed control inside that keeps its touches, such as a `SliderBar`, is enough to refuse
// the press. With none pressed, the view accepts.
bool ScrollView::acceptsPress() {
    return std::ranges::all_of(pressedInside(), [](const auto& inner) { return inner->passesTouchesToParent(); });
}

void ScrollView::onPress(TouchPhase phase) {
    if (phase == TouchPhase::Began) {
        stopMoving();
        offsetAtPress_ = offsetAtLastStep_ = offset();
    } else if (phase == TouchPhase::Moved) {
        drag();
    } else {
        // `dragging_` is cleared before `onRelease` runs. A press that never became a drag reports
        // a zero distance, and a cancelled press takes this path too.
        onRelease(std::exchange(dragging_, false) ? dragDistance() : Vec2());
    }
}

void ScrollView::drag() {
    if (!dragging_) {
        if (dragDistance().length() < kDragThreshold) return;
        dragging_ = true;
        for (const auto& inner : pressedInside())
            if (inner) inner->cancelPress();
    }
    // A glide that was started during the press would otherwise resume at the release.
    glide_.reset();
    setStepping(true);
    const Vec2 wanted = offsetAtPress_ + dragDistance();
    const Vec2 inside = clamped(wanted);
    // Only the part beyond an end is halved: if the end is at 0 and the finger asks for 40, the
    // content goes to 20, or stays at 0 when the bounce limit is 0.
    moveContent(clamped(inside + (wanted - inside) * kOverscrollShare, bounceLimit_));
}

void ScrollView::onRelease(Vec2) {
    if (glide_) return;
    if (const double speed = velocity_.length(); speed > kMaxSpeed) velocity_ = velocity_ * (kMaxSpeed / speed);
    // This is needed even without a drag: a press may have halted the content past an end, and
    // `stepCoast` then springs it back.
    setStepping(true);
}

void ScrollView::onStep(double dt) {
    if (dragging_) {
        const Vec2 latest = (offset() - std::exchange(offsetAtLastStep_, offset())) / dt;
        // From rest, frames at a speed of 1000 give 400, then 640. A finger that pauses before it
        // lifts lets the speed fade in the same way.
        velocity_ += (latest - velocity_) * kVelocitySmoothing;
    } else if (glide_) {
        stepGlide(dt);
    } else {
        stepCoast(dt);
    }
}

void ScrollView::stepGlide(double dt) {
    glide_->elapsed += dt;
    const Glide glide = *glide_;
    if (glide.elapsed >= glide.seconds) return setOffset(glide.to);
    moveContent(glide.from + (glide.to - glide.from) * glide.easing(glide.elapsed / glide.seconds));
}

void ScrollView::stepCoast(double dt) {
    const bool pastEnd = offset() != clamped(offset());
    // The exponential makes the slowing independent of the frame rate: two half steps slow as much
    // as one whole step.
    velocity_ = velocity_ * std::exp(-(pastEnd ? kOverscrollFriction : kFriction) * dt);
    const Vec2 next = clamped(offset() + velocity_ * dt, bounceLimit_);
    // An unchanged `next` means that the bounce limit holds the content. At rest, `scrollTo`
    // either glides back to the nearest end or, with zero seconds, switches the stepping off.
    if (velocity_.length() >= kRestingSpeed && next != offset())
        moveContent(next);
    else
        scrollTo(offset(), pastEnd ? kSpringBackSeconds : 0);
}

void ScrollView::stopMoving() {
    glide_.reset();
    velocity_ = {};
    setStepping(false);
}

// The subclass hears of unchanged offsets as well, because `fitContent` may have altered the
// sizes; `TableView` relies on this to show its rows after a reload. The scroll handler hears real
// changes only.
void ScrollView::moveContent(Vec2 to) {
    const bool moved = to != offset();
    content_->setPosition(to);
    onOffsetChanged();
    if (moved) scrolled_();
}

}
