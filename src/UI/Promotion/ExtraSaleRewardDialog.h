#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// Pays the free pack of the buy-eight-get-one offer.
// TODO(promotions): not built yet; behaves as a closed feature.
class ExtraSaleRewardDialog final : public LayoutNode {
public:
    explicit ExtraSaleRewardDialog(Coins reward) {}

    void show() {}
};

}
