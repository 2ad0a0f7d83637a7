/*
 * Checks one machine through two fixtures: one plays whole spins through the game harness, the
 * other calls the theme's rules directly on a bare rig. The played tests force a server reply,
 * spin, wait for a state and then read the control's replies or draw reel frames from the theme.
 * Drawn frames vary, so rules about reel 1 are checked over many draws. Both halves meet in the
 * bar choice: a tap or a reply sets which bar reel 1 may draw.
 */
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Slot/PlayScene.h"
#include "harness/GameTest.h"
#include "src/Themes_free/PlainMachineRig.h"

#include <set>

namespace casino {
namespace {

// The late reply in a test below writes this number out inside its JSON text, so the two must
// change together.
constexpr int kDazavIrudovu = 10090;

class DazavIrudovuGame : public tools::GameTest {
protected:
    // Looked up afresh at each call, so it still holds after a restart has replaced the scene. It
    // may be used only while a PlayScene is current.
    static ThemeControl& ctl() { return *Scene::current().as<PlayScene>()->ctl; }
    static Theme& theme() { return *ctl().theme; }

    /// Forces a bar on reel 1 whose update lists these cells, and gives the seconds until the reels are idle again.
    double playUpdate(int key, std::string_view list) {
        // Doubled braces are literal ones for fmt. With key 1, reel 1 is "1b" in each row, while
        // the other reels hold only 3 to 9, so a listed cell can match the key only through the
        // update.
        game.force(
            tools::json(fmt::format(R"({{"board": ["{0}b 3 4 5 6", "{0}b 4 5 6 7", "{0}b 5 6 7 8", "{0}b 6 7 8 9"],
            "send": {{"symbol_update_to_wild": {{"key": {0}, "list": {1}}}}}}})",
                                    key, list)));
        game.spin();
        // The entry must be seen to arrive first: without this wait the next one would pass at
        // once, before the reply, and the clock would start too early.
        game.waitUntil([] { return ctl().rets.has("symbol_update_to_wild"); });
        game.waitUntil([] { return !ctl().rets.has("symbol_update_to_wild"); });
        const double start = game.elapsed();
        game.waitUntil([&] { return game.atRest(); });
        return game.elapsed() - start;
    }
};

TEST_F(DazavIrudovuGame, EachBarTurnsItsListedCellsIntoItsSymbolInItsOwnTime) {
    game.enter(kDazavIrudovu);
    struct Case {
        int key;
        std::string_view list;
        /// From the step to the resume: E + 2, by the bar's manner.
        double lasts;
    };
    // Cells lengthen the step by a different amount for each bar: bar 1 goes from 3.2 to 5.2 s,
    // bar 0 from 3.5 to 4.3 s and bar 2 from 2.5 to 3.1 s.
    for (const auto& [key, list, lasts] : {Case{1, "[]", 3.2},
                                           {0, "[]", 3.5},
                                           {2, "[]", 2.5},
                                           {1, "[[2, 1], [3, 4]]", 5.2},
                                           {0, "[[2, 1], [4, 2], [4, 3]]", 4.3},
                                           {2, "[[5, 1], [2, 2]]", 3.1}}) {
        SCOPED_TRACE(fmt::format("bar {} over {}", key, list));
        const double seconds = playUpdate(key, list);
        EXPECT_NEAR(seconds, lasts, 0.3);
        // An empty list runs no pass here, so those cases check the time alone.
        for (CellPos pos : toCells(tools::json(list))) {
            EXPECT_EQ(theme().retSymbol(pos), key);
            EXPECT_EQ(theme().retCell(pos)->key, key);
        }
    }
}

TEST_F(DazavIrudovuGame, TheChosenBarIsTheOnlyOneOnReelOneForTheFreeSpins) {
    game.enter(kDazavIrudovu);
    game.force("free_spins");
    game.spin();
    game.waitFor("btn_start");
    game.wait(0.6);
    // Buttons count from 1 and bars from 0: button 2 sends the value 2 and leaves "1b" on reel 1.
    game.tap(game.centerOf("btn_2"));
    game.tap(game.centerOf("btn_3"));
    const Value sent = game.sent("theme_fs_cmd");
    ASSERT_EQ(sent.size(), 1) << "a second tap sends nothing";
    EXPECT_EQ(sent[1], Value::map({{"theme_id", kDazavIrudovu}, {"value", 2}}));
    EXPECT_EQ(ctl().rets["free_spins"], 7);
    game.waitUntil([] { return ctl().freespin > 0; });
    for (int draw = 0; draw < 20; ++draw)
        for (Symbol key : theme().getFrames(1, 10))
            EXPECT_TRUE(key.text().starts_with("1b_") || (key.isNumber() && key.number() >= 3) || key == "w" ||
                        key == "s")
                << key.text();
}

