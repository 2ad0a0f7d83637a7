// The rules of the machines whose scatters open on the server's prizes at a touch.

#include "src/Themes_free/PlainMachineRig.h"

namespace casino {
namespace {

using namespace machines;

// Drives a machine's rules directly through the rig, with results written as reels from left to
// right, parted by slashes.
class ScatterPickRules : public PlainMachineRig {
protected:
    static constexpr std::string_view kPick = "theme_farm_free_spin_game";
};

// An item is a pair of type and value, and on this machine type 2 is coins. Those are paid when
// the scatter opens, so the spin's win gives them up first: 80000 - 50000 = 30000. A win smaller
// than the prize, 20000 against 50000, stops at 0 instead of going negative. Type 1 is no coin
// prize, so its 8 takes nothing away.
TEST_F(ScatterPickRules, ACoinPrizeIsLeftOutOfTheSpinsWin) {
    struct Case {
        const char* record;
        Coins win, credited;
    };
    open(Zavizered);
    for (const auto& [record, win, credited] : {Case{R"({"items": [[2, 50000]]})", 80000, 30000},
                                                {R"({"items": [[2, 50000]]})", 20000, 0},
                                                {R"({"items": [[1, 8]]})", 80000, 80000}}) {
        SCOPED_TRACE(record);
        take("s / 1 / s / 1 / s", fmt::format(R"({{"win_lines": [], "total_win": {}, "{}": {}}})", win, kPick, record));
        EXPECT_EQ(ctl->rets["total_win"].asInt64(), credited);
    }
}

TEST_F(ScatterPickRules, TheTwinsDifferInTheDrawingOrderOfTheLastCell) {
    struct Case {
        Machine machine;
        /// The order of a scatter and of a plain symbol in the cell that a stop fills last.
        int scatter, plain;
    };
    for (const auto& [machine, scatter, plain] : {Case{Zavizered, 15, 5}, {DizudodoZurov, 15, 5}, {Didira, 22, 12}}) {
        SCOPED_TRACE(machine);
        open(machine);
        EXPECT_EQ(dressed("s", {.col = 1, .index = CellSlot::kSecondAbove}).zOrder(), scatter);
        EXPECT_EQ(dressed(7, {.col = 1, .index = CellSlot::kSecondAbove}).zOrder(), plain);
        // A reel that has one already takes no second.
        EXPECT_THAT(
            reelsWhere([&](int reel) { return dressed("s", {.col = reel, .index = 1, .initial = true}).key == "s"; }),
            testing::Not(testing::ContainsRegex("[24]")));
        // reelsWhere joins the numbers of the reels that pass, so outside the result a wild is
        // replaced on reel 1 alone.
        EXPECT_EQ(reelsWhere([&](int reel) { return dressed("w", {.col = reel, .index = 0}).key == "w"; }), "2345");
        EXPECT_EQ(dressed("w", {.col = 1, .index = 1}).key, "w") << "a result shows what the server sent";
    }
}

// A tall scatter would reach into the window from the hidden rows of the first screen; a plain one may lie there.
TEST_F(ScatterPickRules, OnlyATallScatterIsKeptOutOfTheHiddenRowsOfTheFirstScreen) {
    // Here kept is true where the scatter stays in the hidden cell on at least one reel, and false
    // where every reel replaces it.
    for (const auto& [machine, kept] : {std::pair{Zavizered, false}, {ZoduvIzev, true}, {DavaZuviva, false}}) {
        SCOPED_TRACE(machine);
        open(machine);
        const std::string reels = reelsWhere(
            [&](int reel) { return dressed("s", {.col = reel, .index = theme->row + 1, .initial = true}).key == "s"; });
        EXPECT_EQ(!reels.empty(), kept) << reels;
        EXPECT_THAT(reels, testing::Not(testing::ContainsRegex("[24]")));
    }
}

TEST_F(ScatterPickRules, WildReelsTakeTheirOwnTimeAndDidirasTurnTheResultWild) {
    struct Case {
        Machine machine;
        double seconds;
    };
    for (const auto& [machine, seconds] : {Case{Zavizered, 3},
                                           {DizudodoZurov, 1.5},
                                           {Didira, 0.3 + 5.0833},
                                           {ZoduvIzev, 1.8 + 2.7917},
                                           {DavaZuviva, 0.3 + 3.1}}) {
        SCOPED_TRACE(machine);
        open(machine);
        take("1 / 1 / 1 s 1 / 1 / 1");
        // The server counts reels from 0, so these are reels 1 and 3, while item_list and the
        // specials below count from 1.
        ctl->rets.set("theme_farm_ship_reel", Value::list({0, 2}));
        EXPECT_NEAR(runStep("theme_farm_ship_reel"), seconds, 0.05);
        const bool turnsWild = machine != Zavizered && machine != DizudodoZurov;
        EXPECT_EQ(toSymbols(ctl->rets["item_list"][3]), reelOf(turnsWild ? "1 w 1" : "1 s 1"));
        // Once the scatter's cell has turned wild, its entry among the specials must go too, or
        // the reel would still count as holding a scatter.
        EXPECT_EQ(ctl->specials.s.has(3), !turnsWild);
        EXPECT_EQ(ctl->specials.w.rows(1).size(), turnsWild ? 3 : 0);
    }
}

// A spin may start while a winning cell is dark in its blink; the reset before it must bring the cell back.
TEST_F(ScatterPickRules, ZoduvIzevsWinBlinkLeavesNoCellDarkWhenTheNextSpinCutsItShort) {
    open(ZoduvIzev);
    take("1 / 1 / 1 / 1 / 1");
    const CellPos pos{2, 2};
    const Ref<ReelCell> cell = theme->retCell(pos);
    // The blink runs on the cell directly, and the short wait below stops in the middle of it, as
    // an early spin would.
    cell->run(theme->getItemAnimate(1, pos, {}).action);
    game.wait(0.2);
    theme->cleanStatus(false);
    // The cell and its sprite are both checked for visibility and opacity, since any one of the
    // four could leave the symbol dark.
    EXPECT_TRUE(cell->isVisible());
    EXPECT_EQ(cell->opacity(), 255);
    EXPECT_TRUE(cell->sprite->isVisible());
    EXPECT_EQ(cell->sprite->opacity(), 255);
}

TEST_F(ScatterPickRules, RovuzAdivKeepsTheFreeSpinMultiplierUntilTheRoundEnds) {
    open(RovuzAdiv);
    // Type 2 means a multiplier here, not coins as on Zavizered, so the win of 80000 stays whole.
    take("1 / s / s / s / 1", R"({"win_lines": [], "total_win": 80000, "theme_free_spin_game": {"items": [[2, 5]]}})");
    EXPECT_EQ(ctl->rets["total_win"].asInt64(), 80000) << "its prizes are no coins";
    ctl->rets.set("theme_win_multiple", 10);
    EXPECT_EQ(runStep("theme_win_multiple"), 0);
    EXPECT_EQ(theme->getFreespinMultiple(), 10);
    ctl->freewin = 0;
    theme->enterFreeSpin();
    theme->hideFreeSpinNode();
    // The multiplier is dropped to no value at all, not set back to 1.
    EXPECT_EQ(theme->getFreespinMultiple(), std::nullopt);
}

// Plays the same picks in the whole game, with forced server replies, touches and the balance on
// screen.
class ScatterPickGame : public tools::GameTest {
protected:
    /// Spins onto three pickable scatters with this record, and waits until they take touches.
    void spinToPick(std::string_view record, Coins prize = 0) {
        // The prize has to equal the coins in the record when they are meant to be paid: it goes
        // into the server's own payment, and the tests compare the balance on screen with the
        // server's account.
        game.enter(machines::Zavizered);
        game.force(tools::json(R"({"place": ["1 s reels 1", "1 s reels 3", "1 s reels 5"], "win": 0})")
                       .set("extra", prize)
                       .set("send", Value::map({{"theme_farm_free_spin_game", tools::json(record)}})));
        game.spin();
        game.waitFor("scatterPick");
    }

