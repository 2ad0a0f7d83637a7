#include "src/Themes_free/PlainMachineRig.h"

namespace casino {
namespace {

constexpr int kFortuneKitty = 10104, kLong = 10;

class WaitedReelTwinsTest : public PlainMachineRig {};

// The twins wait on the third reel for what the first two show: Fortune Kitty for scatters alone, Long for scatters or
// bonus symbols, each kind counted apart.
TEST_F(WaitedReelTwinsTest, TheThirdReelWaitsForTheKindsThatEachTwinCounts) {
    const struct {
        int machine;
        const char* board;
        const char* waited;
    } cases[] = {{kFortuneKitty, "s / s", "3"},
                 {kFortuneKitty, "b / b", ""},
                 {kLong, "s / s", "3"},
                 {kLong, "b / b", "3"},
                 {kLong, "s / b", ""}};
    for (const auto& [machine, board, waited] : cases) {
        SCOPED_TRACE(fmt::format("{}: {}", machine, board));
        open(machine);
        take(board);
        EXPECT_EQ(reelsWhere([this](int reel) { return theme->checkSpeedUp(reel); }), waited);
    }
}

TEST_F(WaitedReelTwinsTest, LongRollsNoWildOnceTheResultIsIn) {
    open(kLong);
    EXPECT_NE(dressed("w", {.col = 1}).key, "w");
    EXPECT_EQ(dressed("w", {.col = 5}).key, "w");
    take("7");
    EXPECT_NE(dressed("w", {.col = 5}).key, "w");
    EXPECT_EQ(dressed("w", {.col = 5, .index = 2}).key, "w");
}

}
}
