/*
 * Drives machine 10017 through two rigs: one asks the theme directly how it dresses cells and when
 * it speeds up a reel, the other plays a whole game by taps. The pick tests share one opening that
 * forces a result, spins and enters the gem scene. From there they follow the counters on screen,
 * or restart midway to see where play resumes.
 */
#include "ThemeControls/ThemeControl.h"
#include "harness/GameTest.h"
#include "src/Themes_free/PlainMachineRig.h"

namespace casino {
namespace {

using tools::json;

constexpr int kOz = 10017;

class OzReelsTest : public PlainMachineRig {
protected:
    void SetUp() override { open(kOz); }
};

TEST_F(OzReelsTest, ScattersAndWildsKeepToTheirReelsExceptInAResult) {
    for (int reel : range(1, 5)) {
        SCOPED_TRACE(reel);
        // Without a row the cell is one that rolls by, so a scatter survives on reels 1 to 3 only;
        // rows 1 and 2 below belong to a result and keep their key on all five reels.
        EXPECT_EQ(dressed("s", {.col = reel}).key == "s", reel <= 3);
        EXPECT_EQ(dressed("w", {.col = reel, .index = CellSlot::kAbove}).key == "w", reel > 1 && reel < 5);
        EXPECT_EQ(dressed("s", {.col = reel, .index = 2}).key, Symbol("s"));
        EXPECT_EQ(dressed("w", {.col = reel, .index = 1}).key, Symbol("w"));
    }
    // Tall symbols cover the others, and a lower row the one above it.
    EXPECT_EQ(dressed("s", {.col = 2, .index = 1}).zOrder(), 19);
    // The three values fit 10 less the row, counting the slot above as row 4, with ten more for
    // tall symbols: 20 - 1, 20 - 4 and 10 - 3.
    EXPECT_EQ(dressed("w", {.col = 2, .index = CellSlot::kAbove}).zOrder(), 16);
    EXPECT_EQ(dressed(4, {.col = 2, .index = 3}).zOrder(), 7);
}

TEST_F(OzReelsTest, OnlyTheThirdReelWaitsForScattersOnTheFirstTwo) {
    const auto spedUp = [this] { return reelsWhere([this](int reel) { return theme->checkSpeedUp(reel); }); };
    take("s / s");
    EXPECT_EQ(spedUp(), "3");
    take("s / 7 / s");
    EXPECT_EQ(spedUp(), "");
}

class OzGemPickTest : public tools::GameTest {
protected:
    void openGems(std::string_view items) {
        game.enter(kOz);
        // Doubled braces come out of the formatter as single ones; the lone pair takes `items`.
        game.force(json(fmt::format(R"({{"place": "3 s reels 1-3", "win": 0, "free_spins": 32,
            "send": {{"theme_kitty_free_spin_game": {{"count": 9, "items": {}, "left_items": ["22 of 1..4"]}}}}}})",
                                    items)));
        game.spin();
        game.waitFor("button");
        game.wait(2);
        game.tap("button");
        game.waitFor("fenjie1");
        game.wait(0.5);
    }
};

TEST_F(OzGemPickTest, ThreePicksWhateverTheRecordSaysAndThreeDiamondsAddTen) {
    // The counter opens at 7 and each 5 adds five: 12, 17, 22, then ten for the three alike makes
    // the 32 of the forced result.
    openGems("[5, 5, 5]");
    EXPECT_EQ(game.text("pickCount"), "3");
    EXPECT_EQ(game.text("fsCount"), "7");
    game.tap("fenjie1");
    // A second touch while the gem turns is ignored.
    game.tap("fenjie2");
    game.wait(2);
    EXPECT_EQ(game.text("pickCount"), "2");
    EXPECT_EQ(game.text("fsCount"), "12");
    // A gem already turned uses up no pick.
    game.tap("fenjie1");
    game.wait(0.5);
    EXPECT_EQ(game.text("pickCount"), "2");
    for (const char* gem : {"fenjie7", "fenjie13"}) {
        game.tap(gem);
        game.wait(2);
    }
    EXPECT_EQ(game.text("fsCount"), "32");
    EXPECT_TRUE(game.sees("beijing/3"));
    EXPECT_FALSE(game.sees("beijing/2"));
    EXPECT_TRUE(game.sent("collect_bonus_game_coins").empty());
    game.waitUntil([&] { return !game.sees("bonusScene"); });
    game.waitUntil([&] { return game.showsText("32") || game.atRest(); });
}

TEST_F(OzGemPickTest, ARestartInsideThePickGoesOnWithTheFreeSpinsWon) {
    openGems("[1, 2, 3]");
    game.tap("fenjie4");
    game.wait(2);
    game.restart();
    game.open(kOz);
    // The spins came with the result; only their showing was cut off.
    game.waitFor("freeSpinCounter", 60);
    EXPECT_FALSE(game.sees("bonusScene"));
    game.playOut();
}

}
}
