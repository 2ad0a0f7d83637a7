/*
 * Builds the store's coin packs from the economy tables and translates between prices, product ids
 * and store rows. A pack's coins are the row's base coins times the VIP factor and the sale ratio.
 * The base coins come from setStoreBaseCoins, so a new level shows in the packs only once that has
 * run again. Promotions draw a row weighted by past purchases, and the level and price ratios
 * share one step table lookup. Rows count from 1.
 */
#include "Model/StoreItems.h"

#include "Edition.h"
#include "Model/User.h"

#include <cmath>

namespace casino::quor {
namespace {

// With base coins of 1,000,000, a VIP factor of 1.1 and a ratio of 50, the pack shows 1,100,000
// coins before the sale and gives 1,650,000. A price of 499 cents gets a struck-through price of
// 999.
StoreItem storeItem(int index, double vipFactor, double ratio) {
    const Economy& tables = economy();
    const Price price = tables.STORE_PRICE[index];
    const double originCoins = static_cast<double>(tables.STORE_BASE_COINS[index]) * vipFactor;
    // The sale multiplies the unrounded figure, so rounding happens once. The count is also part
    // of the product id, so whatever changes the coins changes the id.
    const Coins coins = roundCoins(originCoins * (1 + ratio / 100));
    return {.price = price,
            .originPrice = {price.cents * 2 + 1},
            .originCoins = roundCoins(originCoins),
            .ratio = ratio,
            .coins = coins,
            .item = coinProductId(coins, tables.STORE_PRICE_STR[index]),
            .stamp = stampRewardOf(price)};
}

/// How much the purchases of a row's neighbours and its own speak for offering that row.
std::int64_t purchaseWeight(const List<int>& counts, int row) {
    struct Factors {
        std::int64_t previous, own, next;
    };
    // The outer factors of the first and last rows are 0, because those rows have no neighbour on
    // that side. Two purchases of row 2 alone add 9000 to row 1, 10,000 to row 2 and 1600 to row
    // 3.
    static const List<Factors> kFactors{{0, 10'000, 4500}, {2000, 5000, 1800}, {800, 2000, 800},
                                        {250, 900, 300},   {100, 400, 100},    {30, 100, 0}};
    // Clamping keeps the lookup of a missing neighbour in range, and its factor of 0 cancels the
    // value. Negative counts weigh nothing.
    const auto count = [&](int index) { return std::max(counts.valueOr(std::clamp(index, 1, kFactors.size())), 0); };
    const Factors& factors = kFactors[row];
    // The factors are 64-bit, so a large count times 10,000 does not overflow an int.
    return count(row - 1) * factors.previous + count(row) * factors.own + count(row + 1) * factors.next;
}

/// The draw includes 0, so the first candidate wins once more than its weight.
int drawRow(const List<int>& candidates, const List<int>& counts, const List<int>& baseWeights) {
    // Running totals, one per candidate; the first that reaches the drawn number wins. For rows 1,
    // 2, 3 with base weights 7, 1, 1 and no purchases they are 7, 8, 9: 0 to 7 gives row 1, 8 row
    // 2 and 9 row 3.
    List<std::int64_t> sums;
    for (int row : candidates)
        sums.push(sums.valueOr(sums.size()) + purchaseWeight(counts, row) + baseWeights[row]);
    const std::int64_t drawn = rng().between64(0, sums.back());
    for (int index : sums.indices())
        if (drawn <= sums[index]) return candidates[index];
    return 1;
}

}

List<StoreItem> getStoreItems() {
    return getStoreItems(User::getInstance().saleRatio);
}

List<StoreItem> getStoreItems(const List<double>& saleRatios) {
    // Otherwise the VIP bonus is already part of the sale ratios.
    const double factor = economy().NUMBERICAL_VALUE_VERSION == 2 ? vipFactor() : 1;

    // The factor matters only to the new coin economy, since getOldCoinsItem applies the VIP
    // factor itself.
    List<StoreItem> items;
    for (int index : economy().STORE_PRICE.indices())
        items.push(edition().IS_NEW_COINS ? storeItem(index, factor, saleRatios.valueOr(index))
                                          : getOldCoinsItem(index, User::getInstance().saleRatio.valueOr(index)));
    return items;
}

StoreItem getOldCoinsItem(int index, double ratio) {
    StoreItem item = storeItem(index, vipFactor(), ratio);
    item.stamp.reset();
    return item;
}

double vipFactor() {
    return 1 + economy().STORE_VIP_MULTIPLIER.clamped(User::getInstance().vip_level) / 100.0;
}

StoreItem getSingleItem(int index, double ratio) {
    return storeItem(index, 1, ratio);
}

std::string coinProductId(Coins coins, std::string_view priceCode) {
    return fmt::format("{}{}.{}", edition().PURCHASE_ITEM_PREFIX, coins, priceCode);
}

Price getPriceFromProduct(std::string_view productId) {
    // Without a point rfind gives npos, and npos + 1 wraps to 0, so the whole id is read as the
    // price code.
    const std::string_view last = productId.substr(productId.rfind('.') + 1);
    // These two endings are not counts of cents, so they are matched before the number is read:
    // "1" would otherwise mean one cent.
    if (last == "megabonus") return {99};
    if (last == "1") return economy().MONTH_CARD_PRICE;
    return {Value(last).asInt()};
}

Price pricePaid(const Value& reply) {
    // The whole dollars stand one cent above the price: 5 means 4.99.
    return Price::fromDollars(reply["last_purchase"].asDouble(1) - 0.01);
}

std::optional<int> getPriceIndex(double dollars) {
    const List<Price>& prices = economy().STORE_PRICE;
    // Goes from the last row to the first and stops at the first price that is high enough, which
    // is the closest one only while rows run from dearest to cheapest. Rounding up puts 4.99 and 5
    // in the same bracket.
    for (int index : range(prices.size(), 1, -1))
        if (std::ceil(dollars) <= std::ceil(prices[index].dollars())) return index;
    return std::nullopt;
}

std::optional<StampReward> stampRewardOf(Price price) {
    const auto& rewards = economy().STORE_CARDS_REWARS;
    const auto found = rewards.find(price);
    return found == rewards.end() ? std::nullopt : std::optional(found->second);
}

int getIndexByWeight(const List<int>& weights) {
    List<double> real;
    for (int weight : weights)
        real.push(weight);
    return std::max(rng().weighted(real), 1);
}

int systemtools_zhuti_cuxiao(const List<int>& purchaseCounts) {
    // The base weights decide for a player without purchases: rows 1, 4, 5 and 6 can come up,
    // while rows 2 and 3 need some purchase that counts toward them.
    return drawRow({1, 2, 3, 4, 5, 6}, purchaseCounts, {7, 0, 0, 7, 2, 7});
}

int systemtools_dating_cuxiao(const List<int>& purchaseCounts, int group) {
    static const List<List<int>> kGroups{{1, 2, 3}, {1, 3, 5}, {3, 4, 5}, {2, 4, 6}};
    // The base weights go by store row, not by place in the group: group 3 weighs its rows 3, 4, 5
    // with 1, 7, 2. An unknown group gives row 1.
    return kGroups.has(group) ? drawRow(kGroups[group], purchaseCounts, {7, 1, 1, 7, 2, 7}) : 1;
}

double getValueByKeyRange(const StepTable& table, double key) {
    // The table needs at least one row, and its rows must rise by `from`, since the last one not
    // above the key wins: with steps from 1, 10 and 20, a key of 15 takes the value at 10.
    double value = table.front().value;
    for (const Step& step : table)
        if (step.from <= key) value = step.value;
    return value;
}

double getRatioByUserLevel(const StepTable& table, int level) {
    return getValueByKeyRange(table, level);
}

double getCoinRatio(int level) {
    return getRatioByUserLevel(economy().COINS_LEVEL_RATIO, level);
}

double getDailyBonusCoinRatio(int level) {
    return getRatioByUserLevel(economy().DAILY_BONUS_COINS_LEVEL_RATIO, level);
}

double getMonthCardCoinRatio(int level) {
    return getRatioByUserLevel(economy().MONTHCARD_COINSLEVEL_RATIO, level);
}

void setStoreBaseCoins(int level) {
    Economy& tables = economy();
    // Refilled from the unscaled originals, so repeated calls do not multiply the ratio into
    // itself.
    tables.STORE_BASE_COINS.clear();
    for (Coins origin : tables.STORE_ORIGIN_BASE_COINS)
        tables.STORE_BASE_COINS.push(roundCoins(static_cast<double>(origin) * getCoinRatio(level)));
}

Coins getBaseCoinsByPrice(Price price) {
    return roundCoins(getValueByKeyRange(economy().PriceFactor, price.dollars()));
}

int getVipPointByPrice(Price price) {
    const auto& points = economy().VIP_POINT_BY_PRICE;
    const auto found = points.find(price);
    // The points scale with the VIP level, so level 0 earns none, just like a price that the table
    // lacks.
    return found == points.end() ? 0 : found->second * User::getInstance().vip_level;
}

}
