/*
 * Runs the readers of bets, coin products and whole figures over tables of inputs at the edges of
 * their ranges. The two kinds of limit differ: a bet above the largest is refused and gives no
 * value, while a product or whole figure beyond its range is held at the nearest end.
 */
#include "Model/Amounts.h"

#include "harness/GameTest.h"

#include <gtest/gtest.h>

namespace casino {
namespace {

using tools::json;

struct BetCase {
    const char* json;
    // Empty where the reply's value must be refused.
    std::optional<double> bet;
};

TEST(ReplyBets, AreReadOnlyUpToTheLargestBetAndListsHoldOnlyThoseAboveNothing) {
    // The limit of 1,000,000,000,000 is itself allowed and one more is not. A quoted number is
    // read like a bare one, and a single bet may be 0 or negative.
    const BetCase cases[] = {
        {"10", 10},
        {"4.9", 4.9},
        {"\"250000\"", 250'000},
        {"10000000000", 10'000'000'000},
        {"1000000000000", 1'000'000'000'000},
        {"1000000000001", std::nullopt},
        {"1e300", std::nullopt},
        {"100000000000000000", std::nullopt},
        {"0", 0},
        {"-10", -10},
        {"\"x\"", std::nullopt},
        {"[10]", std::nullopt},
        {"null", std::nullopt},
    };
    for (const BetCase& read : cases) {
        const std::optional<Bet> bet = replyBet(json(read.json), "bet");
        EXPECT_EQ(bet, read.bet ? std::optional(Bet::of(*read.bet)) : std::nullopt) << read.json;
    }
    // A list is stricter than a single bet: 0 and -5 are dropped along with the unreadable and
    // oversized entries, and the rest keep their order.
    EXPECT_EQ(replyBets(json("[10, 1e300, 0, 50, \"x\", -5, 100, 1000000000001]"), "bets"),
              (platform::List<Bet>{Bet::of(10), Bet::of(50), Bet::of(100)}));
    // An empty list is still an answer, unlike a default Value, which gives no list at all.
    EXPECT_EQ(replyBets(json("[]"), "bets"), platform::List<Bet>{});
    EXPECT_EQ(replyBets(platform::Value(), "bets"), std::nullopt);
}

struct ProductCase {
    Coins amount;
    std::int64_t factor;
    Coins product;
};

TEST(CoinProducts, AreExactWithinTheLargestAmountAndHeldThereBeyondIt) {
    constexpr Coins kLargest = platform::Value::kLargestAmount;
    // 100'000'000'000'000'000 x 1000 is 10^20, beyond what 64 bits hold, so multiplying first and
    // comparing afterwards would fail. The sign of the true product decides which end it is held
    // at.
    const ProductCase cases[] = {
        {2'500'000'000'000, 1000, 2'500'000'000'000'000},
        {-7, 3, -21},
        {0, std::numeric_limits<std::int64_t>::max(), 0},
        {kLargest, 1, kLargest},
        {100'000'000'000'000'000, 1000, kLargest},
        {kLargest / 2 + 1, 2, kLargest},
        {std::numeric_limits<Coins>::max(), 2, kLargest},
        {std::numeric_limits<Coins>::min(), 2, -kLargest},
        {-kLargest, 1000, -kLargest},
        {kLargest, -1000, -kLargest},
    };
    for (const ProductCase& each : cases)
        EXPECT_EQ(timesCoins(each.amount, each.factor), each.product) << each.amount << " x " << each.factor;
}

struct WholeCase {
    double number;
    int whole;
};

TEST(WholeFigures, AreCutTowardZeroAndHeldWithinTheirRange) {
    // Converting a double outside int's range is undefined in C++, so 1e300 and infinity have to
    // be limited before the conversion. NaN gives 0.
    const WholeCase cases[] = {
        {0, 0},
        {2.99, 2},
        {8, 8},
        {8.5, 8},
        {9, 8},
        {1e15, 8},
        {1e300, 8},
        {-0.5, 0},
        {-1e300, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), 8},
    };
    for (const WholeCase& each : cases)
        EXPECT_EQ(wholeWithin(each.number, 0, 8), each.whole) << each.number;
    // A range reaching below zero is needed to tell cutting from rounding down, which would give
    // -4 here.
    EXPECT_EQ(wholeWithin(-3.7, -5, 5), -3);
    EXPECT_EQ(wholeWithin(-9, -5, 5), -5);
}

}
}
