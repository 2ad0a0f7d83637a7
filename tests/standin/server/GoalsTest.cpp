#include "server/Goals.h"
#include "ServerTable.h"
#include "server/StoreEvents.h"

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

namespace standin {
namespace {

using BothQuests = ServerTable;

// The client hands a spin's quest block to the new player's quest while that one is open, so only it counts there.
TEST_F(BothQuests, ARoomOfBothQuestsCountsOnlyForTheNewPlayersOne) {
    options.events = {kQuestEvent, kNewPlayerQuestEvent};
    open();
    logIn();
    makeNewcomer(account());
    ASSERT_EQ(ask("new_user_quest")["nq_state"].asInt(), 1) << "open";
    ask("quest_info", Value::map({{"user_quest_diffculty", 1}}));
    // The quest's second step and the new player's first share a room.
    account().state("quest").set("step", 2);
    const Value before = account().state("quest")["goals"].clone();
    ASSERT_EQ(ask("enter_theme", Value::map({{"theme_id", 40034}}))["theme_id"].asInt(), 40034);

    const int lines = server->machine(40034).betLines;
    const Value result = ask("batch_spin", Value::map({{"count", 1}, {"bet", 100.0}, {"lines", lines}}))["list"][1];
    EXPECT_TRUE(result["event_27"]["update_goal"]);
    EXPECT_EQ(account().state("new_player_quest")["goals"][1][1][3].asInt(), 1) << "one spin counted";
    EXPECT_EQ(account().state("quest")["goals"], before) << "the quest's own goals stay";
}

}
}

namespace standin {
namespace {

using NewPlayersQuest = ServerTable;

// The quest is for newcomers: it is first announced below its open level, and a player who first asks from there on,
// one of long standing, never gets it.
TEST_F(NewPlayersQuest, OnlyAPlayerWhoFirstAsksBelowItsOpenLevelGetsIt) {
    options.events = {kNewPlayerQuestEvent};
    open();
    logIn();
    ASSERT_GE(account().level(), 4);
    EXPECT_EQ(ask("new_user_quest")["nq_state"].asInt(), -1) << "a veteran";

    options.player = Player::New;
    restartServer();
    logIn(Value::map({{"duid", "newcomer"}}));
    EXPECT_EQ(ask("new_user_quest")["nq_state"].asInt(), 0) << "announced";
    account().setLevel(4);
    EXPECT_EQ(ask("new_user_quest")["nq_state"].asInt(), 1) << "open from level 4";
}

// The choice is kept with the account: a newcomer who has grown past the open level after a restart plays on, and so
// does an account saved before the choice was kept that has already finished a step.
TEST_F(NewPlayersQuest, ANewcomersQuestOutlivesARestartAndLevelUps) {
    const platform::TempFolder folder;
    options.folder = folder.path();
    options.events = {kNewPlayerQuestEvent};
    options.player = Player::New;
    open();
    logIn();
    EXPECT_EQ(ask("new_user_quest")["nq_state"].asInt(), 0) << "announced";
    restartServer();
    logIn();
    account().setLevel(30);
    const Value quest = ask("new_user_quest");
    EXPECT_EQ(quest["nq_state"].asInt(), 1) << "open";
    EXPECT_EQ(quest["user_quest_step"].asInt(), 1);

    account().state("new_player_quest").set("step", 3).erase("newcomer");
    EXPECT_EQ(ask("new_user_quest")["user_quest_step"].asInt(), 3) << "saved before the choice was kept";
}

}
}
