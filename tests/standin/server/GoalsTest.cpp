#include "server/Goals.h"
#include "ServerTable.h"

namespace standin {
namespace {

using Goals = ServerTable;

TEST_F(Goals, ASpinCountsAlikeForEveryFeatureAndAFreeOneOnlyByItsWin) {
    play();
    Request message = request("batch_spin");
    Spin spin(message, 1);
    const Coins bet = spin.totalBet();
    const struct {
        bool isFree;
        Coins win;
        std::int64_t spins, bets, winningSpins, wins;
    } cases[] = {
        {false, 0, 1, bet, 0, 0},
        {false, 500, 1, bet, 1, 500},
        {true, 0, 0, 0, 0, 0},
        {true, 800, 0, 0, 1, 800},
    };
    for (const auto& [isFree, win, spins, bets, winningSpins, wins] : cases) {
        SCOPED_TRACE(testing::Message() << "free " << isFree << ", win " << win);
        spin.isFree = isFree;
        spin.win = win;
        EXPECT_EQ(tallyOf(spin, Tally::Spins), spins);
        EXPECT_EQ(tallyOf(spin, Tally::Bets), bets);
        EXPECT_EQ(tallyOf(spin, Tally::WinningSpins), winningSpins);
        EXPECT_EQ(tallyOf(spin, Tally::Wins), wins);
    }
}

TEST_F(Goals, AStepsGoalsMoveByTheirTypeStopAtTheirTotalsAndAreMetTogether) {
    play();
    Request message = request("batch_spin");
    Spin spin(message, 1);
    const Coins bet = spin.totalBet();
    Value goals = Value::list({questGoal(SpinTimes, 2), questGoal(BetTotal, bet + bet / 2), questGoal(WinTimes, 1)});

    GoalsCount count = countGoals(goals, spin);
    EXPECT_FALSE(count.allMet);
    EXPECT_EQ(count.updated.toJson(), fmt::format(R"({{"1":[13,2,1],"2":[9,{},{}]}})", bet + bet / 2, bet));

    spin.win = 100;
    count = countGoals(goals, spin);
    EXPECT_TRUE(count.allMet);
    EXPECT_EQ(goals.toJson(), fmt::format("[[13,2,2],[9,{0},{0}],[1,1,1]]", bet + bet / 2));

    count = countGoals(goals, spin);
    EXPECT_TRUE(count.allMet);
    EXPECT_EQ(count.updated.size(), 0);
}

}
}
