#pragma once

#include "dataconfig/Economy.h"

#include <string>

namespace casino {

enum class FirstPurchaseType;

/// One of the four tiers of the first-purchase offer: the coins of a store pack for a fraction of its price.
struct FirstPurchaseOffer {
    static constexpr int kSmallTier = 1;
    static constexpr int kMiddleTier = 3;
    static constexpr int kTopTier = 4;

    static FirstPurchaseOffer ofTier(int tier);
    /// A player who has long held out gets the cheapest tier.
    static FirstPurchaseOffer forPlayer(FirstPurchaseType type);
    /// For a player who has never paid and cannot afford this bet.
    static FirstPurchaseOffer forBet(Coins totalBet);

    FirstPurchaseType type;
    /// As shown. The product id has a price code of its own, which differs in the top tier.
    Price price;
    Price struckPrice;
    /// The price of the store pack whose coins it gives.
    Price referencePrice;
    int percentOff = 0;
    Coins coins = 0;
    std::string item;
    std::optional<StampReward> stamp;
};

}
