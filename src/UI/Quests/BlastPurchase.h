#pragma once

#include "Model/Numbers.h"
#include "UI/common/LayoutNode.h"

namespace casino {

/// The blast board's offers: forms 1 and 2 lead to the store, form 3 sells a pack with extra picks.
class BlastPurchase final : public LayoutNode {
public:
    static constexpr int kExtraPicks = 3;
    /// The 7.99 pack, whose coins per dollar price an offer outside the store's list.
    static constexpr int kFallbackRow = 5;

    explicit BlastPurchase(int offerNumber);

    void show(double delay = 0);

    /// The coins of the extra-pick offer, from the store's tables.
    static Coins offerCoins(double payValue);
    /// The prefix, the coins, a point and the price without its point.
    static std::string productId(Coins coins, double payPrice);

private:
    void loadControls() override;
    void fillExtraPickOffer();

    int index_;
    bool leaving_ = false;
};

}
