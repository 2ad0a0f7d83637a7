#pragma once

#include "Model/Numbers.h"
#include "UI/common/LayoutNode.h"

namespace casino {

/// Offers a video for coins to a player who is leaving the app or a machine, or has just gained a level.
class ADSExitDialog final : public LayoutNode {
public:
    enum class Kind { ExitGame = 1, BackToLobby, LevelUp };

    ADSExitDialog(Kind kind, Coins reward);

    /// Asking starts the download of missing art.
    static bool hasRes();

    void show();
    void hide() override;

private:
    void loadControls() override;
    void watch();
    void decline();

    Kind kind_;
    Coins reward_;
};

}
