/*
 * Connects touches and the back key to callbacks, and tests whether a point lies on a node.
 * Standard buttons go through ButtonPress, which adds sound and shrinking; the lighter widget
 * handlers share addPassingHandler and let the touch through; plain nodes get a listener from
 * addClickEvent that does its own hit test. Handlers are bound with the node's or widget's own
 * call, which ties them to its life. The back key's last handled time is shared by its listeners.
 */
#include "Utils/Touch.h"

#include "Controllers/Controller.h"
#include "Utils/Sound.h"
#include "engine/Actions.h"
#include "engine/widgets/Button.h"

#include <algorithm>

namespace casino {
namespace {

constexpr double kPressedScale = 0.95;
constexpr double kPressTime = 0.05;
constexpr int kMostMovesOfAClick = 5;

/// Shared by all screens, which is what keeps one press from reaching two of them.
struct BackKey : Singleton<BackKey> {
    double lastHandled = 0;
};

/// The touch handler of a standard button.
class ButtonPress {
public:
    ButtonPress(Ref<Control> button, Callback<> onClick, ButtonOptions options)
        : button_(std::move(button)), onClick_(std::move(onClick)), options_(std::move(options)) {}

    void operator()(TouchPhase phase) {
        switch (phase) {
        case TouchPhase::Began: return pressDown(true);
        case TouchPhase::Cancelled: return pressUp();
        case TouchPhase::Moved:
            // The feedback follows the finger off the button and back on, and changes only when
            // the highlight differs from isDown_. Coming back on makes no second sound.
            if (button_->isHighlighted() != isDown_) isDown_ ? pressUp() : pressDown(false);
            return;
        case TouchPhase::Ended:
            if (!button_->isVisible()) return;
            onClick_();
            // The click may have removed the button, so the reference is tested again before the
            // feedback is undone.
            if (button_) pressUp();
        }
    }

private:
    struct RestingScale {
        Ref<Node> child;
        Vec2 scale;
    };

    // Both callbacks are needed: with just one of them set, the standard feedback is used for both
    // directions.
    bool hasOwnFeedback() const { return options_.down && options_.up; }

    void pressDown(bool withSound) {
        isDown_ = true;
        // A custom down replaces the click sound as well, and is told through withSound whether
        // one is due.
        if (hasOwnFeedback()) return options_.down(*button_, withSound);
        if (withSound) options_.click_music ? options_.click_music() : quor::playClickSound();
        scaleChildren(kPressedScale);
    }

    void pressUp() {
        isDown_ = false;
        hasOwnFeedback() ? options_.up(*button_) : scaleChildren(1);
    }

    void scaleChildren(double factor) {
        if (!options_.shrinks) return;
        for (const Ref<Node>& child : button_->children()) {
            // The factor applies to the child's resting scale, not to its present one: a child at
            // 0.8 shrinks to 0.76 and returns to exactly 0.8.
            const Vec2 scale = restingScaleOf(child) * factor;
            // Ends a scaling that is still under way, so that two do not pull at the same child.
            // Other actions running on the child stop too.
            child->stopAllActions();
            child->run(act::scaleTo(kPressTime, scale.x, scale.y));
        }
    }

    /// Taken at the child's first press only: a later one may come while it is still springing back.
    Vec2 restingScaleOf(const Ref<Node>& child) {
        for (const RestingScale& known : restingScales_)
            if (known.child == child) return known.scale;
        return restingScales_.emplace_back(RestingScale{child, {child->scaleX(), child->scaleY()}}).scale;
    }

