/*
 * Turns the touches of one listener into presses: Began, any number of Moved, then either Ended or
 * Cancelled. Every phase goes through `notify`, first to the subclass and then to the handler. The
 * pressed flag marks a press under way, while the highlighted flag tells whether the touch is
 * still over the control.
 */
#include "engine/widgets/Control.h"

#include "engine/Engine.h"

namespace platform {

Control::Control() {
    setAnchor(anchors::center);
    setCascadeOpacity(true);
    setCascadeColor(true);
}

void Control::onTouch(Callback<void(TouchPhase)> handler) {
    handler_ = std::move(handler);
    if (listener_) listener_->isButton = isButton();
}

void Control::onClick(Callback<> handler) {
    // Shares the single handler slot with `onTouch`, so whichever is set last replaces the other.
    onTouch(call([handler](TouchPhase phase) {
        if (phase == TouchPhase::Ended) handler();
    }));
}

void Control::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    // The listener is added once and kept. Disabling only clears the flag, which `covers` below
    // reads for each touch.
    if (!enabled || listener_) return;
    listener_ = addTouchListener({.began = call([this](const Touch& touch) { return began(touch); }),
                                  .moved = call([this](const Touch& touch) { moved(touch); }),
                                  .ended = call([this](const Touch& touch) { ended(touch); }),
                                  .cancelled = call([this] { cancelPress(); }),
                                  .swallows = swallows_,
                                  .covers = call([this](Vec2 world) { return touchEnabled_ && covers(world); }),
                                  .watchesChildren = watchesChildren_,
                                  .isButton = isButton()});
}

void Control::setEnabled(bool enabled) {
    setTouchEnabled(enabled);
    setBright(enabled);
}

void Control::setSwallowsTouches(bool swallows) {
    swallows_ = swallows;
    if (listener_) listener_->swallows = swallows;
}

void Control::setActsAsButton(bool acts) {
    actsAsButton_ = acts;
    if (listener_) listener_->isButton = isButton();
}

bool Control::isButton() const {
    return actsAsButton_ && !watchesChildren_ && handler_;
}

void Control::cancelPress() {
    if (pressed_) finishPress(TouchPhase::Cancelled);
}

bool Control::covers(Vec2 world) const {
    return hitTest(world) && !isClippedAt(world);
}

bool Control::began(const Touch& touch) {
    if (!acceptsPress()) return false;
    touch_ = touch;
    pressed_ = highlighted_ = true;
    notify(TouchPhase::Began);
    return true;
}

void Control::moved(const Touch& touch) {
    if (!pressed_) return;
    touch_ = touch;
    // Sliding off drops the highlight but not the press, so sliding back restores it.
    highlighted_ = covers(touch.location);
    notify(TouchPhase::Moved);
}

void Control::ended(const Touch& touch) {
    if (!pressed_) return;
    touch_ = touch;
    // Lifting outside the control, or after it was disabled during the press, cancels instead of
    // clicking.
    finishPress(highlighted_ && touchEnabled_ ? TouchPhase::Ended : TouchPhase::Cancelled);
}

void Control::finishPress(TouchPhase phase) {
    // Cleared first, so a handler that calls `cancelPress` does not end the same press twice.
    pressed_ = highlighted_ = false;
    notify(phase);
}

void Control::notify(TouchPhase phase) {
    onPress(phase);
    handler_(phase);
}

}
