#pragma once

#include "Prelude.h"
#include "engine/widgets/Control.h"

namespace casino {

/// A touch or a plain point, in the world.
struct WorldPoint {
    WorldPoint(Vec2 point) : at(point) {}
    WorldPoint(const Touch& touch) : at(touch.location) {}

    Vec2 at;
};

/// A part of a node's box, in fractions of its width and height.
struct HitArea {
    double left = 0.1;
    double bottom = 0.25;
    double right = 0.75;
    double top = 0.82;
};

struct ClickOptions {
    /// Feedback for a press that begins on the node, and for the end of any claimed touch.
    Callback<void(Node&)> down = {};
    Callback<void(Node&)> up = {};
    /// What lies beneath gets the touch as well.
    bool passThrough = false;
    /// With it the node claims every touch, and this hears those that are no click.
    Callback<> onMiss = {};
};

struct ButtonOptions {
    /// Together, these replace the shrinking of the children and the sound. Sliding back on is a press without sound.
    Callback<void(Control&, bool withSound)> down = {};
    Callback<void(Control&)> up = {};
    /// Off: the sound is the only feedback.
    bool shrinks = true;
    bool passThrough = false;
    /// Played in place of the click sound.
    Callback<> click_music = {};
};

struct BackKeyOptions {
    /// The listener goes after its first use.
    bool once = true;
    /// A press that comes sooner after the last handled one, by whichever screen, is dropped.
    double interval = 0.3;
};

namespace quor {

/// The usual hit test. The node's scale counts twice: at 0.5 only the lower-left quarter of what is drawn answers.
bool containsPoint(WorldPoint point, NodeArg node);
/// The exact box, at any scale.
bool containsPointByRepair(WorldPoint point, NodeArg node);
/// A part of the box of `containsPoint`.
bool containsPointWithScale(WorldPoint point, NodeArg node, const HitArea& area = {});
/// For nodes that are drawn around their origin.
bool containsPointWithAncor(WorldPoint point, NodeArg node);

/// A swallowing listener; empty without a node or without any handler.
Ref<TouchListener> addEventToNode(Ref<Node> node, TouchHandlers handlers);
/// A touch that begins and ends on a plain node, without sound.
Ref<TouchListener> addClickEvent(NodeArg node, Callback<> onClick, ClickOptions options = {});
/// Removes every listener of the node, key listeners too.
void removeClickEvent(NodeArg node);

// A widget has one touch handler, so each of these replaces the earlier one. A hidden widget gives no click.

/// The standard button: the click sound on the press, and the button and its children shrink a little.
void addBtnClickEvent(Ref<Control> button, Callback<> onClick, ButtonOptions options = {});
/// These three are silent, and let the touch through to what lies beneath, such as a scrolling list.
void addBtnEvent(Ref<Control> widget, Callback<> onClick);
/// A touch that has moved more than five times is no click.
void addBtnEventBlockMoved(Ref<Control> widget, Callback<> onClick);
/// The widget's scale is 0.95 while it is pressed and 1 afterwards.
void addBtnEventScale(Ref<Control> widget, Callback<> onClick);

/// For a touch handler: the scale is 1 + `delta` during the press.
void zoomOnTouch(NodeArg widget, TouchPhase phase, double delta);

/// One press of the back key reaches only the topmost listener. One without a handler makes the key do nothing.
Ref<KeyListener> addKeyboardEvent(NodeArg node, Callback<> handler = {}, BackKeyOptions options = {});
void removeKeyboardEvent(Ref<KeyListener> listener);

}

}
