/*
 * Plays the duel that leads into this machine's free spins, then checks the rules of its symbols,
 * markers and multiplier on a rig. The played tests force an episode and go through startDuel and
 * pick, which return with the next window open and ready for a tap. The count of won turns ties
 * the steps together: it goes out as the value of theme_fs_cmd, is stored so that a restart can
 * resume the duel, and comes back doubled as the free spin multiplier, so 4 won turns give 8.
 */
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/Western/WesternFreeGame.h"
#include "UI/Slot/PlayScene.h"
#include "engine/Sprite.h"
#include "harness/GameTest.h"
#include "harness/Link.h"
#include "src/Themes_free/PlainMachineRig.h"

namespace casino {
namespace {

constexpr int kWestern = 10033;
constexpr std::string_view kRecord = "theme_10033_game_data";
/// From a pick to the next window, at the longest.
constexpr double kShootOut = 4.6;

class WesternGame : public tools::GameTest {
protected:
    // Looked up from the current scene at each call, so it still holds after a restart has built a
    // new one. It needs the play scene to be current.
    static ThemeControl& ctl() { return *Scene::current().as<PlayScene>()->ctl; }
    static Theme& theme() { return *ctl().theme; }

    // Stops before the first choice is made, so a test goes on with pick(). The episode name
    // decides how the turns end, whatever is tapped.
    void startDuel(std::string_view episode) {
        game.enter(kWestern);
        game.force(std::string(episode));
        game.spin();
        game.waitFor("woman");
        game.wait(1.2);
    }

    /// Backs the man and waits for the window that follows the shoot-out.
    void pick(std::string_view next) {
        game.tap("man");
        game.wait(kShootOut);
        game.waitFor(next);
        game.wait(0.5);
    }

    std::string shownPicture(std::string_view path) { return game.find(path).as<platform::Sprite>()->picture().name(); }
};

// The value is read before the fail window is touched, which shows that the loss itself sends it.
// Reading it again after the tap finds nothing, so a send made by the button would show up here.
TEST_F(WesternGame, ALostFirstTurnSendsNoughtAndTheFreeSpinsHaveNoMultiplier) {
    startDuel("duel_lost_at_once");
    pick("game_fail/btn_start");
    const Value sent = game.sent("theme_fs_cmd");
    ASSERT_EQ(sent.size(), 1) << "the lost turn is told at once";
    EXPECT_EQ(sent[1], Value::map({{"theme_id", kWestern}, {"value", 0}}));
    game.tap("game_fail/btn_start");
    game.waitUntil([] { return ctl().freespin > 0; });
    EXPECT_EQ(theme().getFreespinMultiple(), std::nullopt);
    EXPECT_TRUE(game.sent("theme_fs_cmd").empty()) << "the fail window sends nothing more";
}

TEST_F(WesternGame, WonTurnsSurviveARestartAndTheTakenWinSetsTheMultiplier) {
    startDuel("duel_of_four");
    pick("keep_play");
    // Turn 1 was won above, so two more rounds bring the count to 3, and the mark then shows twice
    // that, x6.
    for (int turn = 2; turn <= 3; ++turn) {
        game.tap("keep_play");
        game.wait(1.2);
        pick("keep_play");
    }
    EXPECT_TRUE(shownPicture("game_win/mark").ends_with("mark_x6.png"));
    // The record holds two entries, counted from 1, and the second is the number of won turns.
    const Value stored = game.db(kRecord);
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[2], 3);

