#include "Controllers/Progress/TaskCompleteSale.h"

#include "Model/StoreItems.h"
#include "dataconfig/Economy.h"

#include <algorithm>
#include <array>
#include <string>

namespace casino {
namespace {

constexpr int kBrackets = 6;
struct ChanceRow {
    Coins reward;
    std::array<int, kBrackets> percents;
};
const ChanceRow completeTaskForSaleByReward[] = {
    {100000, {100, 100, 0, 0, 0, 0}},        {120000, {100, 100, 0, 0, 0, 0}},
    {140000, {100, 100, 3, 0, 0, 0}},        {160000, {100, 100, 47, 0, 0, 0}},
    {180000, {100, 100, 85, 26, 0, 0}},      {200000, {100, 100, 100, 61, 5, 0}},
    {220000, {100, 100, 100, 69, 17, 0}},    {240000, {100, 100, 100, 77, 28, 0}},
    {260000, {100, 100, 100, 84, 37, 0}},    {280000, {100, 100, 100, 100, 61, 0}},
    {300000, {100, 100, 100, 100, 67, 0}},   {320000, {100, 100, 100, 100, 73, 0}},
    {340000, {100, 100, 100, 100, 78, 0}},   {360000, {100, 100, 100, 100, 83, 0}},
    {380000, {100, 100, 100, 100, 87, 0}},   {400000, {100, 100, 100, 100, 91, 0}},
    {420000, {100, 100, 100, 100, 95, 6}},   {450000, {100, 100, 100, 100, 99, 13}},
    {500000, {100, 100, 100, 100, 100, 19}},
};

struct SpinRange {
    int bound;
    int second;
    int bracket;
};
const SpinRange completeTaskForSaleSpinRanges[] = {
    {200, 500, 1}, {500, 1000, 2}, {800, 1500, 3}, {1000, 2000, 4}, {2000, 4000, 5}, {3000, 6000, 6},
};

struct Offer {
    int vipLevel;
    double fullPrice;
    double salePrice;
    int discount;
    int weight;
};
const Offer completeTaskForSaleOffers[] = {
    {1, 99.99, 49.99, 50, 0},    {1, 1.99, 0.99, 50, 30},     {1, 49.99, 19.99, 60, 0},  {1, 19.99, 7.99, 60, 40},
    {1, 4.99, 1.99, 60, 0},      {1, 99.99, 29.99, 70, 0},    {1, 99.99, 19.99, 80, 5},  {1, 4.99, 0.99, 80, 30},
    {2, 49.99, 19.99, 60, 0},    {2, 19.99, 7.99, 60, 40},    {2, 4.99, 1.99, 60, 0},    {2, 99.99, 29.99, 70, 5},
    {2, 99.99, 19.99, 80, 5},    {2, 4.99, 0.99, 80, 30},     {3, 99.99, 29.99, 70, 50}, {3, 99.99, 19.99, 80, 50},
    {3, 4.99, 0.99, 80, 0},      {4, 499.99, 99.99, 80, 100}, {4, 99.99, 19.99, 80, 10}, {4, 4.99, 0.99, 80, 0},
    {5, 499.99, 99.99, 80, 100}, {5, 99.99, 19.99, 80, 0},    {5, 4.99, 0.99, 80, 0},    {5, 49.99, 4.99, 90, 0},
    {5, 29.99, 2.99, 90, 0},     {5, 19.99, 1.99, 90, 0},
};

struct Companions {
    int discount;
    int second;
    int third;
};
const Companions completeTaskForSaleDiscounts[] = {
    {50, 30, 10}, {60, 30, 10}, {70, 40, 10}, {80, 40, 10}, {90, 40, 10}};

/// Seeded anew before each draw from the clock's whole seconds, their digits reversed and cut to six.
platform::Random freshRandom() {
    std::string digits = std::to_string(unixTime());
    std::ranges::reverse(digits);
    return platform::Random(std::stoull(digits.substr(0, 6)));
}

const ChanceRow& chanceRowFor(Coins reward) {
    const auto found = std::ranges::find_if(completeTaskForSaleByReward,
                                            [reward](const ChanceRow& row) { return row.reward >= reward; });
    return found == std::end(completeTaskForSaleByReward) ? std::end(completeTaskForSaleByReward)[-1] : *found;
}

Coins packCoins(Price fullPrice, int level) {
    const Economy& tables = economy();
    if (const auto at = tables.STORE_PRICE.indexOf(fullPrice)) return tables.STORE_BASE_COINS[*at];
    if (const auto at = tables.STORE_PRICE_FOR_SALE.indexOf(fullPrice))
        return roundCoins(static_cast<double>(tables.STORE_BASE_COINS_FOR_SALE[*at]) *
                          (1 + quor::getCoinRatio(level) / 100));
    return 0;
}

}

std::optional<SaleBracket> isShowSaleAfterCompleteDailyTask(std::optional<int> spinsToday,
                                                            std::optional<Coins> reward) {
    if (!spinsToday) return std::nullopt;
    const auto range = std::ranges::find_if(completeTaskForSaleSpinRanges,
                                            [spins = *spinsToday](const SpinRange& row) { return row.bound >= spins; });
    if (range == std::end(completeTaskForSaleSpinRanges)) return std::nullopt;
    const int chance =
        chanceRowFor(reward.value_or(completeTaskForSaleByReward[0].reward)).percents[range->bracket - 1];
    if (freshRandom().between(1, 100) > chance) return std::nullopt;
    return SaleBracket{range->bound, range->second};
}

std::optional<TaskSaleOffer> chooseTaskSaleOffer(int vipLevel, int level) {
    std::vector<const Offer*> offers;
    int totalWeight = 0;
    for (const Offer& offer : completeTaskForSaleOffers)
        if (offer.vipLevel == vipLevel) {
            offers.push_back(&offer);
            totalWeight += offer.weight;
        }
    if (totalWeight == 0) return std::nullopt;

    const int draw = freshRandom().between(1, totalWeight);
    int sum = 0;
    const Offer* chosen = offers.back();
    for (const Offer* offer : offers) {
        sum += offer->weight;
        if (sum >= draw) {
            chosen = offer;
            break;
        }
    }
    TaskSaleOffer sale{.fullPrice = Price::fromDollars(chosen->fullPrice),
                       .salePrice = Price::fromDollars(chosen->salePrice),
                       .discount = chosen->discount,
                       .secondPercent = chosen->discount,
                       .thirdPercent = chosen->discount};
    for (const Companions& row : completeTaskForSaleDiscounts)
        if (row.discount == chosen->discount) {
            sale.secondPercent = row.second;
            sale.thirdPercent = row.third;
        }
    sale.coins = packCoins(sale.fullPrice, level);
    return sale;
}

}
