#pragma once

#include "Model/Numbers.h"
#include "UI/common/LayoutNode.h"

namespace casino {

/// Shows the coins of a finished video, and credits them when the player collects.
// TODO(promotions): not built yet; behaves as a closed feature.
class ADSRewardDialog final : public LayoutNode {
public:
    explicit ADSRewardDialog(Coins reward) {}
    void show() {}
};

}
