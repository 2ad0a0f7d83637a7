/*
 * Records a node's position, scale, rotation, opacity and visibility when the guard is built and
 * writes all five back when it is destroyed. Without a rest state the node stays as it is, but
 * changes made meanwhile are still undone.
 */
#include "UI/common/NodeAtRest.h"

namespace casino {

namespace {

NodeRest stateOf(const Node& node) {
    return {.position = node.position(),
            .scale = {node.scaleX(), node.scaleY()},
            .rotation = node.rotation(),
            .opacity = node.opacity(),
            .visible = node.isVisible()};
}

void put(Node& node, const NodeRest& state) {
    node.setPosition(state.position);
    node.setScale(state.scale.x, state.scale.y);
    node.setRotation(state.rotation);
    node.setOpacity(state.opacity);
    node.setVisible(state.visible);
}

}

NodeAtRest::NodeAtRest(Node& node, const std::optional<NodeRest>& rest) : node_(node), was_(stateOf(node)) {
    if (rest) put(node_, *rest);
}

NodeAtRest::~NodeAtRest() {
    put(node_, was_);
}

}
