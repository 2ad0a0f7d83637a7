#pragma once

#include "Prelude.h"
#include "engine/Node.h"

namespace casino {

// TODO(lobby footer): the two generations behind this interface.
class LobbyFooter : public Node {
public:
    virtual void setVipLevel(int level) = 0;
    virtual void freshVipLabel() = 0;
};

}
