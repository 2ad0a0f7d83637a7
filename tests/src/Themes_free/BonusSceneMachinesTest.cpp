/*
 * Plays the picking bonuses of four machines by tapping the screen against forced server results.
 * In the coin bonuses a tap uses up the next entry of the record's items, the stored record keeps
 * what is left, and the finished game sends one coin report. Most tests then play out and compare
 * the balance on screen with the server account. Dragon Lady's gems add free spins instead and
 * send no coin report. Lists count from one here, and range() includes its last number.
 */
#include "Controllers/Login/LoginControl.h"
#include "Utils/NumberText.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "harness/GameTest.h"
#include "server/Account.h"

namespace casino {
namespace {

using tools::json;

// A machine's number also ends the name of its stored record, so that kLong's is
// bonus_game_data10.
constexpr int kLong = 10, kDragonLady = 10056, kRereZeviv = 10072, kCinderella = 10083;
constexpr const char* kCollect = "collect_bonus_game_coins";

// Both helpers leave the bonus on screen ready for a pick, so a test can go straight on to its
// taps.
class BonusSceneMachinesTest : public tools::GameTest {
protected:
    /// Spins into the start page of a bonus and taps it.
    void startBonus(int machine, const char* place, const Value& record) {
        game.enter(machine);
        // The result has to be forced before the spin that uses it. Its own win is 0, which leaves
        // the record's "pays" as the amount to look for in the report.
        game.force(json(R"({"win": 0})").set("place", place).set("bonus", record));
        game.spin();
        game.waitFor("button");
        game.wait(3.5);
        game.tap("button");
        game.wait(0.5);
    }