    // After the restart the machine is only opened, with no forced episode and no spin, so the
    // window that appears can come only from the stored record.
    game.restart();
    game.open(kWestern);
    game.waitFor("keep_play");
    game.wait(1);
    EXPECT_TRUE(shownPicture("game_win/mark").ends_with("mark_x6.png")) << "the duel reopens at the same turn";
    game.tap("keep_play");
    game.wait(1.2);
    // This is the fourth won turn: three from before the restart and one after it. Taking the win
    // here must therefore send 4 and give a multiplier of 8.
    pick("keep_play");
    game.tap("take_win");
    game.wait(1.2);
    game.tap("game_take/btn_start");
    game.waitUntil([] { return ctl().freespin > 0; });
    EXPECT_EQ(game.sent("theme_fs_cmd")[1]["value"], 4);
    EXPECT_EQ(theme().getFreespinMultiple(), 8);
}

TEST_F(WesternGame, FiveWonTurnsGoStraightToTheTakeWindow) {
    startDuel("duel_won_whole");
    // Four wins each offer to play on. The fifth pick stands outside the loop because it leads to
    // another window, with no further choice to keep playing.
    for (int turn = 1; turn <= 4; ++turn) {
        pick("keep_play");
        game.tap("keep_play");
        game.wait(1.2);
    }
    pick("game_take/btn_start");
    EXPECT_FALSE(game.sees("keep_play"));
    game.tap("game_take/btn_start");
    game.waitUntil([] { return ctl().freespin > 0; });
    EXPECT_EQ(theme().getFreespinMultiple(), 10);
}

TEST_F(WesternGame, AnUnansweredValueGoesOutAgainAndTheDuelClosesWithoutAMultiplierInTheEnd) {
    startDuel("duel_of_four");
    pick("take_win");
    game.tap("take_win");
    game.wait(1.2);
    // Set before the tap, so that the first send goes unanswered as well as the repeats.
    game.link().ignored.insert("theme_fs_cmd");
    game.tap("game_take/btn_start");
    // Half a second past the repeat at 5 s and well short of another such interval, so exactly two
    // sends are expected: the tap's and one repeat.
    game.wait(5.5);
    EXPECT_EQ(game.sent("theme_fs_cmd").size(), 2) << "sent again after 5 s";
    EXPECT_TRUE(game.sees("game_take/btn_start")) << "still waiting";
    // The value stays unanswered to the end, so the free spins must start by the duel giving up.
    // With no answer there is no multiplier, although a turn was won.
    game.waitUntil([] { return ctl().freespin > 0; }, 25);
    EXPECT_EQ(theme().getFreespinMultiple(), std::nullopt);
}

class WesternRules : public PlainMachineRig {
protected:
    void SetUp() override {
        PlainMachineRig::SetUp();
        open(kWestern);
    }
};

// A marker is lit when its index equals the turns won, grey when it is lower and plain when it is
// higher. After 3 won turns, marker 1 is grey, 3 is lit and 4 is plain. A lost duel turns even
// marker 2 plain, which would otherwise be grey.
TEST_F(WesternRules, TheMarkersLightTheTurnReachedAndGreyThoseBefore) {
    using western::MarkerLook;
    struct Case {
        int index, won;
        bool lost;
        MarkerLook look;
    };
    for (const auto& [index, won, lost, look] : {Case{1, 0, false, MarkerLook::Plain},
                                                 {1, 1, false, MarkerLook::Lit},
                                                 {1, 3, false, MarkerLook::Grey},
                                                 {3, 3, false, MarkerLook::Lit},
                                                 {4, 3, false, MarkerLook::Plain},
                                                 {2, 3, true, MarkerLook::Plain}}) {
        SCOPED_TRACE(fmt::format("marker {} after {} won, lost {}", index, won, lost));
        EXPECT_EQ(western::markerLook(index, won, lost), look);
    }
    EXPECT_EQ(western::markPicture(3), "mark_x6.png");
    EXPECT_EQ(western::multiplePicture(5), "x10.png");
}

// The bar holds for cells that roll past, not for those of a result: a wild at index 1 of reel 1
// and a scatter at index 2 of reel 5 both stay, since a result must show what was dealt.
TEST_F(WesternRules, RollingCellsKeepWildsOffReelOneAndScattersOffReelsFourAndFive) {
    struct Case {
        Symbol key;
        CellSlot slot;
        bool stays;
    };
    for (const auto& [key, slot, stays] : {Case{"w", {.col = 1}, false},
                                           {"w", {.col = 2}, true},
                                           {"s", {.col = 4}, false},
                                           {"s", {.col = 5, .index = CellSlot::kAbove}, false},
                                           {"s", {.col = 3}, true},
                                           {"s", {.col = 5, .index = 2}, true},
                                           {"w", {.col = 1, .index = 1}, true}}) {
        SCOPED_TRACE(fmt::format("{} reel {} index {}", key.text(), slot.col, slot.index));
        EXPECT_EQ(dressed(key, slot).key == key, stays);
    }
}

// The order of the calls matters, because dressing a cell also updates its reel's current symbol.
// Reel 2 goes from 7 to the wild, and the scatter that follows leaves the wild in place.
TEST_F(WesternRules, AReelContinuesTheStackOfItsLastSymbol) {
    dressed(7, {.col = 2});
    EXPECT_EQ(theme->getNormalKey(2), 7);
    dressed("w", {.col = 2});
    EXPECT_EQ(theme->getNormalKey(2), "w");
    EXPECT_EQ(dressed("w", {.col = 1}).key, theme->getNormalKey(1)) << "a barred wild becomes the current symbol";
    dressed("s", {.col = 2});
    EXPECT_EQ(theme->getNormalKey(2), "w") << "a scatter is no reel's symbol";
}

TEST_F(WesternRules, OnlyReelThreeSpeedsUpAfterScattersOnReelsOneAndTwo) {
    // Slashes part the reels. The expected text lists the reels that speed up, so an empty one
    // means none: scatters on reels 1 and 3, or on reel 2 alone, do not count.
    for (const auto& [board, spedUp] : {std::pair("s / s", "3"), {"s / 1 / s", ""}, {"1 / s", ""}}) {
        SCOPED_TRACE(board);
        take(board);
        EXPECT_EQ(reelsWhere([&](int reel) { return theme->checkSpeedUp(reel); }), spedUp);
    }
}

TEST_F(WesternRules, AMultiplierOfOneClearsTheOneBefore) {
    // The 6 has to be set first; otherwise the empty multiplier at the end would prove nothing
    // about clearing.
    theme->dealThemeFsCmd(tools::json(R"({"theme_id": 10033, "multiple": 6})"));
    EXPECT_EQ(theme->getFreespinMultiple(), 6);
    theme->dealThemeFsCmd(tools::json(R"({"theme_id": 10033, "multiple": 1})"));
    EXPECT_EQ(theme->getFreespinMultiple(), std::nullopt);
}

}
}
