/*
 * Checks machines whose free spins are dealt by a light running round a ring of counts, and the
 * rules in which these near twins part. The first test needs no machine: it looks at the list of
 * steps the light will take. The others open a machine, deal boards with `take` and ask the theme
 * what it would show, stop or speed up. Free spins are switched on by giving `ctl->freewin` a
 * value, even 0, and off by resetting it.
 */
#include "Themes_free/features/CountChase.h"
#include "src/Themes_free/PlainMachineRig.h"

#include "Model/Theme/ReelCell.h"

#include <fmt/core.h>

namespace casino {
namespace {

using namespace machines;

TEST(CountChase, TheLightRunsFullLapsThenSlowsOntoTheDealtCount) {
    struct Case {
        int laps;
        int count;
        int steps;
    };
    // On six cells the steps are the laps times six plus the target cell: 4 x 6 + 1 = 25, 6 x 6 +
    // 6 = 42 and 5 x 6 + 3 = 33.
    for (const auto& [laps, count, steps] : {Case{4, 25, 25}, {6, 5, 42}, {5, 3, 33}}) {
        SCOPED_TRACE(count);
        const int cell = *CountChase::cellOf(count);
        const auto chase = ZerezFreeGame::generateSpinAction(laps, cell, 6);
        ASSERT_EQ(static_cast<int>(chase.size()), steps);
        EXPECT_EQ(chase.front().index, 1);
        EXPECT_EQ(chase.front().curSpeed, 10);
        EXPECT_EQ(chase[5].curSpeed, 20);
        EXPECT_EQ(chase.back().index, cell);
        EXPECT_EQ(std::ranges::count_if(chase, [](const auto& step) { return step.isFinal; }), 1);
        EXPECT_TRUE(chase.back().isFinal);
        std::vector<double> lastFive;
        for (auto step = chase.end() - 5; step != chase.end(); ++step)
            lastFive.push_back(step->curSpeed);
        EXPECT_THAT(lastFive, testing::ElementsAre(10, 6, 4, 2.5, 2));
    }
    // A count that is not on the ring has no cell, so the result must be tested before it is
    // dereferenced.
    EXPECT_FALSE(CountChase::cellOf(20));
}

class CountChaseMachines : public PlainMachineRig {};

// The three differ in where scatters may roll and how a free-spin bar of wilds is hung and ordered. None of them
// redraws what the server put in a result.
TEST_F(CountChaseMachines, TwinsDifferInScattersAndBars) {
    struct Case {
        Machine machine;
        bool scattersRollInFreeSpins;
        double bottomAnchor;
        int bottomZ;
        int middleZ;
    };
    for (const auto& [machine, rolls, anchor, bottomZ, middleZ] :
         {Case{Voraz, false, 0.2105, 40, 50}, {CatsStorm, true, 1.0 / 6, 50, 50}, {Zazu, true, 0.225, 9, 8}}) {
        SCOPED_TRACE(int(machine));
        open(machine);
        // An index of 1 marks a cell of the result, which keeps its key. Without an index the cell
        // is a rolling one, and its scatter may be swapped for a plain number.
        EXPECT_EQ(dressed("s", {.col = 4, .index = 1}).key, "s");
        EXPECT_EQ(dressed("w", {.col = 1, .index = 1}).key, "w");
        EXPECT_TRUE(dressed("s", {.col = 4}).key.isNumber());
        EXPECT_EQ(dressed("s", {.col = 2, .free = true}).key == "s", rolls);

        take("7 / w w w");
        EXPECT_EQ(shown(2, 1, 3), reelOf("w w w"));

        // Zero is enough: the optional now holds a value, so the same three wilds are dealt as one
        // bar.
        ctl->freewin = 0;
        take("7 / w w w");
        EXPECT_EQ(shown(2, 1, 3), reelOf("w_b w_b w_b"));
        // The bar's picture hangs from the bottom cell. An anchor of 1/6 is the middle of a
        // picture's lowest third, so the rest rises over the two cells above.
        EXPECT_NEAR(theme->retCell({2, 1})->anthor, anchor, 1e-6);
        EXPECT_EQ(theme->retCell({2, 1})->zOrder(), bottomZ);
        EXPECT_EQ(theme->retCell({2, 2})->zOrder(), middleZ);
        EXPECT_EQ(theme->retCell({2, 2})->anthor, 0.5);

        // A bar wins as one, with its own sound in place of the line's.
        theme->runWildAction({2, 3}, {});
        EXPECT_FALSE(theme->lineWildsSound);
        game.wait(0.2);
        EXPECT_TRUE(game.showsPicture("wild_bar/"));
        theme->cleanStatus(false);
        EXPECT_TRUE(theme->lineWildsSound);
        ctl->freewin.reset();
    }
}

TEST_F(CountChaseMachines, ARollingBarIsNeverCutByTheStop) {
    open(Voraz);
    ctl->freewin = 0;
    // Both queues begin inside a bar whose earlier part has already rolled in, so stopping now
    // would leave it cut. The queue below still holds all three parts and can be dropped whole,
    // which is why it is emptied.
    for (const char* queue : {"w_b w_ba 5", "w_ba 5"}) {
        SCOPED_TRACE(queue);
        theme->cleanStatus(false);
        ctl->caches[3] = reelOf(queue);
        EXPECT_FALSE(theme->checkColEnterStop(reelOf("4 5 6"), 3));
    }
    ctl->caches[3] = reelOf("w_bb w_b w_ba");
    EXPECT_TRUE(theme->checkColEnterStop(reelOf("4 5 6"), 3));
    EXPECT_TRUE(ctl->caches[3].empty());
}

TEST_F(CountChaseMachines, OnlyTheThirdReelIsSpedUpAfterTwoScatters) {
    open(Zazu);
    take("s / s / 5 / 6 / 7");
    EXPECT_EQ(reelsWhere([this](int reel) { return theme->checkSpeedUp(reel); }), "3");
    // The second scatter lands on reel 3 itself, too late to speed that reel up, and reels 4 and 5
    // never are.
    take("s / 4 / s / 6 / 7");
    EXPECT_EQ(reelsWhere([this](int reel) { return theme->checkSpeedUp(reel); }), "");
}

// Free spins give symbols 5 to 9 pictures of their own until they end; 4 and the rest keep theirs.
TEST_F(CountChaseMachines, ZazuFreeSpinsChangeTheFiveToNinePicturesUntilTheyEnd) {
    open(Zazu);
    const auto picture = [this](int key) { return theme->pics.at(key).substr(theme->getPic("").size()); };
    ctl->freewin = 0;
    theme->enterFreeSpin();
    EXPECT_EQ(picture(4), "i_4.png");
    for (int key : range(5, 9))
        EXPECT_EQ(picture(key), fmt::format("i_{}_f.png", key));
    theme->hideFreeSpinNode();
    ctl->freewin.reset();
    for (int key : range(4, 9))
        EXPECT_EQ(picture(key), fmt::format("i_{}.png", key));
}

// The jackpot symbols celebrate before the jackpot dialog, which waits 2 s whether or not one is in view.
TEST_F(CountChaseMachines, ZazuWaitsTwoSecondsBeforeTheJackpotWithOrWithoutItsSymbol) {
    open(Zazu);
    for (const char* board : {"a / 4 a / 5", "4 / 5 / 6"}) {
        SCOPED_TRACE(board);
        take(board, R"({"win_lines": [], "jackpot_win": 5000})");
        ASSERT_TRUE(ctl->rets.has("jackpot_deal_show"));
        EXPECT_NEAR(runStep("jackpot_deal_show"), 2, 0.05);
        // The step removes its own entry once run, so it cannot delay the result twice.
        EXPECT_FALSE(ctl->rets.has("jackpot_deal_show"));
    }
}

}
}
