#pragma once

#include "UI/common/Scene.h"

namespace casino {

/// The room of the machines that are kept for VIP players.
class VIPRoomScene final : public Scene {
public:
    VIPRoomScene();

private:
    void onEnter() override;
    void initLayout();
};

}
