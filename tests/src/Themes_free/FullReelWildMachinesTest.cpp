/*
 * Covers two machines on which a wild grows over its whole reel and adds to a jewel meter, and
 * whose pick bonus ends with a choice of multiplier cards. The first fixture works on the theme
 * directly: it takes a board, starts one animation and compares times, pictures and drawing order.
 * The second plays the bonus through the screen, from a forced spin to the payout, and also looks
 * at what was sent and saved. Most tests run on the first machine, and the second is opened where
 * the two differ.
 */
#include "Model/Theme/SpinLayer.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/common/CollectJackpot.h"
#include "engine/Label.h"
#include "harness/GameTest.h"
#include "server/Account.h"
#include "src/Themes_free/PlainMachineRig.h"

namespace casino {
namespace {

using testing::EndsWith;
using tools::json;

constexpr int kGenie = 10004, kWarriors = 10010;
constexpr const char* kCollect = "collect_bonus_game_coins";

// Each test starts on kGenie; one that needs kWarriors opens it over that.
class FullReelWildsTest : public PlainMachineRig {
protected:
    void SetUp() override { open(kGenie); }

    // The number the theme keeps, read apart from the "5/60" text on the meter.
    int meterCount() { return theme->colJackItemNum; }
};

TEST_F(FullReelWildsTest, WildsStayOffTheFirstReelsFillersAndCellsAreDrawnByTheirClass) {
    // On reel 1 a wild is swapped while it rolls by and also in the slot above the window, but a
    // wild in the result stays.
    EXPECT_NE(dressed("w", {.col = 1}).key, "w");
    EXPECT_NE(dressed("w", {.col = 1, .index = CellSlot::kAbove}).key, "w");
    EXPECT_EQ(dressed("w", {.col = 1, .index = 2}).key, "w");
    EXPECT_EQ(dressed("w", {.col = 2}).key, "w");

    // Drawing order falls by one with each row: scatters and bonus symbols get 30 less the index
    // and wilds 20 less the index, so "s" in row 1 has 29 and "w" in row 2 has 18. The slot above
    // counts as 4, giving 26 and 16. Plain symbols lie at 0.
    const struct {
        Symbol key;
        int index;
        int z;
    } cells[] = {{"s", 1, 29}, {"b", 3, 27}, {"b", CellSlot::kAbove, 26}, {"w", 2, 18}, {"w", CellSlot::kAbove, 16},
                 {4, 2, 0},    {"s", 0, 30}};
    for (const auto& [key, index, z] : cells)
        EXPECT_EQ(dressed(key, {.col = 3, .index = index}).zOrder(), z) << key.text() << " " << index;
}

TEST_F(FullReelWildsTest, AReelWithAFeatureSymbolStopsBetweenPlainSymbols) {
    // From a queue of wilds; "." is any plain symbol.
    for (const auto& [result, entered] :
         {std::pair{"4 b 5", "w . 4 b 5 ."}, {"w 3 3", "w . w 3 3 ."}, {"3 4 5", "w 3 4 5 w"}}) {
        SCOPED_TRACE(result);
        // The queue holds nothing but wilds, so a plain symbol next to the result can only have
        // been put there by the landing. For "4 b 5" one comes before and one after, while "3 4 5"
        // has wilds on both sides.
        ctl->caches[2] = SymbolList::filled(9, "w");
        expectEntered(land(2, reelOf(result)), entered);
    }
}

TEST_F(FullReelWildsTest, AWildFillsItsReelAndAddsOneJewelToTheMeter) {
    Value reply = json(R"({"theme_jackpot_symbol_target": 60, "theme_jackpot_symbol_count": 4,
                           "theme_jackpot_pool": 100000, "theme_jackpot_symbol_percentage": 5})");
    // Sets up the meter at 4 of 60; it has to exist before the wild is animated, as the wild pays
    // into it.
    theme->initCollectJackpot(reply);
    ASSERT_TRUE(theme->collectJackpot);
    EXPECT_TRUE(game.showsText("Collect 60 Genie Jewels"));

