/*
 * Feeds one machine hand-written results to check how its symbols are dressed, which reels speed
 * up and how long its steps last, then plays its pick bonus through the whole game. A board string
 * gives the reels from left to right between slashes, and the cells of a reel from row 1 up. In
 * the reel cases take() puts a result in place and the theme is then asked about it. The bonus
 * case works through taps, waits and the saved record instead, because it has to carry on after a
 * restart.
 */
#include "Model/Theme/SpinLayer.h"
#include "ThemeControls/ThemeControl.h"
#include "harness/GameTest.h"
#include "server/Account.h"
#include "src/Themes_free/PlainMachineRig.h"

namespace casino {
namespace {

using testing::EndsWith;
using tools::json;

constexpr int kStormQueen = 10014;

class StormQueenReelsTest : public PlainMachineRig {
protected:
    void SetUp() override { open(kStormQueen); }
};

TEST_F(StormQueenReelsTest, FeatureSymbolsKeepToTheMiddleReelsExceptInAResult) {
    for (const Symbol key : {Symbol("s"), Symbol("b")}) {
        EXPECT_TRUE(dressed(key, {.col = 1}).key.isNumber());
        EXPECT_TRUE(dressed(key, {.col = 5, .index = CellSlot::kAbove}).key.isNumber());
        // The server's result is shown as it is.
        EXPECT_EQ(dressed(key, {.col = 5, .index = 2}).key, key);
        EXPECT_EQ(dressed(key, {.col = 3}).key, key);
    }
    EXPECT_DOUBLE_EQ(dressed("b", {.col = 3, .index = 1}).scale(), 0.87);
    EXPECT_DOUBLE_EQ(dressed(4, {.col = 3, .index = 1}).scale(), 1);
    EXPECT_EQ(dressed("b", {.col = 3, .index = 2}).zOrder(), 28);
    EXPECT_EQ(dressed("s", {.col = 3, .index = CellSlot::kAbove}).zOrder(), 16);
    EXPECT_EQ(dressed(4, {.col = 3, .index = CellSlot::kSecondAbove}).zOrder(), 12);

    // Once the result has come, none rolls by any more.
    take("7 / s");
    EXPECT_TRUE(dressed("s", {.col = 3}).key.isNumber());
}

TEST_F(StormQueenReelsTest, OnlyTheFourthReelSpeedsUp) {
    const auto spedUp = [this] { return reelsWhere([this](int reel) { return theme->checkSpeedUp(reel); }); };
    // Reels 2 and 3 both hold the symbol, so reel 4 speeds up. In the last board reel 3 lacks it,
    // and the one on reel 4 does not make up for that.
    take("7 / s / s");
    EXPECT_EQ(spedUp(), "4");
    take("7 / b / b");
    EXPECT_EQ(spedUp(), "4");
    take("7 / s / 7 / s");
    EXPECT_EQ(spedUp(), "");
}

TEST_F(StormQueenReelsTest, AWildFillsItsReelInFreeSpinsOnly) {
    take("7 / 7 / 2 w 5");
    EXPECT_DOUBLE_EQ(theme->animateWild(3, {2}), 0);
    // Free spins are told by freewin holding a value, so 0 turns them on before anything has been
    // won.
    ctl->freewin = 0;
    take("7 / 7 / 2 w 5");
    EXPECT_DOUBLE_EQ(theme->animateWild(3, {2}), 49 / 12.0);
    EXPECT_DOUBLE_EQ(theme->nextSpinInterval, 4);
    game.wait(1.2);
    EXPECT_THAT(theme->retCell({3, 2})->sprite->describe().picture, EndsWith("i_w_e.png"));
    EXPECT_EQ(theme->retCell({3, 2})->zOrder(), 2);
}

TEST_F(StormQueenReelsTest, TheJackpotStepTakesTwoSecondsWithOrWithoutItsSymbol) {
    for (const char* board : {"a / 7 / a", "7"}) {
        SCOPED_TRACE(board);
        take(board, R"({"win_lines": [], "jackpot_win": 900})");
        EXPECT_TRUE(ctl->rets["jackpot_deal_show"]);
        EXPECT_NEAR(runStep("jackpot_deal_show"), 2, 0.05);
    }
}

class StormQueenBonusTest : public tools::GameTest {};

TEST_F(StormQueenBonusTest, TwelvePicksWhateverTheRecordSaysAndTheSavedOnesOnResume) {
    game.enter(kStormQueen);
    game.force(json(R"({"place": "3 b reels 2-4", "win": 0, "bonus": {"count": 3, "items": ["12 of 100"]}})"));
    game.spin();
    game.waitFor("button");
    game.wait(2);
    game.tap("button");
    game.wait(0.5);
    EXPECT_EQ(game.db("bonus_game_data10014")["times"], 12);
    const double orbScale = game.find("tuo/1")->scaleX();
    // The range takes in both ends, so four orbs are opened: 12 - 4 leaves the 8 picks and 4 * 100
    // makes the $400 found after the restart.
    for (int orb : range(1, 4)) {
        game.tap(fmt::format("tuo/{}", orb));
        game.wait(1.05);
    }
    // A three-digit value stands at full digit size, on the scale of its orb.
    EXPECT_NEAR(game.find("tuo/value")->scaleX(), 1.52 * orbScale, 1e-6);
    game.restart();
    // The saved game has to stay on screen here, to be resumed by the tap on play.
    game.open(kStormQueen);
    game.waitFor("saved");
    game.wait(1);
    game.tap("play");
    game.wait(0.3);
    EXPECT_EQ(game.db("bonus_game_data10014")["times"], 8);
    EXPECT_EQ(game.text("tuo/coins"), "$400");
}

}
}
