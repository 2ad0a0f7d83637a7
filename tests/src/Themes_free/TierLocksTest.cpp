/*
 * Checks how a five-tier jackpot display locks its tiers by total bet and how it writes their
 * values. The first tests call the lock rules and the text formatter directly; the last drives a
 * display through attach, freshLocks and fresh, recording its lock callbacks and reading its
 * labels. The display keeps state between calls, so each expectation there depends on the calls
 * before it.
 */
#include "Themes_free/features/TierLocks.h"
#include "Utils/Stage.h"
#include "engine/Label.h"
#include "harness/GameTest.h"

#include <gtest/gtest.h>

namespace casino {
namespace {

// The first economy's lock bets of the two five-tier displays.
const List<Coins> kLockBets = {1000, 1000, 1000, 100000, 250000};

TEST(TierLockRules, ARefreshTellsWhetherTheFirstChangedTierOpened) {
    struct Case {
        Coins from, to;
        LockChange change;
    };
    // Going from 100000 to 500 closes tiers 1 to 4, and the first of them decides the answer:
    // unlockedMore is false. From 2000 to 5000 no lock bet is crossed, so nothing changed.
    for (const Case& c : {Case{1000, 100000, {.changed = true, .unlockedMore = true}},
                          {100000, 500, {.changed = true, .unlockedMore = false}},
                          {999, 1000, {.changed = true, .unlockedMore = true}},
                          {2000, 5000, {}},
                          {250000, 99999, {.changed = true, .unlockedMore = false}}}) {
        TierLocks locks(kLockBets);
        // The first refresh only learns the locks, so the entry plays no sound.
        EXPECT_EQ(locks.refresh(c.from), LockChange{});
        EXPECT_EQ(locks.refresh(c.to), c.change) << c.from << " to " << c.to;
    }
}

TEST(TierLockRules, ATotalBetEqualToTheLockBetOpensTheTier) {
    const TierLocks locks(kLockBets);
    EXPECT_TRUE(locks.isUnlocked(4, 100000));
    EXPECT_FALSE(locks.isUnlocked(4, 99999));
    EXPECT_FALSE(locks.isUnlocked(5, 100000));
}

TEST(TierLockRules, LargeValuesAreShortenedFromTheirTiersThreshold) {
    EXPECT_EQ(tierValueText(99'999, 100'000), "$99,999");
    EXPECT_EQ(tierValueText(125'000, 100'000), "$125.00K");
    // The threshold decides, not the size of the value: 12,500,000 stays in full below a threshold
    // of a hundred billion.
    EXPECT_EQ(tierValueText(12'500'000, 100'000'000'000), "$12,500,000");
    EXPECT_EQ(tierValueText(250'000'000'000, 100'000'000'000), "$250.00B");
}

using TierDisplayPlay = tools::GameTest;

TEST_F(TierDisplayPlay, RisesCountUpAndFallsAreWrittenAtOnce) {
    const TierDisplayLook look{.multiples = {10, 50, 100, 500, 1000},
                               .shortFrom = {100000, 100000, 100000, 100000, 100000}};
    game.startBare();
    TierJackpotDisplay display(look, kLockBets);
    // Before its labels come, a display does nothing.
    EXPECT_EQ(display.freshLocks(100000), LockChange{});
    display.fresh({5, 5, 5, 5, 5}, 100, true);
    const Ref<Node> holder = quor::scene()->addChild(create<Node>());
    List<Ref<Label>> labels;
    for (int tier : range(1, 5)) {
        (void)tier;
        labels.push(holder->addChild(create<Label>()));
    }
    List<std::pair<int, bool>> lockCalls;
    display.attach(labels, holder->call([&lockCalls](int tier, bool locked, double) {
        lockCalls.push({tier, locked});
    }));

    // Locks animate only where they change: all five at first, then tier 4 alone.
    display.freshLocks(1000);
    // Five calls also show that the freshLocks(100000) made before attach left no locks behind;
    // otherwise tier 4 alone would differ here.
    EXPECT_EQ(lockCalls.size(), 5);
    // List counts from 1, so this is the fourth call, the one for tier 4.
    EXPECT_EQ(lockCalls[4], (std::pair{4, true}));
    EXPECT_EQ(display.freshLocks(100000), (LockChange{.changed = true, .unlockedMore = true}));
    ASSERT_EQ(lockCalls.size(), 6);
    EXPECT_EQ(lockCalls[6], (std::pair{4, false}));

    display.fresh({0, 0, 0, 0, 0}, 100, false);
    EXPECT_EQ(labels[2]->text(), "$5,000");
    // Tier 1 is worth its pot plus its multiple of the bet: 1000 + 10 * 100 = 2000. The label is
    // still on its way after one second and has arrived after four.
    display.fresh({1000, 0, 0, 0, 0}, 100, true);
    game.wait(1);
    EXPECT_NE(labels[1]->text(), "$2,000");
    game.wait(3);
    EXPECT_EQ(labels[1]->text(), "$2,000");
    EXPECT_EQ(display.shown(1), 2000);
    display.fresh({0, 0, 0, 0, 0}, 100, true);
    EXPECT_EQ(labels[1]->text(), "$1,000");
}

}
}
