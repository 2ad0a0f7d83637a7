#pragma once

#include "engine/Touch.h"

#include <optional>
#include <vector>

namespace platform {

class Engine;

/// A node that a tap at `point` would reach.
struct TapTarget {
    Ref<Node> node;
    Vec2 point;
};

/// Hands touches, keys and text to the running scene, at once. The window and the tools both feed it.
class Input {
public:
    explicit Input(Engine& engine) : engine_(engine) {}

    /// Points are world coordinates. A press during a touch cancels that touch first.
    void press(Vec2 point);
    void move(Vec2 point);
    void release();
    void cancelTouch();
    bool isTouching() const { return touch_.has_value(); }
    /// Cancels the touch for all listeners but `keeper`.
    void captureTouch(const TouchListener& keeper);

    /// A key pressed and released.
    void key(Key key);
    void type(std::string_view text);

    /// Sends typing to `node` until it leaves the scene, another node takes the keyboard or it is detached.
    void attachKeyboard(Node& node, TextHandlers handlers);
    void detachKeyboard();
    /// Null when no node has the keyboard.
    Node* keyboardOwner() const;

    /// The nodes that a tap at `point` would reach, topmost first. No handler is run for this, so a listener that
    /// decides in `began` alone is taken to claim what lies in its node's box.
    std::vector<Ref<Node>> nodesAt(Vec2 point) const;
    /// The nodes that react to a tap and that one would reach now, topmost first.
    std::vector<TapTarget> tapTargets() const;
    /// Whether `node` is among them, found without working out the others.
    bool isTapTarget(const Node& node) const;

private:
    using Listeners = std::vector<Ref<TouchListener>>;

    /// Of the running scene, topmost first.
    template <class T>
    std::vector<Ref<T>> listeners() const;
    void finishTouch(bool completed);
    /// The touch as `listener` hears it.
    Touch touchFor(const Ref<TouchListener>& listener) const;
    /// Where a tap would reach the listener at `each`, if anywhere on the screen.
    std::optional<Vec2> tapPoint(const Listeners& all, Listeners::const_iterator each) const;

    Engine& engine_;
    std::optional<Touch> touch_;
    Listeners claimers_;
    /// Those of the claimers that a button above them claimed first.
    Listeners underButton_;
    Ref<Node> keyboardOwner_;
    TextHandlers textHandlers_;
};

}
