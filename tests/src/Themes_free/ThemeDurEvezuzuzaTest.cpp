/*
 * Checks the gift boxes and free spins of one machine on three levels: plain functions for the
 * roll and the gift's flight, single steps on a rig, and a whole round with a restart. On the rig,
 * an entry reply first sets the open box and the collected bet, which the theme holds. A result is
 * then prepared by arrive, which fills in the steps to run, and the test runs "theme_deal_show"
 * before "theme_deal_delay_after_win". The first adds to the collected bet, and the second moves
 * on to the next box.
 */
#include "Themes_free/DurEvezuzuza/ThemeDurEvezuzuza.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "ThemeControls/ThemeControl.h"
#include "engine/Label.h"
#include "engine/layout/Clip.h"
#include "src/Themes_free/PlainMachineRig.h"

namespace casino {
namespace {

using dur_evezuzuza::RollStep;
using dur_evezuzuza::ThemeDurEvezuzuza;

// One gift adds a fifth of this, 80,000, so five gifts make up one total bet; the division leaves
// no remainder.
constexpr Coins kTotalBet = 400'000;

TEST(DurEvezuzuzaRoll, SpeedsUpToTwentyAStepAndEndsOnTheServersBox) {
    // Four full rounds of the five boxes and one step more make 4 x 5 + 1 = 21 steps.
    const List<RollStep> steps = dur_evezuzuza::rollSteps(4, 1);
    ASSERT_EQ(steps.size(), 21);
    const std::vector<double> speeds{10, 12, 14, 16, 18, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 10, 6, 4, 2.5, 2};
    // The list counts from 1 and the vector from 0, hence step - 1. The box wraps after five: step
    // 6 is on box 1 again, and step 21 gives 20 % 5 + 1 = 1.
    for (int step : steps.indices()) {
        EXPECT_EQ(steps[step].curSpeed, speeds[step - 1]) << step;
        EXPECT_EQ(steps[step].index, (step - 1) % 5 + 1) << step;
        EXPECT_EQ(steps[step].isFinal, step == 21) << step;
    }
    const List<RollStep> longer = dur_evezuzuza::rollSteps(5, 3);
    // Five rounds and three steps make 28, which ends on box 3.
    EXPECT_EQ(longer.size(), 28);
    EXPECT_EQ(longer.back(), (RollStep{.index = 3, .curSpeed = 2, .isFinal = true}));
}

TEST(DurEvezuzuzaRoll, AGiftFliesFromItsRowToItsBoxInAThirdToHalfASecond) {
    EXPECT_DOUBLE_EQ(dur_evezuzuza::giftFlightTime(1), 0.5);
    // Row 2 takes 146/300, about 0.487 s, so the times do not fall evenly from row to row.
    EXPECT_DOUBLE_EQ(dur_evezuzuza::giftFlightTime(2), 2 * 73 / 300.0);
    EXPECT_DOUBLE_EQ(dur_evezuzuza::giftFlightTime(3), 0.3);
}

/// The gift boxes of the base game and the start and resumption of the free spins.
class DurEvezuzuzaTest : public PlainMachineRig {
protected:
    void SetUp() override {
        open(dur_evezuzuza::kThemeId);
        // The total bet is divided by the payline to get the bet to unlock, as a double so that no
        // fraction is lost. It is the single entry, and ctl->bet picks it by its position, counted
        // from 1.
        ctl->unlockBets = {Bet::of(static_cast<double>(kTotalBet) / ctl->payline)};
        ctl->bet = 1;
    }

    ThemeDurEvezuzuza& machine() const { return dynamic_cast<ThemeDurEvezuzuza&>(*theme); }

    // The game takes one step after the entry, so the tests look at a scene that has run for a
    // moment. Tests that need the reply as the theme rewrote it call adjustTheme themselves.
    void enter(const char* reply) {
        Value entry = tools::json(reply);
        theme->adjustTheme(entry);
        game.step();
    }

