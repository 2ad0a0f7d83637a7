#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// Greets a brand-new player with the starting coins.
class WelComeDialog final : public LayoutNode {
public:
    WelComeDialog() : LayoutNode("welcome/welcome") {}

    void show();
    /// Starts the lobby's music and points at the first bonus.
    void hide() override;

private:
    void loadControls() override;
};

}
