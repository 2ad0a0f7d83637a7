/*
 * Decides by bands of coins how often a big win is offered the wheel and how the coin packs are
 * weighted, then keeps the state of the purchase. setBuyItemAndShowBigWinBuy stores what is for
 * sale and opens the wheel, setBuyRetData takes in each answer, and cleanShowBigWinBuyCache
 * forgets both. Until an answer has brought amounts, the getters fall back to the big win stored
 * in the preferences.
 */
#include "Controllers/Bonus/BigWinMultiControl.h"

#include "Model/Numbers.h"
#include "UI/Bonus/BigWinMultiplyWheel.h"
#include "dataconfig/Economy.h"
#include "shell/Files.h"
#include "shell/Preferences.h"

#include <algorithm>

namespace casino {
namespace {

// Sizes the weight tables too: raising it needs a further row in each price band.
constexpr int kMostBuys = 5;

struct PriceBand {
    Coins from;
    /// A row for each buy count, from 0.
    int weights[kMostBuys + 1][6];
};

// Weights are relative and need not add up to 100. For 400'000 coins after one purchase the row is
// {0, 30, 100, 10, 5, 0}, which gives the second pack 30 parts of 145.
constexpr PriceBand kPriceBands[] = {
    {0,
     {{30, 100, 0, 0, 0, 0},
      {0, 100, 10, 5, 0, 0},
      {0, 100, 20, 10, 0, 0},
      {0, 100, 30, 15, 0, 0},
      {0, 100, 40, 20, 0, 0},
      {0, 100, 50, 25, 10, 0}}},
    {300'000,
     {{10, 30, 100, 0, 0, 0},
      {0, 30, 100, 10, 5, 0},
      {0, 10, 100, 20, 10, 0},
      {0, 0, 100, 30, 15, 0},
      {0, 0, 100, 40, 20, 0},
      {0, 0, 100, 50, 25, 0}}},
    {1'000'000,
     {{1, 10, 30, 100, 0, 0},
      {0, 0, 30, 100, 10, 0},
      {0, 0, 10, 100, 20, 0},
      {0, 0, 0, 100, 30, 0},
      {0, 0, 0, 100, 40, 0},
      {0, 0, 0, 100, 50, 0}}},
    {4'000'000,
     {{0, 2, 5, 30, 100, 0},
      {0, 0, 5, 30, 100, 10},
      {0, 0, 0, 5, 100, 20},
      {0, 0, 0, 0, 100, 30},
      {0, 0, 0, 0, 100, 40},
      {0, 0, 0, 0, 100, 50}}},
    {7'500'000,
     {{0, 1, 5, 10, 30, 100},
      {0, 1, 5, 10, 20, 100},
      {0, 0, 0, 10, 20, 100},
      {0, 0, 0, 0, 20, 100},
      {0, 0, 0, 0, 20, 100},
      {0, 0, 0, 0, 0, 100}}},
    {17'000'000,
     {{0, 1, 1, 1, 10, 100},
      {0, 1, 1, 1, 1, 100},
      {0, 1, 1, 1, 1, 100},
      {0, 0, 1, 1, 1, 100},
      {0, 0, 1, 1, 1, 100},
      {0, 0, 0, 0, 0, 100}}},
};

struct ChanceBand {
    Coins from;
    int percent;
};

constexpr ChanceBand kChanceBands[] = {{0, 20},         {300'000, 50},    {1'166'666, 50}, {3'958'333, 60},
                                       {7'500'000, 40}, {16'666'666, 20}, {500'000'000, 6}};

// Needs bands in ascending order of `from`, the first starting at 0.
template <class Band, std::size_t kCount>
const Band& bandOf(const Band (&bands)[kCount], Coins coins) {
    // Finds the first band that starts above the amount and steps back one: 300'000 coins land in
    // the band from 300'000, 299'999 in the one before. Raising negative amounts to 0 keeps the
    // step back inside the array.
    return *(std::ranges::upper_bound(bands, std::max<Coins>(coins, 0), {}, &Band::from) - 1);
}

// 0 means that no amount has arrived yet.
Coins orBigWin(Coins amount) {
    return amount != 0 ? amount : preferences().getInt64(BIGWINBASECOINS);
}

}

int BigWinMultiControl::systemtools_bigwinmu_pdf(Coins win) {
    return bandOf(kChanceBands, win).percent;
}

List<int> BigWinMultiControl::systemtools_bigwinmu_price(int buyCount, Coins coins) {
    // Counts past the last row use that row, so a sixth purchase is weighted like the fifth.
    const auto& row = bandOf(kPriceBands, coins).weights[std::clamp(buyCount, 0, kMostBuys)];
    return List<int>(std::vector(std::begin(row), std::end(row)));
}

Ref<BigWinMultiplyWheel> BigWinMultiControl::setBuyItemAndShowBigWinBuy(Price price, std::string productId) {
    // One picture stands for the whole pack. The check comes before the fields are set, so a
    // refused call leaves the previous offer as it was.
    if (!files().exists("bigwinMultiply/wheel/tag_1.png")) return {};
    buyPrice_ = price;
    buyItem_ = std::move(productId);
    const Owned<BigWinMultiplyWheel> wheel = create<BigWinMultiplyWheel>();
    wheel->show();
    return wheel;
}

void BigWinMultiControl::setBuyRetData(const Value& entry) {
    multipleId_ = entry["multiple"].asInt();
    multiple_ = economy().SECOND_ROLL_MULTIPLE_LIST.valueOr(multipleId_);
    // Coins of no amount are neither shown nor paid.
    finalCoins = replyCoins(entry["final_coins"], "big win final_coins").value_or(0);
    baseCoins_ = replyCoins(entry["base_coins"], "big win base_coins").value_or(0);
    // Set by the first answer only, and after baseCoins_, which it reads. With spins from
    // 1'000'000 to 2'000'000 and from there to 6'000'000, gain() gives 5'000'000, not just the
    // last step.
    if (!firstBaseCoins_) firstBaseCoins_ = getBuyBaseCoins();
}

// The stored big win and the super star data stay; firstBaseCoins_ has to go, or the next wheel
// would measure its gain from this one's start.
void BigWinMultiControl::cleanShowBigWinBuyCache() {
    buyItem_.clear();
    buyPrice_ = {};
    baseCoins_ = finalCoins = 0;
    firstBaseCoins_.reset();
    multiple_ = multipleId_ = buyTimes = 0;
}

Coins BigWinMultiControl::getBuyBaseCoins() const {
    return orBigWin(baseCoins_);
}

Coins BigWinMultiControl::getBuyFinalCoins() const {
    return orBigWin(finalCoins);
}

}