    // Restarts the app in the middle of a bonus and goes back in through the offer of the saved
    // game. The caller goes on with the first item that was not picked before.
    void resume(int machine) {
        game.restart();
        game.open(machine);
        game.waitFor("saved");
        game.wait(1);
        game.tap("play");
        game.wait(0.5);
    }
};

// Seven spins are there from the start and a pick adds its gem's number: 7 + 2 + 5 + 4 = 18. Three
// fives make 7 + 5 + 5 + 5 = 22, and the last pick adds the ten as well, 32. The forced free_spins
// agrees with that final sum.
TEST_F(BonusSceneMachinesTest, DragonLadyAddsEachGemToSevenAndTenForThreeDiamonds) {
    const struct {
        const char* items;
        List<std::string> totals;
        int spins;
    } games[] = {{"[2, 5, 4]", {"9", "14", "18"}, 18}, {"[5, 5, 5]", {"12", "17", "32"}, 32}};
    for (const auto& [items, totals, spins] : games) {
        SCOPED_TRACE(items);
        game.enter(kDragonLady);
        const Value record = json(R"({"count": 1, "left_items": ["22 of 1"]})").set("items", json(items));
        game.force(json(R"({"place": "3 s reels 1-3", "win": 0})")
                       .set("free_spins", spins)
                       .set("send", Value::map({{"theme_kitty_free_spin_game", record}})));
        game.spin();
        game.waitFor("button");
        game.wait(2);
        game.tap("button");
        game.wait(0.5);
        EXPECT_EQ(game.text("beijing/fsCount"), "7");
        for (int gem : range(1, 3)) {
            game.tap(fmt::format("beijing/fenjie{}", gem));
            // A second touch while the gem turns does nothing.
            game.tap(fmt::format("beijing/fenjie{}", gem + 10));
            game.wait(2);
            EXPECT_EQ(game.text("beijing/fsCount"), totals[gem]);
        }
        game.playOut();
        // The gems win spins and not coins, so no coin report may go out.
        EXPECT_TRUE(game.sent(kCollect).empty());
        EXPECT_EQ(game.coins(), game.account().coins());
    }
}

TEST_F(BonusSceneMachinesTest, DragonLadysGemPickLiesUnderTheRaisedHeader) {
    game.enter(kDragonLady);
    // The gems bring 7 + 1 + 2 + 3, the 13 free spins of the forced result.
    const Value record = json(R"({"items": [1, 2, 3], "left_items": ["22 of 1"]})");
    game.force(json(R"({"place": "3 s reels 1-3", "win": 0, "free_spins": 13})")
                   .set("send", Value::map({{"theme_kitty_free_spin_game", record}})));
    game.spin();
    game.waitFor("button");
    game.wait(2);
    game.tap("button");
    game.wait(0.5);
    ASSERT_TRUE(game.sees("beijing/fenjie1"));
    // In drawing order, the header's balance comes after the last gem, so it stays in sight over the pick.
    const Value nodes = game.tree();
    // Zero means not found. lastGem moves on to the last match while header stays on its first, so
    // the comparison puts the gems before the whole header. A missing header fails it, and the
    // assertion on the first gem rules out a missing gem.
    int lastGem = 0, header = 0;
    for (int index : range(1, nodes.size())) {
        const std::string path = nodes[index]["path"].asText();
        if (path.find("fenjie") != std::string::npos) lastGem = index;
        if (!header && path.find("Header_Node") != std::string::npos) header = index;
    }
    EXPECT_GT(header, lastGem);
    game.playOut();
}

// The number of picks comes from the entry "12 of 100" and not from count, which is 5. Twelve
// items of 100 give the 1200 that is paid.
TEST_F(BonusSceneMachinesTest, LongPlaysTwelvePicksAndKeepsTheSavedOnesOnResume) {
    startBonus(kLong, "3 b line", json(R"({"count": 5, "items": ["12 of 100"], "pays": 1200})"));
    EXPECT_EQ(game.db("bonus_game_data10")["times"], 12);
    for (int item : range(1, 4)) {
        game.tap(fmt::format("{:03d}", item));
        game.wait(1.2);
    }
    resume(kLong);
    // Four of the twelve picks are spent, so 8 remain and play goes on at item 5, the node "005".
    EXPECT_EQ(game.db("bonus_game_data10")["times"], 8);
    for (int item : range(5, 12)) {
        game.tap(fmt::format("{:03d}", item));
        game.wait(1.2);
    }
    game.playOut();
    const Value reports = game.sent(kCollect);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[1]["bonus_game_coins"], 1200);
    EXPECT_EQ(game.coins(), game.account().coins());
}

// The coins add up to 500 + 200 + 300 = 1000 and one text makes the multiplier 2, which pays 2000.
// It also covers coins found after the text. Four slippers are opened with a count of three.
TEST_F(BonusSceneMachinesTest, CinderellaMultipliesItsCoinsByEachTextFound) {
    startBonus(kCinderella, "3 b line", json(R"({"count": 3, "items": [500, "multiple", 200, 300], "pays": 2000})"));
    for (int slipper : range(1, 4)) {
        game.tap(fmt::format("di/click_{}", slipper));
        game.wait(1.1);
        // The text gives its pick back.
        if (slipper == 2) EXPECT_EQ(game.text("desc/cnt"), "2");
    }
    // The report is looked for before the end page is waited for, as it goes out without a tap on
    // that page.
    const Value reports = game.sent(kCollect);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[1]["bonus_game_coins"], 2000);
    game.waitFor("button");
    EXPECT_EQ(game.text("ziti"), COIN_PARSER(2000));
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// A text adds one to the multiplier and does not double it: two texts make 3, and 1000 coins pay
// 3000.
TEST_F(BonusSceneMachinesTest, CinderellaTakesUpItsMultiplierAgainOnResume) {
    startBonus(kCinderella, "3 b line",
               json(R"({"count": 3, "items": ["multiple", "multiple", 500, 200, 300], "pays": 3000})"));
    for (int slipper : range(1, 3)) {
        game.tap(fmt::format("di/click_{}", slipper));
        game.wait(1.1);
    }
    resume(kCinderella);
    EXPECT_THAT(game.find("desc/mul")->describe().picture, testing::EndsWith("x_3.png"));
    // A slipper opened before the restart must not be offered again.
    EXPECT_FALSE(game.sees("di/click_1"));
    // Of the three picks just the 500 has used one, so two are left.
    for (int slipper : range(4, 5)) {
        game.tap(fmt::format("di/click_{}", slipper));
        game.wait(1.1);
    }
    const Value reports = game.sent(kCollect);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[1]["bonus_game_coins"], 3000);
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// The record's items name the strikes by order of picking, here the second, fourth and sixth pick.
// The other picks climb the values from the first one, 100 + 200 + 300 = 600, and the third strike
// ends the game.
class EggBonusTest : public BonusSceneMachinesTest {
protected:
    static constexpr const char* kRecord = "bonus_game_data10072";

    void start() {
        startBonus(kRereZeviv, "1 b reels 3",
                   json(R"({"count": 9, "items": [2, 4, 6], "values": [100, 200, 300, 400, 500, 600, 700, 800, 5000],
                            "pays": 600})"));
    }

