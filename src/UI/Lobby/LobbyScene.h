#pragma once

#include "UI/common/Scene.h"

namespace casino {

class LobbyMain;

/// The lobby: a background, the machines, the header and the footer. Enter it through `LobbyControl::initScene`.
class LobbyScene final : public Scene {
public:
    LobbyScene();

    /// The area of machines.
    Ref<LobbyMain> themeArea;

private:
    void onEnter() override;
    void onExit() override;
    void initLayout();
    void addHeader();
    void addFooter();
    void blockMigratedPlayer();
};

}