    /// A result as it arrives, before the reels stop.
    Value arrive(const std::string& words, std::string_view fields = R"({"win_lines": []})") {
        // The result must be in rets before proAdjustRecData, which derives the show step's entry
        // from it. When no gift counts, the returned value is false in a condition.
        take(words, fields);
        theme->proAdjustRecData(ctl->rets);
        return ctl->rets["theme_deal_show"];
    }

    List<bool> boxesShown() const {
        List<bool> shown;
        // The node has other children besides the boxes; the clips among them are the boxes, in
        // order from 1 to 5.
        for (const auto& child : theme->spinLayer->descendant("bg_normal")->children())
            if (const auto clip = Ref<Node>(child).as<Clip>()) shown.push(clip->isVisible());
        return shown;
    }
};

TEST_F(DurEvezuzuzaTest, OnlyTheOpenBoxsGiftOnItsOwnReelFillsIt) {
    enter(R"({"theme_data": {"collect_box_index": 1, "collect_total_bet": 0}})");
    // Box 1 is open. An s2 belongs to another box, and an s1 on reel 3 is off its own reel;
    // further down, the s1 on reel 1, row 2 counts.
    EXPECT_FALSE(arrive("7 / s2"));
    EXPECT_FALSE(arrive("7 / 7 / s1"));
    EXPECT_EQ(machine().collectedBet(), 0);

    const Value show = arrive("7 s1");
    ASSERT_TRUE(show["collect_box"]);
    EXPECT_EQ(show["collect_box"]["collect_index"].asInt(), 1);
    EXPECT_EQ(show["collect_box"]["collect_row"].asInt(), 2);
    EXPECT_EQ(show["collect_box"]["collect_total_bet"].asInt64(), kTotalBet / 5);
    EXPECT_TRUE(show["collect_box"]["fly_wild_list"].isList());
}

TEST_F(DurEvezuzuzaTest, TwoFlyingWildsHoldTheStepThreeSecondsAfterTheSecondLeavesAndTheBoxMovesOnAfterTheWin) {
    enter(R"({"theme_data": {"collect_box_index": 2, "collect_total_bet": 80000}})");
    // Unlike the zero-based pairs of some other results, these count from 1: [4, 2] is reel 4, row
    // 2.
    arrive("7 / s2", R"({"win_lines": [], "fly_wild_list": [[4, 2], [5, 3]]})");
    // The gift flies 0.5 s from row 1; the box opens 0.1 s before it lands, the balls leave 0.3 s later, 0.3 s
    // apart, and the step hands on 3.3 s after the second has left.
    const double secondLeaves = 0.01 + 0.5 - 0.1 + 0.3 + 0.3;
    // The second ball leaves at 1.01 s, so the step hands on at about 4.31 s.
    EXPECT_NEAR(runStep("theme_deal_show"), secondLeaves + 3.3, 0.03);
    EXPECT_EQ(theme->retSymbol({2, 1}), "w");
    EXPECT_EQ(theme->retSymbol({4, 2}), "w");
    EXPECT_EQ(theme->retSymbol({5, 3}), "w");
    EXPECT_EQ(machine().collectedBet(), 80000 + kTotalBet / 5);
    EXPECT_EQ(machine().currentBox(), 2);

    ASSERT_TRUE(ctl->rets["theme_deal_delay_after_win"]);
    EXPECT_NEAR(runStep("theme_deal_delay_after_win"), 0.61, 0.03);
    EXPECT_EQ(machine().currentBox(), 3);
}

TEST_F(DurEvezuzuzaTest, AWildsBallBurstsOnItsCellTwoSecondsAndATenthAfterItLeaves) {
    enter(R"({"theme_data": {"collect_box_index": 2, "collect_total_bet": 0}})");
    arrive("7 / s2", R"({"win_lines": [], "fly_wild_list": [[4, 2]]})");
    const auto shows = [this](std::string_view folder) {
        return std::ranges::any_of(effectPictures(),
                                   [folder](const std::string& picture) { return picture.starts_with(folder); });
    };
    // The step is started directly, since the test has to look at the scene while it is still
    // running.
    theme->findStep("theme_deal_show")(ctl->rets);
    // The ball leaves 0.01 + 0.5 - 0.1 + 0.3 s after the step starts.
    const double leaves = 0.71;
    // The burst is due at 0.71 + 2.1 = 2.81 s. The checks fall at 2.76 s and 2.86 s, on either
    // side of it, and the cell turns wild during the 4/12 s that follow.
    game.wait(leaves + 2.05);
    EXPECT_TRUE(shows("toS1/ball/"));
    EXPECT_FALSE(shows("toS1/break/"));
    EXPECT_NE(theme->retSymbol({4, 2}), "w");
    game.wait(0.1);
    EXPECT_TRUE(shows("toS1/break/"));
    game.wait(4 / 12.0);
    EXPECT_EQ(theme->retSymbol({4, 2}), "w");
}

TEST_F(DurEvezuzuzaTest, TheFifthBoxPlaysItsEffectAndOpensNoNextBox) {
    // The 320,000 are four fifths of the total bet, so this gift completes it.
    enter(R"({"theme_data": {"collect_box_index": 5, "collect_total_bet": 320000}})");
    arrive("7 / 7 / 7 / 7 / s5");
    EXPECT_NEAR(runStep("theme_deal_show"), 0.01 + 0.5 - 0.1 + 0.8 + 1, 0.03);
    EXPECT_FALSE(ctl->rets["theme_deal_delay_after_win"]);
    EXPECT_EQ(machine().currentBox(), 5);
}

TEST_F(DurEvezuzuzaTest, AnEntryShowsTheFilledBoxesAndTheCollectedBetInFull) {
    enter(R"({"theme_data": {"collect_box_index": 3, "collect_total_bet": 1234567}})");
    EXPECT_EQ(machine().currentBox(), 3);
    // Box 3 is the open one and not yet filled, so just the two before it show.
    EXPECT_EQ(boxesShown(), (List<bool>{true, true, false, false, false}));
    const Ref<Node> tag = theme->spinLayer->descendant("bg_tb");
    EXPECT_TRUE(tag->isVisible());
    EXPECT_EQ(tag->child<Label>("label_tb")->text(), "1,234,567");
}

TEST_F(DurEvezuzuzaTest, TheTriggerSpinHasNoCelebrationAndWithoutBoxDataNoRoll) {
    enter(R"({"theme_data": {"collect_box_index": 5, "collect_total_bet": 320000}})");
    arrive("7 / 7 / 7 / 7 / s5", R"({"win_lines": [], "free_spins": 8, "big_win": 1, "mega_win": 1, "5ofakind": 1})");
    for (const char* gone : {"big_win", "mega_win", "5ofakind"})
        EXPECT_FALSE(ctl->rets[gone]) << gone;
    EXPECT_EQ(theme->spinLayer->descendant<Label>("label_fs_cnt")->text(), "8");
    // The answer is asked for with a count of free spins and no box data, so there is nothing to
    // roll for.
    EXPECT_EQ(theme->getFreeSpinStartDialog({.freespin = 8}).kind, DialogAnswer::IgnoreDialog);
}

TEST_F(DurEvezuzuzaTest, AResumedRoundKeepsTheNormalBetAndShowsItsHeldWildsAtOnce) {
    Value entry = tools::json(R"({"free_spins": 5, "bet": 2000, "default_bet": 2000,
        "theme_data": {"collect_total_bet": 400000, "hold_wild_list": [[2, 1], [3, 3]]}})");
    theme->adjustTheme(entry);
    // Without a normal bet of its own, the bet in force is the one to come back to.
    EXPECT_EQ(entry["bet"].asDouble(), ctl->getCurBet().value());
    EXPECT_EQ(entry["default_bet"].asDouble(), ctl->getCurBet().value());
    game.step();
    const Ref<Node> held = theme->spinLayer->findChild("heldWilds");
    ASSERT_TRUE(held);
    EXPECT_EQ(countNamed(*held, "heldWild"), 2);
    // Full opacity right after the entry: on resumption the held wilds do not fade in.
    EXPECT_EQ(held->findChild("heldWild")->opacity(), 255);
    EXPECT_EQ(theme->spinLayer->descendant<Label>("label_fs_cnt")->text(), "5");
    EXPECT_TRUE(theme->spinLayer->descendant("bg_fs")->isVisible());
    // The entry names no box, so the machine is back at the first.
    EXPECT_EQ(machine().currentBox(), 1);

