/*
 * Checks what spins pay, cost and report by forcing episodes or whole boards on the server and
 * comparing the replies with the account's coins and experience. Later tests follow state across
 * requests: free spins that outlast a login, results taken back because the client never showed
 * them, and batches cut short. The last one plays thousands of unforced spins to measure the
 * return. Lists count from 1, so [1] is a batch's first result.
 */
#include "ServerTable.h"
#include "server/Levels.h"

#include <gmock/gmock.h>

namespace standin {
namespace {

using testing::HasSubstr;

using Spins = ServerTable;

Value board(const char* top, const char* middle, const char* bottom) {
    return Value::map({{"board", Value::list({top, middle, bottom})}});
}

TEST_F(Spins, PayLinesByThePayTable) {
    // With one line the whole stake of 1000 lies on the middle row, so a win is the pay table's
    // multiple times 1000.
    play("play: {lines: 1, both_ways: true, wilds: {w2: 2}}");
    const struct {
        // Wilds stand in for the symbol beside them but pay as their own when alone, and a w2
        // doubles the win: 25 bets become 50. Five alike read the same from both sides and are
        // still paid once, 150 bets.
        const char* line;
        int bets;
        const char* first;
    } cases[] = {
        {"3 3 3 7 8", 25, R"({"count":3,"line":1,"symbol":3,"win":25000})"},
        {"w 3 w 3 8", 100, R"({"count":4,"line":1,"symbol":3,"win":100000})"},
        {"w w w 8 7", 100, R"({"count":3,"line":1,"symbol":"w","win":100000})"},
        {"3 w2 3_1 7 8", 50, R"({"count":3,"line":1,"symbol":3,"win":50000})"},
        {"8 7 4 4 4", 20, R"({"count":3,"line":1,"reverse":true,"symbol":4,"win":20000})"},
        {"4 4 4 4 4", 150, R"({"count":5,"line":1,"symbol":4,"win":150000})"},
        {"s s s 7 8", 0, "null"},
        {"10 10 10 7 8", 0, "null"},
    };
    for (const auto& [line, bets, first] : cases) {
        SCOPED_TRACE(line);
        const Coins before = account().coins();
        const Value result = spin(board(". . . . .", line, ". . . . ."));
        EXPECT_EQ(result["win_lines"][1].toJson(), first);
        // The stake comes off as well: a win of 25 bets leaves the account 24,000 up, and no win
        // leaves it 1000 down.
        EXPECT_EQ(result["coins"], before + (bets - 1) * kTotalBet);
    }
}

// A super spin bets each line twice: once from the left, and once from the right under its number after all the lines.
TEST_F(Spins, ASuperSpinBetsEveryLineTwiceAndNumbersItsWinsFromTheRightAfterTheLines) {
    play("play: {lines: 1, super_lines: 2}");
    const Value super = json(R"({"count": 1, "lines": 2, "is_super": 1})").set("bet", 1.0 * kTotalBet);
    const Coins before = account().coins();
    server->forced().push(board(". . . . .", "8 7 4 4 4", ". . . . ."));
    const Value result = ask("batch_spin", super)["list"][1];
    EXPECT_EQ(result["win_lines"][1].toJson(), R"({"count":3,"line":2,"reverse":true,"symbol":4,"win":20000})");
    EXPECT_EQ(result["coins"], before + (20 - 2) * kTotalBet);
    // Without super mode the same lines are no bet.
    EXPECT_FALSE(batch(json(R"({"lines": 2})")));
    // The refused request is reported as a fault, which would fail the test in TearDown, so it is
    // checked and removed here.
    EXPECT_THAT(faults.popBack(), HasSubstr("2 lines"));
    faults.clear();
}

TEST_F(Spins, PayWaysByTheirNumber) {
    play("play: {ways: 27}");
    // Symbol 3 stands twice on the first reel and once on the third, with a wild between: 2 x 1 x
    // 1 ways. Positions are reel, then row counted from the bottom. The win is 2 x 25 x 1000 / 27
    // = 1851.85, rounded to 1852.
    const Value result = spin(board("3 7 3 8 8", "3 w 6 9 9", "4 5 6 9 8"));
    ASSERT_EQ(result["win_ways"].size(), 1);
    EXPECT_EQ(result["win_ways"][1]["win_pos"], json("[[1,2],[1,3],[2,2],[3,3]]"));
    EXPECT_EQ(result["total_win"], 1852) << "two of the 27 ways, each paying 25";
    EXPECT_EQ(result["win_lines"], Value::list());
}

TEST_F(Spins, LeaveOutEveryKeyThatWouldStartAStep) {
    play();
    const Value result = spin("lose");
    EXPECT_EQ(result["win_lines"], Value::list());
    // The key itself must be missing: has() would also find one that holds false or 0.
    for (const char* key : {"free_spins", "jackpot_win", "big_win", "mega_win", "5ofakind", "levelup", "bonus_game"})
        EXPECT_FALSE(result.has(key)) << key;
    EXPECT_TRUE(spin("big_win")["big_win"]);
    EXPECT_TRUE(spin("mega_win")["mega_win"]);
    EXPECT_TRUE(spin("five_of_a_kind")["5ofakind"]);
}

TEST_F(Spins, FreeSpinsCostNothingKeepTheirBetAndAreResumed) {
    play("episodes: {free_spins: {free_spins: 3, round: {win: 0}, retrigger: false}}");
    // This spin is paid and wins the three free ones; the coins after it must then stand still
    // until they are used up.
    const Value coins = spin("free_spins")["coins"];
    EXPECT_EQ(spin()["coins"], coins);

    logIn();
    const Value entry = enter();
    EXPECT_EQ(entry["free_spins"], 2);
    EXPECT_EQ(entry["bet"], 20);
    const std::int64_t experience = account().experience();
    // The request's bet of 500 is ignored: the free spin earns experience for the 1000 it was won
    // with.
    EXPECT_EQ(batch(json(R"({"bet": 500})"))[1]["experience"], experience + kTotalBet);
    EXPECT_EQ(spin()["coins"], coins) << "the last one, whose request looks like a paid spin's";
    EXPECT_EQ(spin("lose")["coins"], coins.asInt64() - kTotalBet);
    EXPECT_FALSE(enter()["free_spins"]);
}

TEST_F(Spins, ResultsThatWereNeverShownAreUndoneButNothingElseIs) {
    options.batchSize = 3;
    play();
    server->forced() = {"lose", "big_win", "free_spins"};
    const Value results = batch();
    ASSERT_EQ(results.size(), 3);
    account().addCoins(777); // a purchase, say

    server->options().batchSize = 1;
    // Asking for the second result's index takes back that one and the third, then plays the
    // second again with the same forced episode. Its win may differ, so the coins are worked out
    // from the first result, the 777 added since, the stake and the new win.
    const Value again = batch(Value::map({{"require_index", results[2]["spin_index"]}}))[1];
    EXPECT_EQ(again["spin_index"], results[2]["spin_index"]);
    EXPECT_EQ(again["episode"], "big_win");
    EXPECT_EQ(again["experience"], results[2]["experience"]);
    EXPECT_EQ(again["coins"], results[1]["coins"].asInt64() + 777 - kTotalBet + again["total_win"].asInt64());

    const Value shown = Value::map({{"spin_ack", Value::map({{"spin_index", again["spin_index"]}})}});
    // The free spins' episode was taken back too, so it comes up again here. The login then
    // acknowledges only the spin before it, which undoes this one; a second login with the same
    // acknowledgement changes nothing more.
    ASSERT_TRUE(spin()["free_spins"]);
    EXPECT_EQ(logIn(shown)["coins"], again["coins"]);
    EXPECT_EQ(logIn(shown)["coins"], again["coins"]);
    EXPECT_FALSE(enter()["free_spins"]);
}

TEST_F(Spins, ABatchEndsAtALevelUpAndWhenTheCoinsRunOut) {
    options.batchSize = 3;
    options.player = Player::New;
    play();
    // One stake short of level 2, so the first of the three spins levels up and ends the batch.
    account().record().set("experience", levelStart(0, 2) - kTotalBet);
    const Value levelled = batch();
    ASSERT_EQ(levelled.size(), 1);
    EXPECT_EQ(levelled[1]["levelup"][1]["level"], 2);

    account().state("machines").erase("1");
    // Coins for two losing spins: the batch stops after them without a third entry, and only the
    // next request says that the coins are out.
    account().setCoins(2 * kTotalBet);
    server->forced() = {"lose", "lose"};
    EXPECT_EQ(batch().size(), 2);
    EXPECT_EQ(batch(), json(R"([{"theme_id": 1, "out_of_coins": 1, "coins": 0}])"));
}

TEST_F(Spins, ALevelPaysItsBonusOnceAndAVideoDoublesItOnce) {
    options.player = Player::New;
    play();
    const Coins before = account().coins();
    const Value levels = ask("add_exp", Value::map({{"exp", levelStart(0, 3)}}))["levelup"];
    ASSERT_EQ(levels.size(), 2);
    const Coins second = levels[1]["level_up_bonus"].asInt64(), third = levels[2]["level_up_bonus"].asInt64();
    EXPECT_EQ(second, levelUpBonus(2));
    EXPECT_EQ(account().coins(), before + second + third);

    // The first claim doubles level 2's bonus, the repeat pays nothing, and the last matches no
    // level's bonus.
    for (Coins claimed : {second, second, third + 1})
        ask("levelup_ads_reward", Value::map({{"coins", claimed}, {"coins_string", std::to_string(claimed)}}));
    EXPECT_EQ(account().coins(), before + 2 * second + third) << "once per level, and only its own bonus";
}

TEST_F(Spins, ReturnAboutNinetyFivePercentWithAFeatureEveryFewDozen) {
    play("play: {lines: 10}");
    const Coins before = account().coins();
    int paid = 0, features = 0;
    Coins extras = 0; // the level bonuses and house prizes are paid beside the wins, so not part of the return
    for (int left = 0; paid < 2000;) {
        // A spin uses up a free one if any are left and counts as paid otherwise, so only paid
        // spins enter the stake total.
        left > 0 ? --left : ++paid;
        const Value result = spin();
        const int won = result["free_spins"].asInt();
        left += won;
        features += won > 0;
        for (const Value& level : result["levelup"])
            extras += level["level_up_bonus"].asInt64();
        extras += result["hp_data"]["hp_reward"].asInt64();
    }
    // The stakes are already taken off this difference, hence the 1 added below: 100,000 lost on
    // 2000 spins of 1000 is a return of 0.95.
    const Coins won = account().coins() - before - extras;
    EXPECT_NEAR(1 + static_cast<double>(won) / (paid * kTotalBet), 0.95, 0.05);
    // The division is a whole-number one; 28 to 83 features in 2000 paid spins pass.
    EXPECT_NEAR(paid / features, 48, 24);
}

}
}
