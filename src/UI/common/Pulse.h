#pragma once

#include "Prelude.h"
#include "engine/Node.h"

namespace casino {

/// A swell and a pause, without end.
Action heartbeat(double peak, double rest = 1);

/// The heartbeat of a button: a node, and a second one inside it.
struct Pulse {
    void start() const;
    void stop() const;

    Ref<Node> outer;
    Ref<Node> inner;
};

/// Lets a buy button swell and shrink a little, without end.
void breathe(Node& button);

}
