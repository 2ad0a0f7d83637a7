/*
 * Tests two machines, Aliens and RododoRovad, that turn cells into wilds some time after the
 * result is known. A board goes in through the rig, the to-wild step runs, and the game's clock is
 * polled to find when a cell is redrawn and when the next step is reached. Other tests check what
 * a rolling strip and the first screen may show, and which reel waits longer after scatters. Where
 * both machines are tested they share one table or loop, so a difference between them shows up in
 * its rows.
 */
#include "src/Themes_free/PlainMachineRig.h"

namespace casino {
namespace {

using namespace machines;

class DelayedWildMachines : public PlainMachineRig {
protected:
    // Seconds since the step started. Zero means not seen yet, which the polling in runChanges
    // relies on.
    struct Timeline {
        double firstWild = 0;
        double handOn = 0;
    };

    /// Starts the to-wild step on the current result, checks what holds at once, and times what follows.
    Timeline runChanges(CellPos first) {
        bool handedOn = false;
        // Replaces the next step, so that reaching it only raises a flag and the moment of handing
        // on can be timed.
        theme->defineStep("self_jackpot_item", [&handedOn](Value&) { handedOn = true; });
        ctl->rets.set("self_jackpot_item", true);
        // The result changes before the picture does: once the step has started, retSymbol already
        // gives w while the drawn cell still has this key.
        const Symbol before = theme->retCell(first)->key;
        const double start = game.elapsed();
        theme->findStep("theme_deal_delay")(ctl->rets);
        EXPECT_EQ(theme->retSymbol(first), "w");
        EXPECT_EQ(theme->retCell(first)->key, before);

        Timeline seen;
        game.waitUntil([&] {
            const double now = game.elapsed() - start;
            // The first poll that finds the change sets the time. Later polls leave it alone, as
            // it is no longer zero.
            if (!seen.firstWild && theme->retCell(first)->key == "w") seen.firstWild = now;
            if (!seen.handOn && handedOn) seen.handOn = now;
            return seen.firstWild && seen.handOn;
        });
        return seen;
    }
};

TEST_F(DelayedWildMachines, CellsTurnWildOnEachMachinesClock) {
    struct Case {
        Machine machine;
        const char* changes;
        Timeline expected;
    };
    // On Aliens the first cell turns at 4.1 s, each further entry adds 0.5 s, and the step hands
    // on 1 s after the last turn ends: 4.1 + 3 x 0.5 + 1 = 6.6. RododoRovad hands on at 1.25 s
    // plus 0.5 s an entry, so with a single change it does so before the cell is seen as wild.
    for (const auto& [machine, changes, expected] : {Case{Aliens, "[[1, 0]]", {4.1, 5.6}},
                                                     {Aliens, "[[1, 0], [2, 1], [3, 2]]", {4.1, 6.6}},
                                                     // A cell outside the window keeps its turn, and nothing else.
                                                     {Aliens, "[[9, 9], [1, 0]]", {4.6, 6.1}},
                                                     {RododoRovad, "[[1, 0]]", {1.833, 1.75}},
                                                     {RododoRovad, "[[1, 0], [2, 1], [3, 2]]", {1.833, 2.75}}}) {
        SCOPED_TRACE(fmt::format("{} {}", int(machine), changes));
        open(machine);
        take("1 / 4 2 / s 5 6 / 3 3 8", fmt::format(R"({{"win_lines": [], "symbol_update_to_wild": {}}})", changes));
        EXPECT_TRUE(ctl->rets.has("theme_deal_delay"));
        // The pairs in the reply count reel and row from 0 and CellPos counts from 1, so [1, 0] is
        // the cell {2, 1}.
        const Timeline seen = runChanges({2, 1});
        EXPECT_FALSE(ctl->rets.has("theme_deal_delay"));
        EXPECT_NEAR(seen.firstWild, expected.firstWild, 0.04);
        EXPECT_NEAR(seen.handOn, expected.handOn, 0.04);
        EXPECT_FALSE(ctl->rets.has("symbol_update_to_wild"));
        // Reel 2 was given as 4 2: row 1 is now wild, row 2 is untouched, and row 3, which the
        // board left out, reads 7.
        EXPECT_EQ(theme->retColumn(2), reelOf("w 2 7"));
    }
}

TEST_F(DelayedWildMachines, WithNothingToChangeTheStepHandsOnAtOnce) {
    for (const Machine machine : {Aliens, RododoRovad}) {
        SCOPED_TRACE(int(machine));
        // A missing list and an empty one must both count as nothing to change.
        for (const char* fields : {R"({"win_lines": []})", R"({"win_lines": [], "symbol_update_to_wild": []})"}) {
            open(machine);
            take("1 / 4 2", fields);
            EXPECT_LT(runStep("theme_deal_delay"), 0.05);
        }
    }
}

TEST_F(DelayedWildMachines, StripsKeepWildsAndStrayScattersOff) {
    struct Case {
        Machine machine;
        Symbol key;
        int reel;
        Symbol rolling;
    };
    for (const auto& [machine, key, reel, rolling] : {Case{Aliens, "s", 1, "s"},
                                                      {Aliens, "s", 2, {}},
                                                      {Aliens, "w", 3, {}},
                                                      {Aliens, 0, 1, 0},
                                                      {RododoRovad, "s", 4, {}},
                                                      {RododoRovad, "w", 5, {}},
                                                      {RododoRovad, 0, 1, "s"},
                                                      {RododoRovad, 0, 5, "s"},
                                                      {RododoRovad, 0, 2, 0}}) {
        SCOPED_TRACE(fmt::format("{} {} {}", int(machine), key.text(), reel));
        open(machine);
        const Symbol shown = dressed(key, {.col = reel}).key;
        // An empty expected key accepts any number, except that an odd reel of RododoRovad may not
        // show 0, because a rolling 0 is drawn there as s.
        if (rolling)
            EXPECT_EQ(shown, rolling);
        else
            EXPECT_TRUE(shown.isNumber() && !(machine == RododoRovad && reel % 2 == 1 && shown == 0));
        // With an index the cell belongs to a result, and a result must be shown exactly as it was
        // dealt.
        EXPECT_EQ(dressed(key, {.col = reel, .index = 1}).key, key);
    }
}

TEST_F(DelayedWildMachines, TheFirstScreenHasNoWildsAndOneScatterOnAScatterReel) {
    for (const Machine machine : {Aliens, RododoRovad}) {
        SCOPED_TRACE(int(machine));
        open(machine);
        const auto fresh = THEME_LIST().build(machine);
        for (int reel : range(1, 5)) {
            SymbolList built;
            // Three scatters and a wild are offered to one reel: odd reels keep a single scatter,
            // even reels none, and the closing 0 stays 0 even where a rolling one would become s.
            for (Symbol key : reelOf("s w s s 0"))
                built.push(
                    fresh->createCellSprite(key, {.col = reel, .index = built.size() + 1, .initial = true})->key);
            const int scatters = std::ranges::count(built, Symbol("s"));
            EXPECT_EQ(scatters, reel % 2) << reel;
            EXPECT_EQ(std::ranges::count(built, Symbol("w")), 0) << reel;
            EXPECT_EQ(built.back(), 0) << reel;
        }
    }
}

TEST_F(DelayedWildMachines, OnlyTheLastReelWaitsAfterTwoScatters) {
    open(Aliens);
    // Scatters on reels 1 and 3 make reel 5 wait. One scatter, on either of those reels, makes
    // none wait.
    for (const auto& [board, last] : {std::pair("s / 1 / s / 2", true), {"s / 1 / 2", false}, {"1 / 2 / s", false}}) {
        SCOPED_TRACE(board);
        take(board);
        EXPECT_EQ(theme->checkSpeedUp(5), last);
        EXPECT_EQ(reelsWhere([&](int reel) { return theme->checkSpeedUp(reel); }), last ? "5" : "");
    }
}

}
}