    Value withoutHolds = tools::json(R"({"free_spins": 5, "bet": 2000, "theme_data": {"collect_total_bet": 4000,
        "last_normal_bet": 7}})");
    theme->adjustTheme(withoutHolds);
    EXPECT_EQ(withoutHolds["bet"].asDouble(), 7);
    // The earlier ones fade out.
    game.wait(0.3);
    EXPECT_EQ(countNamed(*held, "heldWild"), 0);
}

TEST_F(DurEvezuzuzaTest, AHeldCellThatTheResultMarksWildIsMostlyPlainBeneath) {
    Value entry = tools::json(R"({"free_spins": 5, "bet": 2000, "theme_data": {"collect_total_bet": 400000,
        "hold_wild_list": [[2, 1]]}})");
    theme->adjustTheme(entry);
    constexpr int kDraws = 300;
    int plain = 0;
    for (int draw = 0; draw < kDraws; ++draw) {
        ReelCell& cell = *theme->retCell({2, 1});
        theme->updateCellSprite(cell, "w", {.col = 2, .index = 1, .free = true});
        plain += cell.key != "w" ? 1 : 0;
    }
    // About 270 of 300 draws should be plain. The margin of 18 is some 3.5 standard deviations, so
    // chance seldom breaks it.
    EXPECT_NEAR(plain, kDraws * 0.9, kDraws * 0.06);
    ReelCell& other = *theme->retCell({3, 1});
    theme->updateCellSprite(other, "w", {.col = 3, .index = 1, .free = true});
    EXPECT_EQ(other.key, "w");
}

