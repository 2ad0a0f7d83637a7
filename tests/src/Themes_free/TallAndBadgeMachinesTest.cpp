// The rules of the machines with tall free-spin symbols and of those with multiplier badges.

#include "Utils/Stage.h"
#include "src/Themes_free/PlainMachineRig.h"

namespace casino {
namespace {

using testing::AnyOf;
using testing::ElementsAre;

using namespace machines;

// In free spins these machines draw some symbols three cells tall, and each of those cells shows
// one part of the picture. The tests land reels from short texts through the rig and read the
// cells back as such parts.
class TallSymbolRules : public PlainMachineRig {
protected:
    // A freewin that holds a value, even 0, marks free spins for the controller; it is set before
    // the theme is told to enter them.
    void openInFreeSpins(Machine machine) {
        open(machine);
        ctl->freewin = 0;
        theme->enterFreeSpin();
    }

    /// A reel from the bottom up, with the part of a tall symbol after its number: "0m 0t 5 1b".
    std::string parts(int reel, int rows) const {
        // The cell's anchor tells the part: below 0.5 the bottom, above it the top, exactly 0.5
        // the middle. A tall key keeps its first character alone, so "1_f" at 0.5 reads "1m",
        // while a plain key such as "w" is written whole.
        std::string words;
        for (int row : range(1, rows)) {
            const ReelCell& cell = *theme->retCell({reel, row});
            const std::string key = cell.key.text();
            const char part = cell.anthor < 0.5 ? 'b' : cell.anthor > 0.5 ? 't' : 'm';
            words += (row > 1 ? " " : "") + (key.ends_with("_f") ? key.substr(0, 1) + part : key);
        }
        return words;
    }

    /// Lands the first reel, and presents wins on three lines through its lower three rows.
    void winOn(const std::string& result) {
        // The record names no win lines, so the three lines come from the drawAnimate call alone,
        // out of order on purpose of the check: 3, 1, 2.
        take(result, R"({"win_lines": [], "win_pos_list": [[1, 1], [1, 2], [1, 3], [1, 4]]})");
        land(1, reelOf(result));
        theme->drawAnimate({{.line = 3, .count = 1}, {.line = 1, .count = 1}, {.line = 2, .count = 1}});
    }

