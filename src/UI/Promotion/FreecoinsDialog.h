#pragma once

#include "Model/Numbers.h"
#include "UI/common/LayoutNode.h"

namespace casino {

struct FreeCoins {
    Value mu_id = {};
    /// The struck-through price.
    Price mu_price;
    Coins mu_coins = 0;
    int mu_duration = 30;
    Callback<> yesFunc = {};
};

/// Hands out coins, dressed as a deal that costs nothing.
// TODO(promotions): not built yet; behaves as a closed feature.
class FreecoinsDialog final : public LayoutNode {
public:
    explicit FreecoinsDialog(FreeCoins offer, Callback<> next = {}, bool forceCollect = false)
        : next_(std::move(next)) {}
    void show() { next_(); }

private:
    Callback<> next_;
};

}
