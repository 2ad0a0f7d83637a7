#pragma once

#include "engine/Node.h"

namespace platform {

/// A press that is released outside its control ends with `Cancelled`.
enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// The base of the widgets: a node that follows a press on its box. Opacity and colour cascade.
class Control : public Node {
public:
    /// There is one handler: each of these two replaces the earlier one. It may also take no argument.
    void onTouch(Callback<void(TouchPhase)> handler);
    /// Hears `Ended` only.
    void onClick(Callback<> handler);

    /// A press that is under way goes on, but is cancelled if touch is still off at its release.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    /// The look alone: a control that is not bright still answers touches.
    void setBright(bool bright) { bright_ = bright; }
    bool isBright() const { return bright_; }
    /// Sets both of the above.
    void setEnabled(bool enabled);

    /// On at first: a press goes to nothing beneath.
    void setSwallowsTouches(bool swallows);
    /// On at first: a control with a handler is a button, and a touch reaches only the topmost button that takes it.
    /// One that follows its children's presses is none. Off: the control neither keeps touches from the buttons
    /// beneath nor loses them to one above, as a panel must that waits for the tap on the button that it points at.
    void setActsAsButton(bool acts);
    /// On at first: a drag that starts here also moves the scrolling views that this control lies in.
    void setPassesTouchesToParent(bool passes) { passesTouchesToParent_ = passes; }
    bool passesTouchesToParent() const { return passesTouchesToParent_; }

    bool isPressed() const { return pressed_; }
    /// Pressed, with the touch over it.
    bool isHighlighted() const { return highlighted_; }
    /// The current or the latest press.
    const Touch& touch() const { return touch_; }
    void cancelPress();

protected:
    Control();

    /// The widget's own reaction, which comes before the handler's.
    virtual void onPress(TouchPhase) {}
    virtual bool acceptsPress() { return true; }
    /// Lets the control follow presses that its descendants swallow.
    void watchChildren() { watchesChildren_ = true; }

private:
    bool covers(Vec2 world) const;
    bool began(const Touch& touch);
    void moved(const Touch& touch);
    void ended(const Touch& touch);
    void finishPress(TouchPhase phase);
    bool isButton() const;
    void notify(TouchPhase phase);

    Callback<void(TouchPhase)> handler_;
    Ref<TouchListener> listener_;
    Touch touch_;
    bool touchEnabled_ = false;
    bool bright_ = true;
    bool swallows_ = true;
    bool actsAsButton_ = true;
    bool passesTouchesToParent_ = true;
    bool watchesChildren_ = false;
    bool pressed_ = false;
    bool highlighted_ = false;
};

}
