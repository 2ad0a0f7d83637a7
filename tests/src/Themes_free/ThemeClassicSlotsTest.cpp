/*
 * Tests the diamond jackpots of one machine: which symbols count, when a level is open, who pays
 * the win, and how the panels beside the reels move. Boards are given as text and handed to the
 * theme as a spin's record, which it rewrites; the tests then read the record, the pools kept by
 * the machine and the nodes on the spin layer. Time passes only through the game's waits, so the
 * animation checks depend on their exact sums.
 */
#include "harness/GameTest.h"
#include "src/Themes_free/PlainMachineRig.h"

#include "Themes_free/ClassicSlots/ThemeClassicSlots.h"
#include "engine/Label.h"

namespace casino {
namespace {

using classic_slots::ThemeClassicSlots;

constexpr int kClassic = 40060;

// The machine is opened once in SetUp and held twice, as the rig's theme and under its own type
// for the members that belong to this machine alone.
class ClassicSlotsRules : public PlainMachineRig {
protected:
    void SetUp() override {
        PlainMachineRig::SetUp();
        open(kClassic);
        machine = theme.as<ThemeClassicSlots>();
    }

    // Finds the bet that makes a given total. With a bet of 1 the current total tells how many
    // bets are paid for; were that 25, a total of 50,000 would need a bet of 2,000. The closing
    // call lets the theme react to the change, without which the colours would be old.
    void setTotalBet(Coins total) {
        // The feature lines are paid for too.
        ctl->unlockBets = {Bet::of(1)};
        ctl->bet = 1;
        const double perLineBet = static_cast<double>(ctl->getCurTotalBet());
        ctl->unlockBets = {Bet::of(static_cast<double>(total) / perLineBet)};
        ctl->bet = 1;
        theme->dealAboutBetChange();
    }

    Color countColour(int diamonds) const {
        return theme->spinLayer->descendant("jackpot_all_node")
            ->descendant(std::to_string(diamonds))
            ->child("label_count")
            ->color();
    }

