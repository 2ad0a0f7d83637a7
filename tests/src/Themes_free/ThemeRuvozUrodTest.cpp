/*
 * Plays two machines, 10039 and 10075, through the choice of a free spin option and the reply that
 * decides which symbols stack. A tap sends theme_fs_cmd, and the reply's
 * freespin_game_stacked_list ends up in the theme's stacked_pic beside w and s. When the free
 * spins end, the base stacks come back. RuvozUrodGame plays this through the whole client with
 * forced outcomes, while RuvozUrodRules hands replies and boards straight to the theme.
 */
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Slot/PlayScene.h"
#include "harness/GameTest.h"
#include "src/Themes_free/PlainMachineRig.h"

namespace casino {
namespace {

constexpr int kRuvozUrod = 10039;
constexpr int kDaveVavivoz = 10075;

class RuvozUrodGame : public tools::GameTest {
protected:
    static ThemeControl& ctl() { return *Scene::current().as<PlayScene>()->ctl; }
    static Theme& theme() { return *ctl().theme; }
};

// Option 3 is tapped first and btn_1 right after it, so the single command sent must carry the
// value 3. That option gives 7 free spins and stacks 3, 5 and 7 with w and s; 4 serves as the
// symbol that must stay out.
TEST_F(RuvozUrodGame, TheChooserTakesOneChoiceAndTheReplyStacksItsSymbols) {
    game.enter(kRuvozUrod);
    EXPECT_EQ(game.text("itemNum"), "0/10");
    game.force("free_spins");
    game.spin();
    game.waitFor("btn_3");
    game.wait(0.6);
    game.tap("btn_3");
    game.tap("btn_1");
    const Value sent = game.sent("theme_fs_cmd");
    ASSERT_EQ(sent.size(), 1) << "a second tap sends nothing";
    EXPECT_EQ(sent[1], Value::map({{"theme_id", kRuvozUrod}, {"value", 3}}));
    EXPECT_EQ(ctl().rets["free_spins"], 7);
    game.waitUntil([] { return ctl().freespin > 0; });
    EXPECT_EQ(ctl().freespin, 7);
    for (Symbol key : SymbolList{3, 5, 7, "w", "s"})
        EXPECT_TRUE(theme().stacked_pic.contains(key)) << key.text();
    EXPECT_FALSE(theme().stacked_pic.contains(4));
    // One round of free spins moves the bar by one step, from 0/10.
    EXPECT_EQ(game.text("itemNum"), "1/10");
}

TEST_F(RuvozUrodGame, AFullBarOffersOnlyTheMaximumFreeGame) {
    game.enter(kRuvozUrod);
    game.force("max_free_game");
    game.spin();
    game.waitFor("start_btn");
    EXPECT_FALSE(game.sees("btn_1"));
    game.wait(0.6);
    game.tap("start_btn");
    const Value sent = game.sent("theme_fs_cmd");
    ASSERT_EQ(sent.size(), 1);
    // The start button uses the same command as the option buttons, with 4 as its value where
    // btn_3 sends 3.
    EXPECT_EQ(sent[1]["value"], 4);
    EXPECT_EQ(ctl().rets["free_spins"], 5);
    game.waitUntil([] { return ctl().freespin > 0; });
    EXPECT_EQ(game.text("itemNum"), "10/10");
}

TEST_F(RuvozUrodGame, TheParrotTwinDressesItsSidesForFreeSpinsAndStacksItsParrotAgainAfterThem) {
    game.enter(kDaveVavivoz);
    EXPECT_TRUE(theme().stacked_pic.contains(1));
    game.force("free_spins");
    game.spin();
    game.waitFor("btn_1");
    game.wait(0.6);
    game.tap("btn_1");
    game.waitUntil([] { return ctl().freespin > 0; });
    EXPECT_FALSE(theme().stacked_pic.contains(1)) << "free spins stack only what the reply names";
    EXPECT_TRUE(theme().stacked_pic.contains(3));
    // A second start button appears once the free spins are set; the side pictures are expected to
    // change only after it is tapped.
    game.waitFor("beituo/group1/start");
    game.wait(0.6);
    game.tap("beituo/group1/start");
    game.waitUntil([] { return theme().left->picture().name().ends_with("back_left_f.png"); });
    EXPECT_TRUE(theme().right->picture().name().ends_with("back_right_f.png"));
    // Playing the round to its end must undo both changes: symbol 1 stacks again in place of 3,
    // and the left side gets its base picture back.
    game.playOut();
    EXPECT_TRUE(theme().stacked_pic.contains(1));
    EXPECT_FALSE(theme().stacked_pic.contains(3));
    EXPECT_TRUE(theme().left->picture().name().ends_with("back_left.png"));
}

TEST_F(RuvozUrodGame, AReplyThatComesAfterItsFreeSpinsStacksNothingInTheBaseGame) {
    game.enter(kRuvozUrod);
    game.force("free_spins");
    game.spin();
    game.waitFor("btn_1");
    game.wait(0.6);
    game.tap("btn_1");
    game.waitUntil([] { return ctl().freespin > 0; });
    game.playOut();
    // The reply is handed over by hand after the round is over. It is an accepted one, with status
    // 1, so only its lateness can keep 8 out.
    theme().dealThemeFsCmd(tools::json(R"({"theme_id": 10039, "status": 1, "freespin_game_stacked_list": [8]})"));
    EXPECT_FALSE(theme().stacked_pic.contains(8)) << "the free spins it was for have ended";
    // The whole set is compared, which also shows that the finished round left none of its own
    // symbols behind.
    EXPECT_EQ(SymbolList(std::vector(theme().stacked_pic.begin(), theme().stacked_pic.end())), (SymbolList{"w", "s"}));

    // A second round makes sure that replies are ignored only between rounds: option 2 must stack
    // 4 and 5 as usual.
    game.force("free_spins");
    game.spin();
    game.waitFor("btn_2");
    game.wait(0.6);
    game.tap("btn_2");
    game.waitUntil([] { return ctl().freespin > 0; });
    EXPECT_TRUE(theme().stacked_pic.contains(4)) << "the next chooser's reply stacks again";
    EXPECT_TRUE(theme().stacked_pic.contains(5));
}

TEST_F(RuvozUrodGame, FreeSpinsResumedAfterARestartKeepTheChosenStacks) {
    struct Twin {
        int id;
        /// What the third option stacks, and a symbol that the free spins must not stack.
        SymbolList stacked;
        // For 10075 this is 1, which its base game stacks, so a resume that fell back to the base
        // stacks would fail here.
        Symbol unstacked;
    };
    for (const auto& [id, stacked, unstacked] : {Twin{kRuvozUrod, {3, 5, 7}, 4}, {kDaveVavivoz, {3, 6, 8}, 1}}) {
        SCOPED_TRACE(id);
        game.enter(id);
        game.force("free_spins");
        game.spin();
        game.waitFor("btn_3");
        game.wait(0.6);
        game.tap("btn_3");
        game.waitUntil([] { return ctl().freespin > 0; });

        // No option is tapped after the restart, so the stacks checked below have to be restored
        // with the free spins themselves.
        game.restart();
        game.open(id);
        game.waitUntil([] { return ctl().freespin > 0; });
        for (Symbol key : stacked)
            EXPECT_TRUE(theme().stacked_pic.contains(key)) << key.text();
        EXPECT_TRUE(theme().stacked_pic.contains("w"));
        EXPECT_TRUE(theme().stacked_pic.contains("s"));
        EXPECT_FALSE(theme().stacked_pic.contains(unstacked)) << unstacked.text();
        // Ends the round before the loop enters the other machine.
        game.playOut();
    }
}

// Opens 10039 once the rig's own SetUp has run; a test may open the other machine over it, as the
// one on the twins does.
class RuvozUrodRules : public PlainMachineRig {
protected:
    void SetUp() override {
        PlainMachineRig::SetUp();
        open(kRuvozUrod);
    }

