#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// Offers the pack of `SecondBuyControl` again, with a wheel that multiplies it.
// TODO(second purchase): not built yet; behaves as a closed feature.
class SecondBuyDialog final : public LayoutNode {
public:
    void show() {}
};

}
