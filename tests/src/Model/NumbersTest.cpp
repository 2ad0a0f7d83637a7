/*
 * Reads the same reply values once as an index limited to 1 to 5 and once as an amount of coins,
 * and checks that whatever is out of range or no number gives nothing.
 */
#include "Model/Numbers.h"

#include "harness/GameTest.h"

#include <gtest/gtest.h>

namespace casino {
namespace {

using tools::json;

struct ReadCase {
    const char* json;
    std::optional<int> index;
    std::optional<Coins> coins;
};

TEST(ReplyNumbers, AreReadOnlyWithinTheirRange) {
    // 0 and 6 fall just outside the index range but are valid amounts. Coins refuse negative
    // numbers and also the largest 64-bit integer, although it would fit the type.
    const ReadCase cases[] = {
        {"1", 1, 1},
        {"5", 5, 5},
        {"\"3\"", 3, 3},
        {"0", std::nullopt, 0},
        {"6", std::nullopt, 6},
        {"-1", std::nullopt, std::nullopt},
        {"1000000000", std::nullopt, 1'000'000'000},
        {"9223372036854775807", std::nullopt, std::nullopt},
        {"-1e300", std::nullopt, std::nullopt},
        {"1e300", std::nullopt, std::nullopt},
        {"\"x\"", std::nullopt, std::nullopt},
        {"[1]", std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt},
        {"null", std::nullopt, std::nullopt},
    };
    for (const ReadCase& read : cases) {
        const platform::Value value = json(read.json);
        EXPECT_EQ(replyInt(value, 1, 5, "reel"), read.index) << read.json;
        EXPECT_EQ(replyCoins(value, "win"), read.coins) << read.json;
    }
}

}
}