    Ref<ThemeClassicSlots> machine;
};

// Level 4 is the one for seven diamonds, as nine belong to the sixth: the level is the number of
// diamonds less 3.
TEST_F(ClassicSlotsRules, ALevelOpensAtItsLeastTotalBet) {
    const Coins least = machine->minTotalBet(4);
    EXPECT_TRUE(least == 50'000 || least == 400'000) << least;
    setTotalBet(least);
    EXPECT_EQ(countColour(7), (Color{255, 255, 255}));
    EXPECT_EQ(countColour(6), (Color{255, 255, 255}));
    setTotalBet(least - 100);
    EXPECT_EQ(countColour(7), (Color{120, 120, 120}));
    EXPECT_EQ(countColour(6), (Color{255, 255, 255})) << "the three lowest levels never lock";
}

// The "w" counts as a diamond. The first board has three in the window and the second none, as its
// four lie in rows 1 and 5, so the 700 joins the 1,000. The third has five, enough for a level,
// and the total stays at 1,000.
TEST_F(ClassicSlotsRules, OnlyTheMiddleRowsCountAndFewDiamondsPayWithTheLines) {
    struct Case {
        const char* board;
        Coins totalWin;
    };
    // Rows from the bottom: rows 1 and 5 lie outside the window.
    for (const auto& [board, totalWin] :
         {Case{"0 j w j 0 / 0 1 0 1 0 / 0 0 0 0 0", 1700}, Case{"j 0 0 0 j / j 0 0 0 j / 0 0 0 0 0", 1700},
          Case{"0 j w j 0 / 0 w 0 j 0 / 0 0 0 0 0", 1000}}) {
        SCOPED_TRACE(board);
        take(board, R"({"win_lines": [], "total_win": 1000, "theme_jackpot_coins": 700,
                        "theme_jackpot_pool": [1, 2, 3, 4, 5, 6]})");
        EXPECT_TRUE(ctl->rets.has("jackpot_game"));
        // The pools move from the record to the machine, where they are read after the loop.
        EXPECT_FALSE(ctl->rets.has("theme_jackpot_pool"));
        EXPECT_EQ(ctl->rets["total_win"].asInt64(), totalWin);
    }
    EXPECT_EQ(machine->theme_jackpot_pool, (List<Coins>{1, 2, 3, 4, 5, 6}));
}

// One "j" and one "w" are enough to wait, two "w" are not. In the third case the first reel's "j"
// is in row 5, outside the window.
TEST_F(ClassicSlotsRules, TheThirdReelWaitsOnlyForADiamondOnEachOfTheFirstTwo) {
    for (const auto& [board, waits] : {std::pair{"0 j 0 0 0 / 0 0 w 0 0 / 0 0 0 0 0", true},
                                       {"0 w 0 0 0 / 0 0 w 0 0 / 0 0 0 0 0", false},
                                       {"0 0 0 0 j / 0 j 0 0 0 / 0 0 0 0 0", false},
                                       {"0 j 0 0 0 / 0 0 0 0 0", false}}) {
        SCOPED_TRACE(board);
        take(board);
        EXPECT_EQ(theme->checkSpeedUp(3), waits);
        EXPECT_FALSE(theme->checkSpeedUp(2));
    }
}

TEST_F(ClassicSlotsRules, AMadeUpWinIsABetOfTheListsAtTheLevelsMultiplePlusItsPool) {
    // Empty pools leave the bare bet times multiple, which must divide by 100 * 25 = 2,500; below,
    // a pool of 7 shows up as the remainder.
    machine->theme_jackpot_pool = {0, 0, 0, 0, 0, 0};
    for (int draw = 0; draw < 200; ++draw) {
        const Coins coins = machine->getJackpotPriceCoins(7);
        EXPECT_EQ(coins % 2500, 0);
        EXPECT_GE(coins, 10 * 100 * 25);
        // The upper bound is 25,000,000,000, more than a 32-bit int holds, so the product has to
        // start from a Coins value.
        EXPECT_LE(coins, Coins{10'000'000} * 100 * 25);
    }
    machine->theme_jackpot_pool = {0, 0, 0, 0, 0, 7};
    for (int draw = 0; draw < 50; ++draw)
        EXPECT_EQ(machine->getJackpotPriceCoins(9) % 100'000, 7);
    EXPECT_EQ(classic_slots::coinsText(1'000'000'000), "$1,000,000,000");
    EXPECT_EQ(classic_slots::coinsText(25'000'000'000), "$25.00B");
}

TEST_F(ClassicSlotsRules, NineDiamondsOpenTheRedLayerAndEmptyTheSixthPool) {
    take("j j w j j / j j j j j / j j w j j",
         R"({"win_lines": [], "total_win": 0, "theme_jackpot_coins": 9000000,
             "theme_jackpot_pool": [1, 2, 3, 4, 5, 6]})");
    EXPECT_EQ(ctl->rets["total_win"].asInt64(), 0) << "the layer pays it";
    // The rig plays no spin: the pipeline ends at a step of the test's own.
    ctl->rets.erase("theme_jackpot_coins");
    bool handedOn = false;
    // Must be in place, with its entry in the record, before the jackpot step runs. The flag then
    // proves that the step passed control on after its layer was collected.
    theme->defineStep("self_jackpot_item", [&handedOn](Value&) { handedOn = true; });
    ctl->rets.set("self_jackpot_item", true);
    theme->findStep("jackpot_game")(ctl->rets);
    game.wait(3.1);
    const Ref<Node> layer = game.find("panel/label_coins");
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer.as<Label>()->text(), "$9,000,000");
    EXPECT_EQ(layer->color(), (Color{255, 0, 0}));
    EXPECT_EQ(game.text("panel/label_count"), "9");
    game.tap("btn_collect");
    game.wait(4);
    EXPECT_FALSE(game.sees("btn_collect")) << "the layer has gone";
    EXPECT_TRUE(handedOn);
    // The pools came in with the record; showing the jackpot empties the sixth and leaves the
    // others alone.
    EXPECT_EQ(machine->theme_jackpot_pool, (List<Coins>{1, 2, 3, 4, 5, 0}));
}

TEST_F(ClassicSlotsRules, EachFlipSqueezesAwayTheViewInSight) {
    const Ref<Node> single = theme->spinLayer->descendant("jackpot_node")->child("turn_node");
    const Ref<Node> board = theme->spinLayer->descendant("jackpot_all_node")->child("turn_node");
    // Flips come every five seconds: to the board, then to nine diamonds, then to eight.
    game.wait(5.6);
    EXPECT_TRUE(board->isVisible());
    // This makes 10.1 seconds, just after the second flip began at 10; the next wait ends at 15.1,
    // just after the third. Both looks catch a view while it is still being squeezed.
    game.wait(4.5);
    EXPECT_LT(board->scaleY(), 1) << "the board leaves for nine diamonds";
    game.wait(5);
    EXPECT_TRUE(single->isVisible());
    EXPECT_LT(single->scaleY(), 1) << "nine diamonds leave for eight";
    EXPECT_GT(single->scaleY(), 0);
}

TEST_F(ClassicSlotsRules, OneCycleOfShowsAndHidesRunsOnTheTicker) {
    const Ref<Node> panel = theme->spinLayer->descendant("jackpot_price");
    game.wait(1);
    // The panel's resting place out of sight, taken before its first show; it counts as shown once
    // it is more than 100 to the left of this.
    const double away = panel->x();
    int shows = 0;
    bool shown = false;
    for (int second = 0; second < 1800; ++second) {
        game.wait(1);
        // A second cycle running beside the first would add another action to the panel.
        EXPECT_LE(panel->actionCount(), 1) << "at " << second << " s";
        const bool now = panel->x() < away - 100;
        // Counts the moment the panel comes in, not each second it stays. In 30 minutes, pauses of
        // ten minutes allow about 3 shows and pauses of one minute at most 30.
        if (now && !shown) ++shows;
        shown = now;
    }
    // Pauses of one to ten minutes.
    EXPECT_GE(shows, 3);
    EXPECT_LE(shows, 30);
}

}
}