    // Matches by ending, so a short ending also counts the longer names that share it: "_g.png"
    // includes "c_1_g.png", while "c_2.png" leaves out "c_2_g.png".
    int picturesEndingIn(std::string_view file) {
        return static_cast<int>(std::ranges::count_if(
            game.tree(), [&](const Value& node) { return node["picture"].asText().ends_with(file); }));
    }
};

TEST_F(ScatterPickGame, TheTouchedScatterGetsTheFirstPrizeAndItsCoinsArePaidOnce) {
    spinToPick(R"({"items": [[2, 50000]], "left_items": [[1, 8]]})", 50000);
    // Read while the scatters wait for a touch, so that the difference at the end is the prize
    // alone.
    const Coins before = game.coins();
    EXPECT_EQ(picturesEndingIn("c_2.png"), 0);
    game.tap("scatterPick");
    // The second tap must neither take another prize nor pay the first one again.
    game.tap("scatterPick");
    game.wait(2);
    EXPECT_EQ(picturesEndingIn("c_2.png"), 1);
    EXPECT_EQ(picturesEndingIn("c_1_g.png"), 1);
    EXPECT_EQ(picturesEndingIn("_g.png"), 1) << "the third scatter, with no prize left, keeps looping";
    game.playOut();
    EXPECT_EQ(game.coins(), before + 50000);
    EXPECT_EQ(game.coins(), game.account().coins());
}

// A prize's coins are an amount: damaged ones are neither held back from the spin's win nor paid at the reveal.
TEST_F(ScatterPickGame, DamagedCoinsOfThePrizeAreNotPaid) {
    for (const char* coins : {"1e17", "-1e17", "\"x\""}) {
        SCOPED_TRACE(coins);
        // The log grows over all three cases, so each one searches only the lines added since its
        // own start.
        const auto logged = static_cast<std::ptrdiff_t>(game.log().size());
        spinToPick(fmt::format(R"({{"items": [[2, {}]], "left_items": [[1, 8]]}})", coins));
        game.tap("scatterPick");
        game.tap("scatterPick");
        game.playOut();
        EXPECT_EQ(game.coins(), game.account().coins());
        EXPECT_TRUE(std::any_of(game.log().begin() + logged, game.log().end(), [](const std::string& line) {
            return line.find("a scatter pick's coins") != std::string::npos;
        }));
        game.leave();
    }
}

TEST_F(ScatterPickGame, APickWithoutScattersStillEnds) {
    game.enter(machines::Zavizered);
    // The reply carries a prize but the board has no scatter to open, so the pick has to end
    // without a touch.
    game.force(tools::json(R"({"board": [". . . . .", ". . . . .", "1 1 2 2 3"], "win": 0})")
                   .set("send", tools::json(R"({"theme_farm_free_spin_game": {"items": [[1, 8]]}})")));
    game.spin();
    game.playOut(60);
    EXPECT_TRUE(game.atRest());
}

TEST_F(ScatterPickGame, RovuzAdivsPickShowsTheMultipliersAndPaysNoCoins) {
    game.enter(machines::RovuzAdiv);
    game.force("pick_x5");
    game.spin();
    game.waitFor("scatterPick");
    const Coins before = game.coins();
    game.tap("scatterPick");
    game.wait(3);
    EXPECT_EQ(picturesEndingIn("c_5.png"), 1);
    // The two untouched scatters show the leftover multipliers; the sum leaves open which scatter
    // gets which.
    EXPECT_EQ(picturesEndingIn("c_2_g.png") + picturesEndingIn("c_3_g.png"), 2);
    // Compared before the game plays on, because later wins may change the balance.
    EXPECT_EQ(game.coins(), before);
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

}
}
