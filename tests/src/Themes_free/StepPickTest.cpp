/*
 * Checks the pick feature at two levels: three tests call its plain functions on literal values,
 * and the last plays a game up to the pick boxes to time when they take touches.
 */
#include "Themes_free/features/StepPick.h"

#include "engine/Node.h"
#include "harness/GameTest.h"
#include "harness/Harness.h"
#include "server/Account.h"
#include "src/Themes_free/PickPresses.h"

#include <gtest/gtest.h>

namespace casino {
namespace {

using tools::json;

TEST(StepPick, ValuesChooseTheirEffect) {
    const struct {
        // Only -2 multiplies and coins start at 2; 1, 0, the other negatives and no value at all
        // count as picks.
        std::optional<Coins> value;
        StepValue kind;
    } cases[] = {
        {-2, StepValue::Multiplier}, {2, StepValue::Coins},  {150, StepValue::Coins}, {1, StepValue::Picks},
        {0, StepValue::Picks},       {-1, StepValue::Picks}, {-3, StepValue::Picks},  {std::nullopt, StepValue::Picks},
    };
    for (const auto& [value, kind] : cases)
        EXPECT_EQ(stepValueOf(value), kind) << value.value_or(999);
}

TEST(StepPick, AMissingValueIsThreeMorePicks) {
    const Value items = json("[150, -2, 40]");
    // Positions count from 1, so 0 and 4 fall outside the three items and give -1, as an absent
    // list does.
    EXPECT_EQ(stepValueAt(items, 1), 150);
    EXPECT_EQ(stepValueAt(items, 3), 40);
    EXPECT_EQ(stepValueAt(items, 4), -1);
    EXPECT_EQ(stepValueAt(items, 0), -1);
    EXPECT_EQ(stepValueAt(Value(), 1), -1);
    EXPECT_EQ(stepValueOf(stepValueAt(items, 4)), StepValue::Picks);
}

TEST(StepPick, TheSumWritesTheBetPlainly) {
    EXPECT_EQ(stepPickSum(150, 1000, 3), "150X1000X3=450,000");
    EXPECT_EQ(stepPickSum(12'500, 25'000, 1), "12,500X25000X1=312,500,000");
    EXPECT_EQ(stepPickSum(0, 500, 4), "0X500X4=0");
}

using StepPickPlay = tools::GameTest;

// The boxes take touches 2 s after the game layer shows: a press before then leaves a box as it is, a press after
// shrinks it, and its release opens it.
TEST_F(StepPickPlay, TheBoxesTakeTouchesTwoSecondsAfterTheBoard) {
    game.enter(40010);
    game.wait(1);
    // Forced before the spin, because the panel waited for below comes from that spin's result.
    game.force("bonus");
    game.spin();
    game.waitFor("Panel_1/btn", 40);
    game.wait(3.1);
    game.tap("Panel_1/btn");
    game.wait(1);
    expectABoxTakesTouchesOnlyAfter(game, "node_5/close", 1.6);
}

}
}
