#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// Offers a pack with extra picks on the blast board.
// TODO(blast): not built yet; behaves as a closed feature.
class BlastPurchase final : public LayoutNode {
public:
    explicit BlastPurchase(int offerNumber) {}

    void show() {}
};

}
