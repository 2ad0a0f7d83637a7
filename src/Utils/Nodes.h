#pragma once

#include "Prelude.h"

namespace platform {
class Node;
class Sprite;
}

namespace casino::quor {

/// Colours the node and every descendant.
void tintNode(Node& node, Color color);
/// Moves the anchor so that an unscaled node keeps its place. An absent component stays as it is.
void changeAnchor(Node& node, std::optional<double> x, std::optional<double> y = std::nullopt);
/// Hands the node to another parent; its actions go on.
void changeParent(Node& node, Node& newParent, int z = 0);
/// Switches the cascading of colour and opacity for the whole subtree.
void setEnableRecursiveCascading(Node& node, bool on);

/// Stops the node's own actions only.
void cleanAction(Node& node);
/// Stops the actions of the whole subtree, but for the branches marked with `ignoreStopAllActions`.
void stopAllActions(Node& node);
void ignoreStopAllActions(Node& branch);

/// The first descendant of that name, depth first; empty when there is none.
Ref<Node> deepFind(Node& node, std::string_view name);
/// Writes each child's name, position and anchor to the debug log.
void getChildrenName(Node& node);

/// Adds a picture by its lower left corner, unless told otherwise. An empty path gives an empty sprite.
Ref<Sprite> addSprite(Node& parent, std::string_view path, Vec2 position = {}, Vec2 anchor = {});

/// The node must have a parent.
Vec2 getWorldPos(const Node& node);
/// Where `node` lies in the space of `target`.
Vec2 toNodePos(const Node& target, const Node& node, Vec2 offset = {});
Vec2 getNodeCenterPos(const Node& node);
/// The world position of a fraction of the node's size, counted from its anchor.
Vec2 getGlobalPosWithPoint(const Node& node, Vec2 fraction);
/// Moves the node by an offset.
void fixPos(Node& node, Vec2 offset);

Size getSceneSize();
Vec2 getSceneCenterPos();

/// Floats a text over the running scene, at the debug log level only.
void addTips(std::string_view text);

}