    Ref<Control> button_;
    Callback<> onClick_;
    ButtonOptions options_;
    std::vector<RestingScale> restingScales_;
    bool isDown_ = false;
};

/// `accepts` sees every phase, and may veto the click at the end.
template <class F>
void addPassingHandler(Ref<Control> widget, Callback<> onClick, F accepts) {
    // The touch also reaches what lies beneath the widget.
    widget->setSwallowsTouches(false);
    widget->onTouch(widget->call([=](TouchPhase phase) mutable {
        // accepts must stand first: it counts moves or zooms in every phase, and a test before it
        // would keep some phases from it.
        if (accepts(phase) && phase == TouchPhase::Ended && widget->isVisible()) onClick();
    }));
}

}

bool quor::containsPoint(WorldPoint point, NodeArg node) {
    return containsPointWithScale(point, node, {0, 0, 1, 1});
}

// Leaves the node's scale out: a node 100 wide at scale 0.5 is tested against 0 to 100 here, but
// against 0 to 50 in containsPoint.
bool quor::containsPointByRepair(WorldPoint point, NodeArg node) {
    return Rect{0, 0, node->width(), node->height()}.contains(node->toLocal(point.at));
}

bool quor::containsPointWithScale(WorldPoint point, NodeArg node, const HitArea& area) {
    const double width = node->width() * node->scaleX();
    const double height = node->height() * node->scaleY();
    // The area holds fractions of the scaled size. For a node of 100 x 40 at scale 1, -0.5 to 0.5
    // on both axes gives -50 to 50 across and -20 to 20 up.
    const Rect box{width * area.left, height * area.bottom, width * (area.right - area.left),
                   height * (area.top - area.bottom)};
    return box.contains(node->toLocal(point.at));
}

bool quor::containsPointWithAncor(WorldPoint point, NodeArg node) {
    return containsPointWithScale(point, node, {-0.5, -0.5, 0.5, 0.5});
}

Ref<TouchListener> quor::addEventToNode(Ref<Node> node, TouchHandlers handlers) {
    // The result is empty when there is no node or no handler, so a caller that keeps the listener
    // must allow for that.
    if (!node || !(handlers.began || handlers.moved || handlers.ended || handlers.cancelled)) return {};
    // Overrides whatever the caller put in swallows.
    handlers.swallows = true;
    return node->addTouchListener(std::move(handlers));
}

Ref<TouchListener> quor::addClickEvent(NodeArg target, Callback<> onClick, ClickOptions options) {
    const Ref<Node> node = *target;
    // One that hears every touch watches for those that miss it, and is no button.
    Ref<TouchListener> listener =
        node->addTouchListener({.swallows = !options.passThrough, .isButton = !options.onMiss});
    if (!options.onMiss) listener->covers = node->call([node](Vec2 point) { return containsPoint(point, node); });

    const auto onEnded = [=](bool beganInside) {
        return node->call([=](const Touch& touch) {
            // Runs before the click, which may remove the node. The end of the touch is therefore
            // tested on the node as up leaves it.
            options.up(*node);
            // A click needs both ends of the touch on the node. One that begins outside and is
            // lifted inside, or the reverse, goes to the other branch.
            beganInside&& containsPoint(touch, node) ? onClick() : options.onMiss();
        });
    };
    // Where the touch began is decided at once, since the feedback may change the node's size.
    listener->began = node->call([=](const Touch& touch) {
        const bool inside = containsPoint(touch, node);
        // Replaced at each touch, so that the end handler carries the answer for the touch that
        // has just begun.
        listener->ended = onEnded(inside);
        if (inside) options.down(*node);
        // A touch outside is accepted too, since its end is what calls onMiss.
        return true;
    });
    listener->ended = onEnded(false);
    listener->cancelled = node->call([node, up = options.up] { up(*node); });
    return listener;
}

void quor::removeClickEvent(NodeArg node) {
    // Takes away the node's other listeners as well, not just the one from addClickEvent.
    node->removeAllListeners();
}

void quor::addBtnClickEvent(Ref<Control> button, Callback<> onClick, ButtonOptions options) {
    if (options.passThrough) button->setSwallowsTouches(false);
    // The button's own zoom is given as a difference, -0.05, to match the 0.95 that ButtonPress
    // applies to the children.
    if (const auto zooming = button.as<Button>(); zooming && options.shrinks) zooming->setPressZoom(kPressedScale - 1);
    button->onTouch(button->call(ButtonPress(button, std::move(onClick), std::move(options))));
}

void quor::addBtnEvent(Ref<Control> widget, Callback<> onClick) {
    addPassingHandler(widget, std::move(onClick), [](TouchPhase) { return true; });
}

void quor::addBtnEventBlockMoved(Ref<Control> widget, Callback<> onClick) {
    // The count lives in the handler and starts again with each touch. Five moves still make a
    // click; a sixth rules it out until the next touch begins.
    addPassingHandler(widget, std::move(onClick), [moves = 0](TouchPhase phase) mutable {
        if (phase == TouchPhase::Began) moves = 0;
        if (phase == TouchPhase::Moved) ++moves;
        return moves <= kMostMovesOfAClick;
    });
}

void quor::addBtnEventScale(Ref<Control> widget, Callback<> onClick) {
    addPassingHandler(widget, std::move(onClick), [widget](TouchPhase phase) {
        zoomOnTouch(widget, phase, kPressedScale - 1);
        return true;
    });
}

void quor::zoomOnTouch(NodeArg widget, TouchPhase phase, double delta) {
    // Moves leave the scale as it is, and both an end and a cancel set it to 1, so the widget's
    // resting scale has to be 1.
    if (phase != TouchPhase::Moved) widget->setScale(phase == TouchPhase::Began ? 1 + delta : 1);
}

Ref<KeyListener> quor::addKeyboardEvent(NodeArg node, Callback<> handler, BackKeyOptions options) {
    // Created empty first, because the handler below needs the listener itself in order to remove
    // it.
    Ref<KeyListener> listener = node->addKeyListener({});
    listener->released = node->call([=](Key key) {
        double& lastHandled = BackKey::getInstance().lastHandled;
        const double now = Runtime::current().clock().elapsed();
        // The comparison includes equality, so a second listener that reads the same clock value
        // ignores the press even with an interval of 0.
        if (key != Key::Back || now - lastHandled <= options.interval) return;
        // Noted before the handler is tested, so a screen without a handler still uses up the
        // press and keeps it from other listeners.
        lastHandled = now;
        if (!handler) return;
        // Removed first, so the listener is already off whatever the handler does to the screen.
        if (options.once) listener->remove();
        handler();
    });
    return listener;
}

void quor::removeKeyboardEvent(Ref<KeyListener> listener) {
    if (listener) listener->remove();
}

}