    take("7 / 7 / 2 w 5");
    EXPECT_DOUBLE_EQ(theme->animateWild(3, {2}), 2.5);
    EXPECT_THAT(theme->retCell({3, 2})->sprite->describe().picture, EndsWith("wild/31.png"));
    EXPECT_EQ(theme->retCell({3, 2})->zOrder(), 2);
    // The jewel counts 2 s after the wild starts, so the two looks at 1.9 s and 2.1 s stand on
    // either side of it.
    game.wait(1.9);
    EXPECT_EQ(meterCount(), 4);
    game.wait(0.2);
    EXPECT_EQ(meterCount(), 5);
    game.wait(1.2);
    EXPECT_EQ(game.text("itemNum"), "5/60");
}

// Each machine's numbers are given as literals; times written as 14 / 12.0 are frames at 12 a
// second, about 1.17 s.
TEST_F(FullReelWildsTest, TheTwinsDifferInTheirPlainSymbolsWildTimingsAndPause) {
    const struct {
        int id;
        int plainZ;
        double wildTime, collectsAt, pause;
        const char* resting;
    } machines[] = {{kGenie, 0, 2.5, 2, 2, "wild/31.png"}, {kWarriors, 8, 14 / 12.0, 32 / 12.0, 2.7, "wild/15.png"}};
    for (const auto& [id, plainZ, wildTime, collectsAt, pause, resting] : machines) {
        SCOPED_TRACE(id);
        open(id);
        Value reply = json(R"({"theme_jackpot_symbol_target": 60, "theme_jackpot_symbol_count": 0})");
        theme->initCollectJackpot(reply);
        EXPECT_EQ(dressed(4, {.col = 3, .index = 2}).zOrder(), plainZ);

        take("7 / 7 / 2 w 5");
        EXPECT_DOUBLE_EQ(theme->animateWild(3, {2}), wildTime);
        EXPECT_DOUBLE_EQ(theme->nextSpinInterval, pause);
        EXPECT_THAT(theme->retCell({3, 2})->sprite->describe().picture, EndsWith(resting));
        // Looks 0.05 s before and 0.05 s after the jewel is due. For kWarriors, 32 / 12 is 2.667
        // s, so the count is read at about 2.617 s and 2.717 s.
        game.wait(collectsAt - 0.05);
        EXPECT_EQ(meterCount(), 0);
        game.wait(0.1);
        EXPECT_EQ(meterCount(), 1);
        game.wait(3);
    }
}

TEST_F(FullReelWildsTest, AWarriorsLandingSymbolCoversItsCellForAWhile) {
    open(kWarriors);
    take("7 b");
    // Held from before the animation, so that the same sprite is watched all the way; it comes
    // back between 2.7 s and 2.9 s.
    const Ref<Sprite> symbol = theme->retCell({1, 2})->sprite;
    theme->animateItem("b", {1, 2}, true);
    game.wait(2.7);
    EXPECT_FALSE(symbol->isVisible());
    game.wait(0.2);
    EXPECT_TRUE(symbol->isVisible());
}

TEST_F(FullReelWildsTest, AWinningCellOfAWildReelShowsOnlyTheLineFrame) {
    // The wild in row 2 makes all of reel 2 a wild reel, so row 1 of that reel gets no action of
    // its own although it is on the line.
    take("2 / 2 w / 2", R"({"win_lines": [{"count": 3}]})");
    theme->drawPayLineItem({1, 1}, {});
    theme->drawPayLineItem({2, 1}, {});
    EXPECT_GT(theme->retCell({1, 1})->actionCount(), 0);
    EXPECT_EQ(theme->retCell({2, 1})->actionCount(), 0);
}

TEST_F(FullReelWildsTest, LandingFeatureSymbolsPlayLongerAndLengthenThePause) {
    take("b / s");
    EXPECT_DOUBLE_EQ(*theme->animateItem("b", {1, 1}, true), 3);
    EXPECT_DOUBLE_EQ(theme->nextSpinInterval, 2.7);
    take("b / s");
    // A new result puts the pause back to 2, so the longer one holds for a single spin.
    EXPECT_DOUBLE_EQ(theme->nextSpinInterval, 2);
    EXPECT_DOUBLE_EQ(*theme->animateItem("s", {2, 1}, false), 1.5);
}

// Plays the bonus as a player would, by taps and waits, and keeps the balance from before the
// first pick.
class MultipliedPickTest : public tools::GameTest {
protected:
    void start(const char* record, int machine = kGenie) {
        game.enter(machine);
        // The spin itself wins 0, so that whatever the balance gains comes from the bonus record.
        game.force(json(R"({"place": "3 b line", "win": 0})").set("bonus", json(record)));
        game.spin();
        game.waitFor("button");
        game.wait(2.2);
        // Read after the spin, so that a stake it took doesn't count against the bonus win.
        before = game.coins();
        game.tap("button");
    }

    void pick(int item) {
        game.tap(fmt::format("bg/{}", item));
        game.wait(1.05);
    }

    // Counts over the whole tree of nodes, which lets a test show that a picture appears exactly
    // once or not at all.
    int picturesEndingIn(std::string_view file) {
        return static_cast<int>(std::ranges::count_if(
            game.tree(), [&](const Value& node) { return node["picture"].asText().ends_with(file); }));
    }

