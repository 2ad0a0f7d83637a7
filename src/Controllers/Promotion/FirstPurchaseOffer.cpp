/*
 * Builds a first-purchase offer by reading one tier from a set of parallel economy tables. The
 * other two functions only choose the tier, by account age or by bet.
 */
#include "Controllers/Promotion/FirstPurchaseOffer.h"

#include "Model/StoreItems.h"
#include "Model/User.h"

namespace casino {

FirstPurchaseOffer FirstPurchaseOffer::ofTier(int tier) {
    const Economy& tables = economy();
    const Price reference = tables.FIRST_PURCHASE_FORMERPRICE[tier];
    // The reference price only selects the store row whose coins are given; a price without a row
    // falls back to row 1.
    const Coins coins = tables.STORE_BASE_COINS[quor::getPriceIndex(reference.dollars()).value_or(1)];
    const std::string item = quor::coinProductId(coins, tables.FIRST_PURCHASE_PRICE_STR[tier]);
    return {.type = FirstPurchaseType::NeverPaid,
            .price = tables.FIRST_PURCHASE_PRICE[tier],
            .struckPrice = tables.FIRST_PURCHASE_FAKE_FORMERPRICE[tier],
            .referencePrice = reference,
            .percentOff = tables.FIRST_PURCHASE_OFF[tier],
            .coins = coins,
            .item = item,
            .stamp = quor::stampRewardOf(quor::getPriceFromProduct(item))};
}

FirstPurchaseOffer FirstPurchaseOffer::forPlayer(FirstPurchaseType type) {
    constexpr std::int64_t kHour = 3600;
    // With FIRST_PURCHASE_HOUR at 24, the tier drops once more than 86,400 seconds have passed
    // since registration.
    const bool heldOut = type == FirstPurchaseType::NeverPaid &&
                         unixTime() - User::getInstance().registerTime > economy().FIRST_PURCHASE_HOUR * kHour;
    FirstPurchaseOffer offer = ofTier(heldOut ? kSmallTier : kMiddleTier);
    offer.type = type;
    return offer;
}

FirstPurchaseOffer FirstPurchaseOffer::forBet(Coins totalBet) {
    // A bet of 49,999 gives tier 1, 50,000 gives tier 3 and 200,000 gives tier 4.
    if (totalBet < 50'000) return ofTier(kSmallTier);
    return ofTier(totalBet < 200'000 ? kMiddleTier : kTopTier);
}

}
