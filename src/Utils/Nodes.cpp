/*
 * Small helpers that recolour, re-anchor, move, search and stop nodes, and convert positions
 * between node and world space. Most act directly on the node passed in. The one shared state is
 * the list of branches that the recursive stop passes over, kept for the whole program.
 */
#include "Utils/Nodes.h"

#include "Config.h"
#include "Controllers/Controller.h"
#include "Utils/Log.h"
#include "engine/Engine.h"
#include "engine/Nodes.h"

#include <algorithm>

namespace casino::quor {
namespace {

// Entries are compared by identity, so marking a node says nothing about others of the same name.
struct IgnoredBranches : Singleton<IgnoredBranches> {
    std::vector<Ref<Node>> nodes;

    bool contains(const Node& node) const {
        return std::ranges::any_of(nodes, [&](const Ref<Node>& each) { return each == &node; });
    }
};

}

void tintNode(Node& node, Color color) {
    node.walk([color](Node& each) { each.setColor(color); }, true);
}

void changeAnchor(Node& node, std::optional<double> x, std::optional<double> y) {
    const Vec2 old = node.anchor();
    const Vec2 anchor{x.value_or(old.x), y.value_or(old.y)};
    node.setAnchor(anchor);
    // Makes up for the shift: on a node 100 wide, going from anchor x 0 to 0.5 moves the position
    // 50 to the right.
    fixPos(node, {node.width() * (anchor.x - old.x), node.height() * (anchor.y - old.y)});
}

void changeParent(Node& node, Node& newParent, int z) {
    newParent.addChild(node.detach(), z);
}

void setEnableRecursiveCascading(Node& node, bool on) {
    const auto apply = [on](Node& each) {
        each.setCascadeColor(on);
        each.setCascadeOpacity(on);
    };
    node.walk(apply, true);
}

void cleanAction(Node& node) {
    node.stopAllActions();
}

void stopAllActions(Node& node) {
    node.stopAllActions();
    // The mark is checked on children only. A marked child is skipped with everything below it,
    // but a marked node passed in directly is still stopped.
    for (const Ref<Node>& child : node.children())
        if (!IgnoredBranches::getInstance().contains(*child)) stopAllActions(*child);
}

void ignoreStopAllActions(Node& branch) {
    auto& nodes = IgnoredBranches::getInstance().nodes;
    // Drops references that have become empty, so the list doesn't grow with nodes that are gone.
    std::erase_if(nodes, [](const Ref<Node>& each) { return !each; });
    nodes.emplace_back(branch);
}

Ref<Node> deepFind(Node& node, std::string_view name) {
    // A child is compared before its own descendants, and those before its next sibling. The
    // starting node itself is never a match.
    for (const Ref<Node>& child : node.children()) {
        if (child->name() == name) return child;
        if (Ref<Node> found = deepFind(*child, name)) return found;
    }
    return {};
}

void getChildrenName(Node& node) {
    for (const Ref<Node>& child : node.children())
        log::d("{} at ({}, {}), anchor ({}, {})", child->name(), child->x(), child->y(), child->anchor().x,
               child->anchor().y);
}

Ref<Sprite> addSprite(Node& parent, std::string_view path, Vec2 position, Vec2 anchor) {
    const Placement placement{.anchor = anchor, .position = position};
    return path.empty() ? parent.add<Sprite>(placement) : parent.add<Sprite>(placement, path);
}

Vec2 getWorldPos(const Node& node) {
    return node.worldPosition();
}

Vec2 toNodePos(const Node& target, const Node& node, Vec2 offset) {
    // Goes through world space, so the two nodes need no common parent; the offset is in the
    // target's units.
    return target.toLocal(node.worldPosition()) + offset;
}

Vec2 getNodeCenterPos(const Node& node) {
    return node.size().center();
}

Vec2 getGlobalPosWithPoint(const Node& node, Vec2 fraction) {
    // With anchor (0, 0) and size 200 by 100, the fraction (0.5, 0.5) becomes the local point
    // (100, 50).
    const Vec2 fromAnchor = fraction - node.anchor();
    return node.toWorld({fromAnchor.x * node.width(), fromAnchor.y * node.height()});
}

void fixPos(Node& node, Vec2 offset) {
    node.setPosition(node.position() + offset);
}

Size getSceneSize() {
    return engine().designSize();
}

Vec2 getSceneCenterPos() {
    return getSceneSize().center();
}

void addTips(std::string_view text) {
    const Ref<Node> scene = engine().runningScene();
    if (config().logLevel > 0 || !scene) return;
    const Size window = getSceneSize();
    const auto label = scene->add<Label>({.position = {window.width / 2, window.height / 3}, .scale = 2}, text);
    label->setColor({0, 255, 0});
    // Rises from one third of the height to two thirds, waits, then removes itself.
    label->run(act::sequence(act::moveBy(0.5, {0, window.height / 3}), act::delay(3), act::removeSelf()));
}

}