    // The caller states the outcome that it expects, because a strike takes longer to play than an
    // egg that pays.
    void tapEgg(int egg, bool strike) {
        game.tap(fmt::format("bg/egg_{}", egg));
        game.wait(strike ? 3.6 : 0.7);
    }
};

TEST_F(EggBonusTest, EggsClimbTheLadderUntilTheThirdStrike) {
    start();
    for (int egg : range(1, 6))
        tapEgg(egg, egg % 2 == 0);
    // Six of the nine picks are used, and the other three stay unused in the record.
    EXPECT_EQ(game.db(kRecord)["times"], 3);
    // The game is over: a further egg does nothing.
    game.tap("bg/egg_7");
    game.wait(1);
    EXPECT_EQ(game.db(kRecord)["times"], 3);
    const Value reports = game.sent(kCollect);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[1]["bonus_game_coins"], 600);
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(EggBonusTest, TheHiddenCoinsLabelWritesTheWinWithOneDollarSign) {
    start();
    tapEgg(1, false);
    // The scene's own coins label is never shown, but it writes the win as the ladder writes its steps.
    std::vector<std::string> texts;
    engine().runningScene()->walk(
        [&texts](const Node& node) {
            if (const auto text = node.describe().text) texts.push_back(*text);
        },
        true);
    EXPECT_THAT(texts, testing::Not(testing::Contains(testing::StartsWith("$$"))));
    game.playOut();
}

// With one strike in items the game ends by using up its three picks: 100, a strike, then 200,
// which makes 300.
TEST_F(EggBonusTest, AGameEndingOnAnEggLeavesAnEggsDelayAfterItsReport) {
    startBonus(kRereZeviv, "1 b reels 3",
               json(R"({"count": 3, "items": [2], "values": [100, 200, 300, 400, 500, 600, 700, 800, 5000],
                        "pays": 300})"));
    tapEgg(1, false);
    tapEgg(2, true);
    game.tap("bg/egg_3");
    game.wait(0.7);
    const Value reports = game.sent(kCollect);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[1]["bonus_game_coins"], 300);
    // The page is still missing 0.7 seconds after the tap and has to be there a second later, well
    // within the 3.6 seconds that tapEgg() allows a strike.
    EXPECT_FALSE(game.sees("button"));
    // The end page follows the egg's own delay, not a strike's.
    game.wait(1);
    EXPECT_TRUE(game.sees("button"));
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(EggBonusTest, AGameSavedOnItsThirdStrikeEndsAtOnceWithTheSavedWin) {
    start();
    for (int egg : range(1, 5))
        tapEgg(egg, egg % 2 == 0);
    game.restart();
    // The third strike was saved, and the app stopped before its report went out.
    Value record = game.db(kRecord);
    record.table("collectedItems").set("egg_6", "strike");
    // Five picks left times at 4, so the sixth brings it to 3.
    record.set("times", 3).set("count", 3);
    // The changed record must be in place before the machine is opened, so the steps of resume()
    // are written out here.
    LoginControl::getInstance().saveBonus(kRereZeviv, record);

    game.open(kRereZeviv);
    game.waitFor("saved");
    game.wait(1);
    game.tap("play");
    game.wait(0.5);
    // Egg 7 was never touched, so a game that was still open would take it and lower times to 2.
    game.tap("bg/egg_7");
    game.wait(1);
    EXPECT_EQ(game.db(kRecord)["times"], 3);
    const Value reports = game.sent(kCollect);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[1]["bonus_game_coins"], 600);
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(EggBonusTest, AnEggStillFadingOutIsNoSecondPickAndAResumedGamePaysTheServersWin) {
    start();
    tapEgg(1, false);
    // The first egg still fades out once its pick has resolved; a tap on it would be the second tap, a strike.
    tapEgg(1, true);
    // Nine less one: the second tap on egg 1 used no pick.
    EXPECT_EQ(game.db(kRecord)["times"], 8);
    EXPECT_EQ(game.db(kRecord)["collectedItems"].size(), 1);
    tapEgg(2, true);
    tapEgg(3, false);
    resume(kRereZeviv);
    // An egg, a strike and an egg came before the restart, so picks 4 and 6 are the strikes that
    // remain.
    for (int egg : range(4, 6))
        tapEgg(egg, egg % 2 == 0);
    game.playOut();
    const Value reports = game.sent(kCollect);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[1]["bonus_game_coins"], 600);
    EXPECT_EQ(game.coins(), game.account().coins());
}

}
}