    // Finds pictures by their folder and turns their height into a row, counting 83 units to a
    // row: a picture centred at 124.5 gives 1.5 + 0.5 = 2, the second row.
    List<double> heightsOf(std::string_view folder) const {
        List<double> rows;
        for (const auto& child : theme->animateNode().children())
            if (child->describe().picture.starts_with(theme->getPic(folder))) rows.push(child->y() / 83 + 0.5);
        return rows;
    }
};

TEST_F(TallSymbolRules, AResultShowsPartsAndIsCompletedOutsideTheWindow) {
    struct Case {
        const char *queue, *result;
        /// What rolls in before the result, and then the reel from its first row on.
        const char *before, *shown;
        int rows;
    };
    for (Machine machine : {DoubleDragon, Dream}) {
        openInFreeSpins(machine);
        // In the third case the two 0s at the bottom are a middle and a top, so a "0_f" has to
        // roll in just before them; the 1 in row 4 is a bottom, and rows 5 and 6 above the window
        // complete it as "1m 1t".
        for (const auto& [queue, result, before, shown, rows] :
             {Case{"w w", "1 1 1 7", "w w", "1b 1m 1t 7", 4},
              {"1_f_b 1_f 1_f_a w", "7 0 0 0", "1_f 1_f 1_f", "7 0b 0m 0t", 4},
              {"w w", "0 0 5 1", "w 0_f", "0m 0t 5 1b 1m 1t", 6},
              {"w w", "1 w 0 0", "w 1_f 1_f", "1t w 0b 0m 0t", 5}}) {
            SCOPED_TRACE(fmt::format("{} {}", int(machine), result));
            ctl->caches[3] = reelOf(queue);
            SymbolList entered = land(3, reelOf(result));
            // The last six symbols to enter fill rows 1 to 6, four of the result and two above it.
            // Cutting them off leaves what rolled in before.
            entered.resize(entered.size() - 6);
            EXPECT_EQ(entered, reelOf(before));
            EXPECT_EQ(parts(3, rows), shown);
        }
    }
}

TEST_F(TallSymbolRules, AReelOfOneSymbolKeepsToOnePhase) {
    openInFreeSpins(DoubleDragon);
    // A window full of 1s may start with the bottom, the middle or the top of the symbol. Twenty
    // landings give all three phases a chance to turn up, and the set must hold exactly these
    // three.
    std::set<std::string> seen;
    for (int spins = 0; spins < 20; ++spins) {
        land(1, reelOf("1 1 1 1"));
        seen.insert(parts(1, 4));
        // In the last phase a symbol ends in row 4, so row 5 may begin any tall symbol; in the
        // other two, row 5 must carry on the 1 that row 4 is part of.
        EXPECT_THAT(parts(1, 5), AnyOf("1b 1m 1t 1b 1m", "1m 1t 1b 1m 1t", testing::MatchesRegex("1t 1b 1m 1t .b")));
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(TallSymbolRules, TallStripsEndWithTheSeries) {
    openInFreeSpins(Dream);
    EXPECT_EQ(theme->getFrames(5, 30).size(), 15);
    EXPECT_TRUE(theme->getFrames(3, 200).contains("w"));
    land(2, reelOf("5 5 5 0"));
    // The 0 in row 4 is the bottom of a tall symbol whose other two parts lie above the window.
    EXPECT_EQ(theme->retCell({2, 4})->zOrder(), 100);

    theme->hideFreeSpinNode();
    // The part in the window stays as it landed, but rows 5 and 6 must be plain again: "." matches
    // one character, so a leftover "0m" would fail. The queue too must hold none but the theme's
    // ordinary keys.
    EXPECT_THAT(parts(2, 6), testing::MatchesRegex("5 5 5 0b . ."));
    EXPECT_TRUE(std::ranges::all_of(ctl->caches[2], [this](Symbol key) { return theme->keys.contains(key); }));
}

TEST_F(TallSymbolRules, ADragonActsOnceAtItsMiddleAndFliesUntilTheNextSpin) {
    openInFreeSpins(DoubleDragon);
    // The tall 0 fills rows 1 to 3 and has its middle in row 2. The 1 starts in row 4 and has its
    // middle in row 5, above the window, which is why the pictures are looked for at 2 and 5.
    winOn("0 0 0 1");
    game.wait(1.5);
    ASSERT_TRUE(quor::scene()->findChild("dragonFlight"));
    EXPECT_EQ(quor::scene()->child("dragonFlight")->children().size(), 10u);
    game.wait(5);
    // Three lines run through the 0, yet a single picture of it may stand there; one for each line
    // would make the list longer.
    EXPECT_THAT(heightsOf("i_0/"), ElementsAre(2));
    EXPECT_THAT(heightsOf("i_1/"), ElementsAre(5));

    theme->onReelStart(1);
    game.wait(0.4);
    EXPECT_FALSE(quor::scene()->findChild("dragonFlight"));
}

TEST_F(TallSymbolRules, DreamsTallSymbolPlaysAgainForEachLine) {
    openInFreeSpins(Dream);
    winOn("0 0 0 1");
    game.wait(0.5);
    // The looks fall at 0.5, 3.5 and 6.5 seconds, one in the show of each line. The 1 that has
    // just its bottom in the window must not play at all.
    for (int line = 0; line < 3; ++line, game.wait(3)) {
        EXPECT_THAT(heightsOf("i_0/"), ElementsAre(2));
        EXPECT_TRUE(heightsOf("i_1/").empty());
    }
}

TEST_F(TallSymbolRules, OnlyTheDragonsBurstAndDropTheSweepInFreeSpins) {
    for (const auto& [machine, wait] : {std::pair(DoubleDragon, 4.667), {Dream, 3}}) {
        SCOPED_TRACE(machine);
        open(machine);
        take("1 / s / s");
        theme->animateItem("s", {2, 1}, true);
        // Two scatters are animated in the same landing, but the dragons' burst may appear once,
        // as the count below checks.
        EXPECT_NEAR(*theme->animateItem("s", {3, 1}, true), wait, 0.001);
        game.wait(2);
        EXPECT_EQ(countNamed(*quor::scene(), "freeSpinBurst"), machine == DoubleDragon ? 1 : 0);
        // With the 2 seconds before, this outlasts the longer show of 4.667 seconds, so the base
        // game's animation is over before free spins begin.
        game.wait(3);

        ctl->freewin = 0;
        theme->enterFreeSpin();
        EXPECT_EQ(theme->animateItem("s", {2, 1}, true), 3);
        theme->adjustRecData(ctl->rets);
        EXPECT_EQ(static_cast<bool>(ctl->rets["play_win_notify"]), machine == Dream);
    }
}

// Badges are looked for in two places: as the "flag" child of a cell, used for Waves, and as nodes
// named by reel and row on the animation layer, used for Cleopatra and Wolfrun.
class BadgeRules : public PlainMachineRig {
protected:
    static constexpr std::string_view kFiveOfAKind = R"({"win_lines": [{"count": 5}]})";

    /// The reels whose cell in that row shows its badge.
    std::string flaggedIn(int row) const {
        return reelsWhere([&](int reel) { return theme->retCell({reel, row})->child("flag")->isVisible(); });
    }
    // Writes a reel's digit once for each badge found there, so two badges on one cell of reel 2
    // would read "22" and fail a comparison with "2".
    std::string badgesIn(int row) const {
        std::string reels;
        for (int reel : range(1, theme->col))
            reels.append(countNamed(theme->animateNode(), fmt::format("wildBadge_{}_{}", reel, row)), '0' + reel);
        return reels;
    }
};

TEST_F(BadgeRules, TheFirstLargestWildOfALinePopsAndOnlyInFreeSpins) {
    open(Waves);
    // The first pass is in the base game, the second in free spins, since freewin is set at the
    // end of the loop. Reels 3 and 4 both carry the largest badge, 5; reel 3 comes first and loses
    // it, which leaves "24".
    for (const char* keepTheirBadge : {"234", "24"}) {
        take("1 1 / 1 w3 / 1 w5 / 1 w5 / 1 w", kFiveOfAKind);
        theme->drawAnimate({{.line = 1, .count = 5, .reverse = true}});
        EXPECT_EQ(flaggedIn(2), keepTheirBadge);
        EXPECT_EQ(shown(3, 2, 2), reelOf("w"));
        ctl->freewin = 0;
    }
}

TEST_F(BadgeRules, RollingWildsCarryABadgeOnlyInFreeSpins) {
    open(Waves);
    // Reel 1 is dressed with a wild as well, but gets no badge even in free spins.
    for (const auto& [free, reels] : {std::pair(true, "2345"), {false, ""}}) {
        for (int reel : range(1, 5))
            dressed("w", {.col = reel, .free = free});
        EXPECT_EQ(flaggedIn(1), reels);
    }
}

TEST_F(BadgeRules, CleopatraBadgesTheFirstWildOfEachLineAndKeepsOneACell) {
    open(Cleopatra);
    take("1 1 / 1 w / 1 1 / 1 w", kFiveOfAKind);
    // The same line is shown from both ends: from the left its first wild is on reel 2, from the
    // right on reel 4. The second badge therefore appears later, and reel 2 must still have just
    // one.
    theme->drawAnimate({{.line = 1, .count = 5}, {.line = 1, .count = 5, .reverse = true}});
    EXPECT_EQ(badgesIn(2), "2");
    game.wait(13);
    EXPECT_EQ(badgesIn(2), "24");
}

TEST_F(BadgeRules, CleopatrasMultiplierHoldsTheWinOnlyWhenItsLayoutIsThere) {
    open(Cleopatra);
    // The layout is installed at the end of the first pass, so the step takes no time at first and
    // 1.5 seconds once it can be shown.
    for (const double seconds : {0.0, 1.5}) {
        take("1", R"({"win_lines": [], "theme_win_multiple": 3})");
        EXPECT_NEAR(runStep("theme_win_multiple"), seconds, 0.04);
        game.install("res/commonLayout2/multiple");
    }
}

TEST_F(BadgeRules, WolfrunBadgesOnlyInASpinWithItsStepWhateverThatHolds) {
    open(Wolfrun);
    for (const bool tripled : {true, false}) {
        take("1 1 / 1 w / 1 w");
        if (tripled) {
            // The step's value is an empty list: its presence in the record is enough to bring the
            // badges. The second pass takes a new record without it, so nothing may carry over
            // from the first.
            ctl->rets.set("theme_egypt_wild_multiple", Value::list());
            EXPECT_EQ(runStep("theme_egypt_wild_multiple"), 0);
        }
        theme->drawAnimate({{.line = 1, .count = 3}});
        game.wait(7);
        EXPECT_EQ(badgesIn(2), tripled ? "2" : "");
    }
}

TEST_F(BadgeRules, ScattersTakeTheirOwnTimeAndOnlyWavesDerivesFreeSpins) {
    struct Case {
        Machine machine;
        double base, free;
        bool derives;
    };
    for (const auto& [machine, base, free, derives] :
         {Case{Waves, 3, 3, true}, {Cleopatra, 3, 0, false}, {Wolfrun, 2.75, 2.75, false}}) {
        SCOPED_TRACE(machine);
        open(machine);
        // The record is empty, so a "free_spins" entry found afterwards can only have been worked
        // out from the three scatters.
        take("s / s / s", "{}");
        EXPECT_EQ(static_cast<bool>(ctl->rets["free_spins"]), derives);
        EXPECT_DOUBLE_EQ(*theme->animateItem("s", {1, 1}, true), base);
        ctl->freewin = 0;
        EXPECT_DOUBLE_EQ(*theme->animateItem("s", {1, 1}, true), free);
    }
}

TEST_F(BadgeRules, OversizedSymbolsGetPlainNeighbours) {
    struct Case {
        Machine machine;
        /// From a queue of wilds; "." is any plain symbol.
        const char *result, *entered;
    };
    // In Waves the cell after a closing "s" must be plain, while the one before an opening "s" may
    // stay wild. In Cleopatra an "s" in the middle makes the cells beyond both 3 and 4 plain; with
    // a 5 there, the wilds stay.
    for (const auto& [machine, result, entered] : {Case{Waves, "3 4 s", "w 3 4 s ."},
                                                   {Waves, "s 4 3", "w s 4 3 w"},
                                                   {Cleopatra, "3 s 4", "w . 3 s 4 ."},
                                                   {Cleopatra, "3 5 4", "w 3 5 4 w"}}) {
        SCOPED_TRACE(result);
        open(machine);
        // With nothing but wilds queued, a plain symbol that enters next to the result was put
        // there by the rule.
        ctl->caches[2] = SymbolList::filled(9, "w");
        expectEntered(land(2, reelOf(result)), entered);
    }
}

}
}
