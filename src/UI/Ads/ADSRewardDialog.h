#pragma once

#include "UI/common/CollectCoinsDialog.h"

namespace casino {

/// Shows the coins of a finished video, and credits them when the player collects. The server has paid them already.
class ADSRewardDialog final : public CollectCoinsDialog {
public:
    explicit ADSRewardDialog(Coins reward);
    explicit ADSRewardDialog(HeldCoins reward);

private:
    void loadControls() override;
};

}
