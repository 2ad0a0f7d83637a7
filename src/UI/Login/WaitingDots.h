#pragma once

#include "Prelude.h"
#include "engine/Node.h"

namespace casino {

/// Three dots, centred on the node, that appear one after another and vanish together.
class WaitingDots : public Node {
public:
    explicit WaitingDots(double spacing = 24);
};

}
