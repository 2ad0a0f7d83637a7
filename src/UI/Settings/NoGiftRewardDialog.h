#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// Says that a link gave nothing, and offers the gift screen instead.
class NoGiftRewardDialog final : public LayoutNode {
public:
    NoGiftRewardDialog() : LayoutNode("deeplink/noreward/noreward") {}

    void show();
    void hide() override;

private:
    void loadControls() override;
};

}