    void reply(std::string_view json) { theme->dealThemeFsCmd(tools::json(json)); }
};

// Three replies in a row: status 0 changes nothing, status 1 without a list stacks 0, and the next
// list replaces that 0 with 4 and 6.
TEST_F(RuvozUrodRules, StacksComeFromAnAcceptedReplyOnly) {
    reply(R"({"theme_id": 10039, "status": 0, "freespin_game_stacked_list": [5]})");
    EXPECT_FALSE(theme->stacked_pic.contains(5));
    reply(R"({"theme_id": 10039, "status": 1})");
    EXPECT_TRUE(theme->stacked_pic.contains(0)) << "a reply without a list stacks symbol 0";
    reply(R"({"theme_id": 10039, "status": 1, "freespin_game_stacked_list": [4, 6]})");
    EXPECT_FALSE(theme->stacked_pic.contains(0));
    // The key is drawn at random, hence the 100 draws. Each must be a number from 3 up that is not
    // stacked, since a stacked symbol used as filler would show up outside its stack.
    for (int draw = 0; draw < 100; ++draw) {
        const Symbol key = theme->getNormalKey(2);
        EXPECT_TRUE(key.number() >= 3 && key != 4 && key != 6) << key.text();
    }
}

// With 3 to 10 all stacked, no plain symbol is left to draw from. The theme must then return 3,
// although 3 is stacked too, and still have frames for it.
TEST_F(RuvozUrodRules, StacksOfEveryEligibleSymbolLeaveFillersAFixedKey) {
    reply(R"({"theme_id": 10039, "status": 1, "freespin_game_stacked_list": [3, 4, 5, 6, 7, 8, 9, 10]})");
    EXPECT_EQ(theme->getNormalKey(3), 3);
    EXPECT_FALSE(theme->getFrames(3, 10).empty());
}

TEST_F(RuvozUrodRules, TwinsDifferInTheirBaseStacksAndWhereTheirSidesAreDrawn) {
    struct Twin {
        int id;
        bool stacksOne;
        int sidesZ;
    };
    for (const auto& [id, stacksOne, sidesZ] : {Twin{kRuvozUrod, false, 0}, {kDaveVavivoz, true, 1}}) {
        SCOPED_TRACE(id);
        open(id);
        EXPECT_EQ(theme->stacked_pic.contains(1), stacksOne);
        EXPECT_EQ(theme->left->zOrder(), sidesZ);
        EXPECT_EQ(theme->right->zOrder(), sidesZ);
        theme->dealThemeFsCmd(
            Value::map({{"theme_id", id}, {"status", 1}, {"freespin_game_stacked_list", Value::list({4})}}));
        EXPECT_FALSE(theme->stacked_pic.contains(1)) << "the reply's list replaces the base stacks";
        for (Symbol key : SymbolList{"w", "s", 4})
            EXPECT_TRUE(theme->stacked_pic.contains(key)) << key.text();
        // This reply carries no theme_id and still takes effect.
        theme->dealThemeFsCmd(tools::json(R"({"status": 1, "freespin_game_stacked_list": [3, 4, 5, 6, 7, 8, 9, 10]})"));
        EXPECT_EQ(theme->getNormalKey(2), 3) << "fillers fall back to a fixed key";
    }
}

// The key is dressed for a slot and compared with what went in. An s survives in the base game on
// reel 3 but not on reels 1 and 5. In free spins it is replaced on reel 3 as well, unless the slot
// has index 1. A w stays even on reel 1.
TEST_F(RuvozUrodRules, FillersKeepScattersOffTheOuterReelsAndOutOfFreeSpins) {
    struct Case {
        Symbol key;
        CellSlot slot;
        bool stays;
    };
    for (const auto& [key, slot, stays] : {Case{"s", {.col = 1}, false},
                                           {"s", {.col = 5}, false},
                                           {"s", {.col = 3}, true},
                                           {"s", {.col = 3, .free = true}, false},
                                           {"s", {.col = 3, .index = 1, .free = true}, true},
                                           {"w", {.col = 1}, true}}) {
        SCOPED_TRACE(fmt::format("{} reel {} index {} free {}", key.text(), slot.col, slot.index, slot.free));
        EXPECT_EQ(dressed(key, slot).key == key, stays);
    }
}

// Reels 2 and 3 full of s make six, and reel 4 alone speeds up; with five, no reel does. Reel 3
// does not react to the three on reel 2.
TEST_F(RuvozUrodRules, OnlyTheMiddleReelsAnticipateAfterSixScatters) {
    for (const auto& [board, spedUp] : {std::pair("1 / s s s / s s s", "4"), {"1 / s s s / s s", ""}}) {
        SCOPED_TRACE(board);
        take(board);
        EXPECT_EQ(reelsWhere([&](int reel) { return theme->checkSpeedUp(reel); }), spedUp);
    }
    // Twelve scatters on the first four reels still leave the last reel at its normal speed.
    take("s s s / s s s / s s s / s s s");
    EXPECT_FALSE(theme->checkSpeedUp(5));
}

}
}
