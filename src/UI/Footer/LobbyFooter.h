#pragma once

#include "Prelude.h"
#include "engine/Node.h"

namespace casino {

class LobbyFooterControl;

// TODO(lobby footer): the two generations behind this interface.
class LobbyFooter : public Node {
public:
    /// Of the generation in force; it becomes the `ui` of the controller.
    static Owned<LobbyFooter> make(LobbyFooterControl& control) { return {}; }

    virtual void showEnterAnimation() = 0;
    /// What the guide's first step draws over its shade. Without `controls` that step is skipped.
    struct GuideParts {
        /// The parent of the other three, into which the shade goes.
        Ref<Node> layout = {};
        Ref<Node> jumpingCoins = {};
        Ref<Node> middlePanel = {};
        /// The group that holds the hourly bonus's button.
        Ref<Node> controls = {};
    };

    virtual GuideParts guideParts() const { return {}; }
    virtual void setVipLevel(int level) = 0;
    virtual void freshVipLabel() = 0;
};

}
