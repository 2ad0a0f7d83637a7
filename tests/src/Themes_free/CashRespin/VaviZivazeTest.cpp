/*
 * Checks the respin slot machine with id 40074, first its rules and then whole rounds. The rule
 * tests call free functions on strips, columns and amounts with no game running. The fixture tests
 * enter the machine, queue a forced outcome, spin, and wait for a named node that marks the stage
 * under test. theme() and ctl() are global and read whatever machine is open, so entering comes
 * first. Most rounds end in one shared check, which plays the feature out and counts its payment.
 */
#include "Themes_free/VaviZivaze/ThemeVaviZivaze.h"

#include "CashRespinRig.h"
#include "engine/audio/Audio.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace casino::vavi_zivaze {
namespace {

using testing::ElementsAre;
using tools::json;

constexpr int kId = 40074;

TEST(VaviZivazeRules, StripsHaveTheirLengthsAndAlternateWithBlanks) {
    const ReelStrips strips = localReels();
    List<int> lengths;
    for (const SymbolMatrix& set : {strips.main_reel, strips.free_reel, respinReels()})
        for (const SymbolList& strip : set)
            lengths.push(strip.size());
    EXPECT_THAT(lengths, ElementsAre(430, 416, 428, 288, 297, 355, 192, 198, 192));

    const SymbolList first = strips.main_reel[1];
    EXPECT_EQ(std::ranges::count(first, Symbol("v")), 18);
    EXPECT_EQ(cashTable().cellsIn({first}).size(), 34 + 1 + 8);
    // Starts at 2 because each step looks back one cell. Neighbours pass when exactly one is
    // blank, so 5 beside a blank is fine, while two blanks or two paying symbols fail; two v cells
    // are the exception, as parts of one bar.
    for (int index : range(2, first.size())) {
        const bool inBar = first[index] == "v" && first[index - 1] == "v";
        EXPECT_TRUE(inBar || (first[index] == kBlank) != (first[index - 1] == kBlank)) << index;
    }
    EXPECT_TRUE(cashTable().cellsIn(strips.free_reel).empty());
}

TEST(VaviZivazeRules, ALongWildIsCentredEvenWhenItIsCutOff) {
    // The bar is three cells high and its centre may lie outside the five rows. A single v in row
    // 1 is the bar's bottom end, so it covers rows -1 to 1 and is centred on 0; v in rows 4 and 5
    // runs on to 6 and is centred on 5.
    EXPECT_EQ(longWildRow({"v", 5, 1, 5, 2}), 0);
    EXPECT_EQ(longWildRow({"v", "v", 5, 1, 5}), 1);
    EXPECT_EQ(longWildRow({5, "v", "v", "v", 5}), 3);
    EXPECT_EQ(longWildRow({5, 1, 5, "v", "v"}), 5);
    EXPECT_EQ(longWildRow({5, 1, 5, 2, 5}), std::nullopt);
}

TEST(VaviZivazeRules, AMeterEndsOnItsTargetFromEitherSide) {
    // From 1000 these targets are a long climb, one step down, one step up and a fall to zero, so
    // overshoot or a rounding remainder would show.
    for (Coins target : {45'000, 999, 1001, 0}) {
        RollingAmount meter{.shown = 1000};
        meter.toNum(target, 8.7);
        for (int tick = 0; tick < 175; ++tick)
            meter.tick();
        EXPECT_EQ(meter.shown, target);
    }
    EXPECT_EQ(jackpotText(JackpotTier::Grand, 999'999'999), "$999,999,999");
    // The length at which figures are shortened depends on the tier: the Grand keeps nine digits
    // in full, the Mini is already shortened at eight.
    EXPECT_EQ(jackpotText(JackpotTier::Grand, 1'000'000'000), "$1.00B");
    EXPECT_EQ(jackpotText(JackpotTier::Mini, 10'000'000), "$10.00M");
}

TEST(VaviZivazeRules, CarsComeUntilTheMultiplierIsReached) {
    // The last step may pass the multiplier: 12 needs 15, while 20 is met exactly. Past the top
    // step the list ends at 30, as 99 shows.
    EXPECT_THAT(carSteps(12), ElementsAre(10, 15));
    EXPECT_THAT(carSteps(20), ElementsAre(10, 15, 20));
    EXPECT_EQ(carSteps(99).back(), 30);
}

class VaviZivazeTest : public CashRespinRig {
protected:
    // The cast is unchecked, so call this only while this machine is the open theme.
    static ThemeVaviZivaze& machine() { return static_cast<ThemeVaviZivaze&>(theme()); }
    static Coins totalBet() { return ctl().getCurTotalBet(); }

    /// Starts a respin with these keys on the middle row, and these landings in its respins.
    void trigger(std::string_view middleRow, std::string_view landings = "[0, 0, 0]") {
        // The landings go in unquoted and must be valid JSON themselves: an array, or a string
        // with its own quotes such as "full". Doubled braces are literal braces to fmt.
        game.force(
            json(fmt::format(R"({{"board": ["0 1 2", "5 5 5", "{}", "5 5 5", "0 1 2"], "respin": {{"series": {}}}}})",
                             middleRow, landings)));
        game.spin();
    }
    void restartAndOpen() {
        game.restart();
        game.open(kId);
    }
    void expectPaidOnceOnTheBaseReels() {
        // The round must finish first, since the request, the balance and the leftover nodes are
        // judged at rest.
        game.playOut();
        EXPECT_EQ(game.sent("collect_respin_win").size(), 1);
        EXPECT_EQ(game.coins(), game.account().coins());
        EXPECT_TRUE(game.sees("normal"));
        EXPECT_FALSE(machine().respinSpinLayer || game.sees("spins_left") || game.sees("heldWild"));
    }
};

TEST_F(VaviZivazeTest, TheBoardHoldsThePayWindowAndTheCollectPaysItsWorth) {
    game.enter(kId);
    const Coins before = game.coins();
    trigger("9 12 18");
    game.waitFor("collect2", 60);
    List<Coins> worths;
    for (const HeldSymbol& symbol : machine().game.held())
        worths.push(symbol.coin / totalBet());
    EXPECT_THAT(worths, ElementsAre(1, 5, 75));
    // 1 + 5 + 75 = 81 total bets.
    EXPECT_EQ(game.text("BitmapFontLabel_1_Copy"), COIN_PARSER(81 * totalBet()));
    // The total is on show but not yet paid: the balance has lost just the stake.
    EXPECT_EQ(game.coins(), before - totalBet());
    expectPaidOnceOnTheBaseReels();
}

TEST_F(VaviZivazeTest, AFullBoardBringsTheGrandOnlyFromTheMinimumBet) {
    for (const bool reached : {true, false}) {
        // A minimum of 1 is within reach of the bet and 1e12 is not. With the pool switched off,
        // the Grand stands at 400 total bets.
        game.patch("enter_theme", Value::map({{"min_bet", reached ? 1 : 1e12}, {"theme_jackpot_pool", false}}));
        game.enter(kId);
        EXPECT_EQ(machine().topBar.pools.amount(JackpotTier::Grand), 400 * totalBet());
        trigger("9 27 9", R"("full")");
        // Stops at whichever node shows first, so the case without the Grand need not wait for
        // something that never comes.
        game.waitUntil([this] { return game.sees("tc_grand") || game.sees("spins_left"); }, 90);
        EXPECT_EQ(game.sees("tc_grand"), reached);
        expectPaidOnceOnTheBaseReels();
        game.leave();
    }
}

TEST_F(VaviZivazeTest, EachFeatureSymbolPlaysItsSeriesBeforeTheOneTotal) {
    game.enter(kId);
    const Coins before = game.account().coins();
    trigger("26 9 28");
    game.waitFor("freespin/plane", 60);
    game.waitFor("freespin/car", 90);
    EXPECT_EQ(game.coins(), before - totalBet());
    expectPaidOnceOnTheBaseReels();
}

TEST_F(VaviZivazeTest, AFirstHouseWinOnTheLastSpinIsPaidOnce) {
    game.enter(kId);
    trigger("9 25 9");
    // Queued after the trigger, whose spin has its own forced board. Four losing fills and then
    // one of 3 put the win on the fifth and last free spin.
    for (int spin = 0; spin < 4; ++spin)
        game.force(json(R"({"fill": [5]})"));
    game.force(json(R"({"fill": [3]})"));
    game.waitFor("f_fangzi3", 120);
    EXPECT_EQ(ctl().freespin, 0);
    expectPaidOnceOnTheBaseReels();
}

TEST_F(VaviZivazeTest, OnlyTheDoubleAndTheLongWildRingAsTheyWin) {
    game.enter(kId);
    const struct {
        const char* board;
        int rings;
    } cases[] = {{R"([". . .", "5 5 5", "2 w 2", "5 5 5", ". . ."])", 0},
                 {R"([". . .", "5 5 5", "2 w2 2", "5 5 5", ". . ."])", 1},
                 {R"(["5 . .", "v 5 5", "v 2 2", "v 5 5", "5 . ."])", 1}};
    for (const auto& [board, rings] : cases) {
        SCOPED_TRACE(board);
        game.force(json(fmt::format(R"({{"board": {}}})", board)));
        // Empties the list of started sounds, so that the later count covers this spin alone.
        audio().takeStarted();
        game.spin();
        game.waitUntil([] { return !ctl().spinning; });
        game.wait(1);
        const std::vector<std::string> started = audio().takeStarted();
        EXPECT_EQ(std::ranges::count_if(started, [](const std::string& file) { return file.ends_with("/w1.mp3"); }),
                  rings);
        game.playOut();
    }
}

TEST_F(VaviZivazeTest, AHouseThatNeverWinsNeverJumpsAndTakesItsWildAlong) {
    game.enter(kId);
    trigger("9 25 9");
    for (int spin = 0; spin < 5; ++spin)
        game.force(json(R"({"fill": [5]})"));
    game.waitFor("heldWild", 90);
    bool jumped = false;
    // The wait ends at a jump or at the collect, and the flag remembers which, as the jump's node
    // may be gone afterwards.
    game.tryUntil([&] { return (jumped |= game.sees("f_fangzi3")) || game.sees("collect2"); }, 120);
    EXPECT_FALSE(jumped);
    expectPaidOnceOnTheBaseReels();
}

TEST_F(VaviZivazeTest, AKillAnywhereInTheGameIsPaidOnce) {
    game.enter(kId);
    // In the intro, in the respins, in the collect, in each series, and before the total.
    for (const char* moment : {"chufa", "tf_R1", "collect1", "heldWild", "freespin/car", "collect2"}) {
        SCOPED_TRACE(moment);
        // The collect1 moment gets a board of its own, with 21 in the middle instead of 9.
        trigger(std::string_view(moment) == "collect1" ? "27 21 28" : "27 9 28", "[1, 0, 0, 0]");
        game.waitFor(moment, 200);
        restartAndOpen();
        game.waitFor("respin/ProjectNode_7");
        expectPaidOnceOnTheBaseReels();
    }
}

TEST_F(VaviZivazeTest, FreeSpinsResumedWithoutTheirBoardEndOnTheBaseReels) {
    game.enter(kId);
    for (const char* lacking : {"respin_result", "next_fs"}) {
        SCOPED_TRACE(lacking);
        trigger("9 27 9");
        game.waitFor("heldWild", 90);
        // Patched after the free spins have begun and before the restart, so it is the re-entry's
        // answer that lacks the field.
        game.patch("enter_theme", Value::map({{lacking, false}}));
        restartAndOpen();
        game.waitFor("collect2");
        // Free spins are still left at the total, so the machine went to the collect without
        // playing them.
        EXPECT_GT(ctl().freespin, 0);
        expectPaidOnceOnTheBaseReels();
    }
}

}
}
