#pragma once

#include "engine/Node.h"

namespace platform {

/// What most nodes never need, kept apart so that they stay small.
struct Node::Extras {
    std::vector<Owned<Node>> parts;
    std::vector<Owned<Listener>> listeners;
    std::vector<Callback<>> enterHandlers;
    std::vector<Callback<>> exitHandlers;
    std::string sourceFile;
    double flipAngle = 0;
    double flipTilt = 0;
};

}
