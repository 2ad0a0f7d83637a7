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

    /// An edition that is being closed lets its players do nothing but follow the dialog to its successor.
    static bool blocksPlayer();

private:
    void onEnter() override;
    void onExit() override;
    void initLayout();
    void addHeader();
    void addFooter();
    void blockMigratedPlayer();
};

}
