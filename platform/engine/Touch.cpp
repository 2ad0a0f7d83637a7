/*
 * Gives listeners their node, through which they are removed, and passes a touch listener's
 * capture on to the engine's input.
 */
#include "engine/Touch.h"

#include "engine/Engine.h"

namespace platform {

Listener::Listener(Node& node) : node_(node) {}

Node* Listener::node() const {
    return node_.get();
}

void Listener::remove() {
    // Does nothing once the node has gone.
    if (node_) node_->removeListener(*this);
}

TouchListener::TouchListener(Node& node, TouchHandlers handlers) : Listener(node), TouchHandlers(std::move(handlers)) {}

void TouchListener::captureTouch() {
    engine().input().captureTouch(*this);
}

KeyListener::KeyListener(Node& node, Callback<void(Key)> handler) : Listener(node), released(std::move(handler)) {}

}
