#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// Says that the treasure box has no video at the moment.
class NoRewardDialog final : public LayoutNode {
public:
    NoRewardDialog() : LayoutNode("treasurebox/dialog/dialog") {}

    void show();
    void hide() override;

private:
    void loadControls() override;
};

}