TEST_F(DazavIrudovuGame, AReplyThatComesAfterItsFreeSpinsLeavesEveryBarOnReelOne) {
    game.enter(kDazavIrudovu);
    game.force("free_spins");
    game.spin();
    game.waitFor("btn_start");
    game.wait(0.6);
    game.tap(game.centerOf("btn_1"));
    game.waitUntil([] { return ctl().freespin > 0; });
    game.playOut();
    // The status is an accepting one, so only the end of the free spins can make the theme ignore
    // it.
    theme().dealThemeFsCmd(tools::json(R"({"theme_id": 10090, "status": 1, "freespin_game_click_index": "2b"})"));
    std::set<std::string> bars;
    for (int draw = 0; draw < 50; ++draw)
        for (Symbol key : theme().getFrames(1, 20))
            if (key.text().size() == 4 && key.text()[1] == 'b') bars.insert(key.text().substr(0, 2));
    // Seeing all three also proves that the bar chosen by button 1 was dropped when the free spins
    // ended.
    EXPECT_EQ(bars, (std::set<std::string>{"0b", "1b", "2b"})) << "the free spins it was for have ended";
}

TEST_F(DazavIrudovuGame, FreeSpinsResumedAfterARestartKeepTheChosenBar) {
    game.enter(kDazavIrudovu);
    game.force("free_spins");
    game.spin();
    game.waitFor("btn_start");
    game.wait(0.6);
    game.tap(game.centerOf("btn_3"));
    game.waitUntil([] { return ctl().freespin > 0; });

    // Nothing is tapped after the restart, so the choice of bar 2 has to come back with the entry.
    game.restart();
    game.open(kDazavIrudovu);
    game.waitUntil([] { return ctl().freespin > 0; });
    for (int draw = 0; draw < 20; ++draw)
        for (Symbol key : theme().getFrames(1, 10))
            EXPECT_FALSE(key.text().starts_with("0b") || key.text().starts_with("1b")) << key.text();
}

class DazavIrudovuRules : public PlainMachineRig {
protected:
    void SetUp() override {
        PlainMachineRig::SetUp();
        open(kDazavIrudovu);
    }
};

TEST_F(DazavIrudovuRules, HighSymbolsShowOnReelOneOnlyAsBarsAndBarsOnlyThere) {
    bool sawBar = false;
    for (int draw = 0; draw < 50; ++draw) {
        for (Symbol key : theme->getFrames(1, 20)) {
            EXPECT_FALSE(key == 0 || key == 1 || key == 2) << "a plain high symbol on reel 1";
            sawBar = sawBar || key.text().starts_with("0b_") || key.text().starts_with("1b_") ||
                     key.text().starts_with("2b_");
        }
        for (int reel : range(2, 5))
            for (Symbol key : theme->getFrames(reel, 20))
                EXPECT_EQ(key.text().find('b'), std::string::npos) << "a bar on reel " << reel;
    }
    // Without this, the test would pass on a reel 1 that draws no bars at all.
    EXPECT_TRUE(sawBar);
}

TEST_F(DazavIrudovuRules, OnlyAnAcceptedReplySetsTheBar) {
    // The refused reply has to come first: once a bar is accepted, the others are gone from reel 1
    // and a refusal could not be told apart.
    theme->dealThemeFsCmd(tools::json(R"({"status": 0, "freespin_game_click_index": "2b"})"));
    bool onlyTwo = true;
    for (int draw = 0; draw < 50; ++draw)
        for (Symbol key : theme->getFrames(1, 20))
            if (key.text().starts_with("0b") || key.text().starts_with("1b")) onlyTwo = false;
    EXPECT_FALSE(onlyTwo) << "a refused choice leaves every bar";
    theme->dealThemeFsCmd(tools::json(R"({"status": 1, "freespin_game_click_index": "2b"})"));
    for (int draw = 0; draw < 50; ++draw)
        for (Symbol key : theme->getFrames(1, 20))
            EXPECT_FALSE(key.text().starts_with("0b") || key.text().starts_with("1b")) << key.text();
}

TEST_F(DazavIrudovuRules, ScattersKeepOffTheOuterReelsAndOutOfFreeSpins) {
    struct Case {
        CellSlot slot;
        bool stays;
    };
    // Reel 3 keeps its scatter outside free spins and loses it in them, except at index 2.
    for (const auto& [slot, stays] : {Case{{.col = 1}, false},
                                      {{.col = 5}, false},
                                      {{.col = 3}, true},
                                      {{.col = 3, .free = true}, false},
                                      {{.col = 3, .index = 2, .free = true}, true}}) {
        SCOPED_TRACE(fmt::format("reel {} index {} free {}", slot.col, slot.index, slot.free));
        EXPECT_EQ(dressed("s", slot).key == "s", stays);
    }
}

TEST_F(DazavIrudovuRules, ReelFourSpeedsUpOnlyAfterScattersOnReelsTwoAndThree) {
    // Reels are parted by slashes. In "3 / s / s" the scatters lie on reels 2 and 3, so reel 4
    // speeds up; reels 1 and 2, or 3 and 5, give an empty list.
    for (const auto& [board, spedUp] : {std::pair("3 / s / s", "4"), {"s / s", ""}, {"3 / 3 / s / 3 / s", ""}}) {
        SCOPED_TRACE(board);
        take(board);
        EXPECT_EQ(reelsWhere([&](int reel) { return theme->checkSpeedUp(reel); }), spedUp);
    }
}

}
}
