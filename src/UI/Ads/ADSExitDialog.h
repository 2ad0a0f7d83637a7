#pragma once

#include "Model/Numbers.h"
#include "UI/common/LayoutNode.h"

namespace casino {

/// Offers a video to a player who is leaving.
// TODO(ads): not built yet; behaves as a closed feature.
class ADSExitDialog : public LayoutNode {
public:
    enum class Kind { ExitGame = 1, BackToLobby };

    ADSExitDialog(Kind kind, Coins reward) {}

    static bool hasRes() { return false; }
    void show() {}
};

}
