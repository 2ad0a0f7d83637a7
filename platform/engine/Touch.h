#pragma once

#include "core/Callback.h"
#include "core/Geometry.h"
#include "core/Object.h"

#include <string_view>

namespace platform {

class Node;

/// The one finger or mouse press, in world coordinates.
struct Touch {
    Vec2 location;
    Vec2 previous;
    Vec2 start;
    /// A button drawn above this listener claimed the touch: one that acts on taps from its own handlers, as a
    /// scrolling row of cards does, leaves such a tap to that button.
    bool buttonAbove = false;

    Vec2 delta() const { return location - previous; }
};

/// A new touch is offered to listeners from the top of the drawing order down. A listener that claims it gets its
/// other phases. With no field set, a listener claims and swallows every touch: that makes its node modal.
struct TouchHandlers {
    /// Claims the touch by answering true; without it every offered touch is claimed.
    Callback<bool(const Touch&)> began = {};
    Callback<void(const Touch&)> moved = {};
    Callback<void(const Touch&)> ended = {};
    Callback<void(const Touch&)> cancelled = {};
    /// A claimed touch goes to nothing beneath.
    bool swallows = true;
    /// Be offered only touches that begin where the node's `hitTest` holds.
    bool insideOnly = false;
    /// Be offered only touches that begin where this holds. Unlike `began` it must change nothing, as tools ask it too.
    Callback<bool(Vec2)> covers = {};
    /// Be offered touches also while the node or an ancestor is hidden.
    bool whenHidden = false;
    /// Be offered touches that a descendant has swallowed, as a scrolling view must.
    bool watchesChildren = false;
    /// Acts on a tap. One touch reaches one button, the topmost that claims it: the buttons beneath are not offered
    /// it, even when that one lets it pass. Other listeners are offered it as before.
    bool isButton = false;
    bool enabled = true;
};

/// Lives until it is removed or its node goes.
class Listener : public Object {
public:
    explicit Listener(Node& node);

    /// Null once the node has gone.
    Node* node() const;
    void remove();

private:
    Ref<Node> node_;
};

/// Its handlers and flags may be changed at any time.
class TouchListener final : public Listener, public TouchHandlers {
public:
    TouchListener(Node& node, TouchHandlers handlers);

    /// Cancels the current touch for every other listener that has claimed it.
    void captureTouch();
};

/// `Back` is the Escape key on a computer.
enum class Key { Back, Enter, Backspace };

/// Every key listener in the scene, hidden or not, hears each released key, topmost first.
class KeyListener final : public Listener {
public:
    KeyListener(Node& node, Callback<void(Key)> handler);

    Callback<void(Key)> released;
    /// Keeps the keys from the listeners beneath.
    bool swallows = false;
};

/// What the node that has the keyboard is told; see `Input::attachKeyboard`.
struct TextHandlers {
    /// UTF-8.
    Callback<void(std::string_view)> inserted = {};
    Callback<> backspace = {};
    Callback<> enter = {};
    Callback<> detached = {};
};

}