    void chooseAndCollect(std::string_view card) {
        game.waitFor("btn3");
        game.wait(1.4);
        game.tap(card);
        game.waitFor("button");
        game.wait(2.9);
        game.tap("button");
    }

    /// The report of the win, once, since the last look at what was sent.
    void expectReported(Coins win) {
        const Value reports = game.sent(kCollect);
        ASSERT_EQ(reports.size(), 1);
        EXPECT_EQ(reports[1], Value::map({{"bonus_game_id", 1}, {"bonus_game_coins", win}}));
    }

    // Both the coins on screen and those of the account must have grown by the win; one could be
    // right without the other.
    void expectPaid(Coins win) {
        game.playOut();
        game.wait(4);
        EXPECT_EQ(game.coins(), before + win);
        EXPECT_EQ(game.account().coins(), before + win);
    }

    Coins before = 0;
};

TEST_F(MultipliedPickTest, TheWinIsMultipliedByTheCardAndTheDecoysShowTheOtherMultipliers) {
    // The picks give 300 and 200, which is 500, and the multiplier of 3 makes 1500.
    start(R"({"count": 2, "items": [300, "2 picks", 200, "end"], "multiple": 3})");
    for (int item : range(1, 4))
        pick(item);
    EXPECT_EQ(game.text("bonusScene/coins"), "$500");
    // Reported at once, before the cards are dealt.
    expectReported(1500);
    // The saved record holds the win before it is multiplied.
    EXPECT_EQ(game.db("bonus_game_data10004")["win"], 500);
    game.wait(0.6);
    EXPECT_FALSE(game.sees("bonusScene"));
    EXPECT_TRUE(game.sees("multiplierCards"));

    game.wait(1.4);
    // Two taps straight after each other: only one may choose a card, which the single frame
    // checks below.
    game.tap("btn1");
    game.tap("btn3");
    game.wait(2);
    for (const char* picture : {"2x.png", "3x.png", "5x.png"})
        EXPECT_EQ(picturesEndingIn(picture), 1) << picture;
    EXPECT_EQ(picturesEndingIn("kuang.png"), 1);
    // The turn (1 s), the decoys 0.5 s later, 1 s more, then a fade and a pause of 0.3 s each.
    game.wait(1);
    // By now 3 s have passed since the tap, and the steps above add up to 3.1 s; 0.2 s later the
    // cards are gone.
    EXPECT_TRUE(game.sees("multiplierCards"));
    game.wait(0.2);
    EXPECT_FALSE(game.sees("multiplierCards"));

    game.waitFor("button");
    EXPECT_TRUE(game.showsPicture("bonusgame/3.png"));
    EXPECT_EQ(game.text("ziti"), "$500");
    game.wait(2.1);
    EXPECT_EQ(game.text("ziti"), "$1,500");
    game.wait(0.8);
    game.tap("button");
    expectPaid(1500);
    // The win was already reported when the picks ended, so collecting it must not send it again.
    EXPECT_TRUE(game.sent(kCollect).empty());
}

TEST_F(MultipliedPickTest, AKillBetweenPicksResumesWithTheSavedMultiplier) {
    start(R"({"count": 2, "items": [400, 600], "multiple": 5})");
    // Prizes go by the order of the picks, not by the place tapped: place 2 gives the first one,
    // 400, and after the restart place 5 gives 600. Together they make 1000, times 5.
    pick(2);
    game.restart();
    game.open(kGenie);
    game.waitFor("saved");
    game.wait(1);
    game.tap("play");
    game.wait(0.3);
    // The place opened before the restart stays open, so it can't be picked twice.
    EXPECT_FALSE(game.sees("bg/2"));
    EXPECT_EQ(game.text("bonusScene/coins"), "$400");
    pick(5);
    chooseAndCollect("btn2");
    expectPaid(5000);
    expectReported(5000);
}

}
}

namespace casino {
namespace {

// Same bonus on the other machine: the cards that weren't chosen turn grey and the chosen one
// keeps its colour without a frame. The win is 300 times 5.
TEST_F(MultipliedPickTest, WarriorsGreysItsDecoysAndFramesNoChoice) {
    start(R"({"count": 1, "items": [300], "multiple": 5})", kWarriors);
    pick(3);
    game.waitFor("btn3");
    game.wait(1.4);
    game.tap("btn3");
    game.wait(2);
    EXPECT_EQ(picturesEndingIn("kuang.png"), 0);
    EXPECT_EQ(game.find("btn1")->color(), Color::grey(100));
    EXPECT_EQ(game.find("btn3")->color(), Color::white());
    game.waitFor("button");
    game.wait(2.9);
    game.tap("button");
    expectPaid(1500);
    expectReported(1500);
}

}
}
