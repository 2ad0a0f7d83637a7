#pragma once

#include "Prelude.h"
#include "engine/Node.h"

namespace casino {

/// The heartbeat of the roulette's buttons: a node, and a second one inside it.
struct Pulse {
    void start() const;
    void stop() const;

    Ref<Node> outer;
    Ref<Node> inner;
};

}