/// The whole round on the stand-in, through a restart in its middle.
class DurEvezuzuzaGame : public tools::GameTest {
protected:
    // Climbs from a node inside the machine to the theme that holds it. The search is made anew at
    // each call, because the restart replaces the scene.
    ThemeDurEvezuzuza& machine() {
        Ref<Node> node = game.find("t3");
        while (node && !dynamic_cast<ThemeDurEvezuzuza*>(&*node))
            node = node->parent();
        return dynamic_cast<ThemeDurEvezuzuza&>(*node);
    }
    bool counterShows() { return machine().spinLayer->descendant("bg_fs")->isVisible(); }
};

TEST_F(DurEvezuzuzaGame, ARoundResumedInItsMiddlePaysOnceAndGivesTheBetBack) {
    game.enter(dur_evezuzuza::kThemeId);
    game.wait(2);
    const Bet before = machine().ctl->getCurBet();
    game.force("free_spins");
    game.spin();
    // Into the round: the show is over once the counter is in, and the first free spin follows.
    game.waitUntil([this] { return counterShows(); }, 60);
    game.wait(8);
    game.restart();
    game.open(dur_evezuzuza::kThemeId);
    game.wait(3);
    EXPECT_GT(machine().ctl->freespin, 0);
    EXPECT_TRUE(counterShows());
    // The footer shows the collected bet, while the bet in force stays the player's own.
    EXPECT_EQ(machine().ctl->getCurBet(), before);
    game.playOut(300);
    EXPECT_EQ(machine().ctl->getCurBet(), before);
    EXPECT_EQ(machine().currentBox(), 1);
    EXPECT_FALSE(counterShows());
    const Value state = game.state();
    // A round paid twice, or not at all, would leave the shown coins apart from the server's.
    EXPECT_EQ(state["coins"], state["server_coins"]);
    EXPECT_TRUE(state["errors"].empty());
}

}
}
