#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// The benefits of the room's five tiers, and how far the player is from the next.
class VIPRoomDetailDialog final : public LayoutNode {
public:
    VIPRoomDetailDialog();

    void show();
    void hide() override;

private:
    void loadControls() override;
    void showDetailView();
    void showLevelUpView();
};

}
