#pragma once

#include "dataconfig/Economy.h"

namespace casino {

/// One coin pack on offer.
struct StoreItem {
    Price price;
    /// The struck-through price.
    Price originPrice;
    /// The coins before the sale.
    Coins originCoins = 0;
    /// The sale's extra coins, in percent.
    double ratio = 0;
    Coins coins = 0;
    /// The product id.
    std::string item;
    std::optional<StampReward> stamp;
    /// Whether the lucky spin follows its purchase.
    bool XtraSpin = false;
};

namespace quor {

/// Every pack of the store at the player's own sale ratios.
List<StoreItem> getStoreItems();
/// The same at the given ratios, where a missing one is 0. The old coin economy ignores them.
List<StoreItem> getStoreItems(const List<double>& saleRatios);
/// One pack, without the VIP factor.
StoreItem getSingleItem(int index, double ratio);
/// One pack of the old coin economy: with the VIP factor, and without stamps.
StoreItem getOldCoinsItem(int index, double ratio);

/// The prefix, the coin count, a point and the price code.
std::string coinProductId(Coins coins, std::string_view priceCode);
/// The price that a product id ends in; 0 when it ends in none.
Price getPriceFromProduct(std::string_view productId);
/// The price of a verified purchase, which the server gives in whole dollars.
Price pricePaid(const Value& reply);
/// The store row whose price bracket holds the amount; nothing above the dearest pack.
std::optional<int> getPriceIndex(double dollars);
std::optional<StampReward> stampRewardOf(Price price);

int getIndexByWeight(const List<int>& weights);
/// The store row that the lobby promotion offers, drawn from how often the player bought each row.
int systemtools_zhuti_cuxiao(const List<int>& purchaseCounts);
/// Likewise for one of the four groups of the four-pack sale.
int systemtools_dating_cuxiao(const List<int>& purchaseCounts, int group);

/// A key below the first row takes the first row's value.
double getValueByKeyRange(const StepTable& table, double key);
double getRatioByUserLevel(const StepTable& table, int level);
double getCoinRatio(int level);
double getDailyBonusCoinRatio(int level);
double getMonthCardCoinRatio(int level);
void setStoreBaseCoins(int level);
Coins getBaseCoinsByPrice(Price price);
// At the player's VIP level.
double vipFactor();
int getVipPointByPrice(Price price);

}
}
