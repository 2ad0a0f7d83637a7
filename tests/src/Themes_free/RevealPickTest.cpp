/*
 * Plays a reveal pick's record without a screen, from the server's JSON to the texts shown for it.
 * A touch spends a pick, takes the next outcome from items whichever place was touched, applies it
 * and then checks for the end. Untouched places draw from left_items in the same way. A stored
 * record keeps its totals and touched places but deals its outcomes from the start, so a resume
 * has to replay them.
 */
#include "Themes_free/features/RevealPick.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

namespace casino {
namespace {

using tools::json;

// An item of type 1 adds coins, type 2 raises the multiplier by hundredths and type 3 adds picks.
Value bowRecord() {
    return json(R"({"game_type": 2, "bonus_game_id": 7, "init_pick": 3, "init_mul": 1, "bet": 300,
                    "bonus_value": 13500,
                    "items": [{"type": 1, "value": 5000}, {"type": 3, "value": 1}, {"type": 2, "value": 50},
                              {"type": 1, "value": 4000}],
                    "left_items": [{"type": 2, "value": 100}, {"type": 1, "value": 800}]})");
}

RevealOutcome pick(RevealPickRecord& record, int target) {
    // The order matters on the last pick: it is spent first, then an extra pick won by it is
    // added, and only then is the end checked. One more outcome must still be left in items.
    record.spendPick();
    const std::optional<RevealOutcome> outcome = record.nextPicked();
    EXPECT_TRUE(outcome);
    record.reveal(target, *outcome);
    record.markEndWhenDue();
    return *outcome;
}

TEST(RevealPickRules, PicksFollowTheServersListToTheEnd) {
    RevealPickRecord record(bowRecord());
    record.fillDefaults();
    EXPECT_EQ(record.picksLeft(), 3);
    EXPECT_EQ(record.multiplier(), 1);

    EXPECT_EQ(pick(record, 4).kind, RevealKind::Coins);
    EXPECT_EQ(record.curWin(), 5000);
    // Extra picks keep the game going.
    EXPECT_EQ(pick(record, 9).kind, RevealKind::Picks);
    // 3 picks, less 2 spent, plus the 1 just won.
    EXPECT_EQ(record.picksLeft(), 2);
    // 50 hundredths raise the multiplier from 1 to 1.5.
    pick(record, 1);
    EXPECT_DOUBLE_EQ(record.multiplier(), 1.5);
    EXPECT_EQ(multiplierText(record.multiplier()), "X1.5");
    EXPECT_FALSE(record.isEnded());
    pick(record, 18);
    EXPECT_EQ(record.picksLeft(), 0);
    EXPECT_TRUE(record.isEnded());
    EXPECT_EQ(record.clicked(), (List<int>{4, 9, 1, 18}));
    // 9,000 is the two coin outcomes, 5000 + 4000, before the multiplier.
    EXPECT_EQ(prizeFormula(record), "9,000X1.5X300 = 13,500");

    // The unpicked places get the leftovers in board order, and then nothing.
    EXPECT_EQ(record.nextLeft()->value, 100);
    EXPECT_EQ(record.nextLeft()->kind, RevealKind::Coins);
    EXPECT_FALSE(record.nextLeft());
    EXPECT_FALSE(record.nextPicked());
}

TEST(RevealPickRules, AResumedRecordKeepsItsTotalsAndDealsThePicksAgain) {
    RevealPickRecord first(bowRecord());
    first.fillDefaults();
    pick(first, 4);
    pick(first, 9);
    // What was stored after the last revealed pick; a touch in flight is not in it.
    const std::string stored = first.data().toJson();
    first.spendPick();
    RevealPickRecord resumed(Value::fromJson(stored).value());
    resumed.fillDefaults();
    EXPECT_EQ(resumed.curWin(), 5000);
    EXPECT_EQ(resumed.picksLeft(), 2);
    EXPECT_EQ(resumed.clicked(), (List<int>{4, 9}));
    // Restoring the two places deals their outcomes again; the next pick takes the third.
    EXPECT_EQ(resumed.nextPicked()->value, 5000);
    EXPECT_EQ(resumed.nextPicked()->kind, RevealKind::Picks);
    EXPECT_EQ(resumed.nextPicked()->kind, RevealKind::Multiplier);
    EXPECT_FALSE(resumed.isEnded());
}

TEST(RevealPickRules, ARecordWithoutAPrizePaysNothing) {
    Value data = bowRecord();
    data.erase("bonus_value");
    RevealPickRecord record(data);
    record.fillDefaults();
    EXPECT_EQ(record.prize(), 0);
    // Nothing was revealed, so the sum is 0 and the multiplier is still init_mul.
    EXPECT_EQ(prizeFormula(record), "0X1X300 = 0");
}

TEST(RevealPickRules, TheTotalRollsInSixthsOfASecond) {
    // A step is a sixth of the difference rounded away from zero: 5000 / 6 = 833.3 gives 834, and
    // -1000 / 6 = -166.7 gives -167. A small difference therefore still moves the total.
    EXPECT_EQ(rollStep(0, 5000, 1), 834);
    EXPECT_EQ(rollStep(5000, 5006, 1), 1);
    EXPECT_EQ(rollStep(5000, 4000, 1), -167);
    EXPECT_EQ(revealTotalText(100'000'000'000), "100,000,000,000");
    EXPECT_EQ(revealTotalText(250'000'000'000), "250B");
}

}
}
