// The rules in which the line machines differ from their twins.

#include "engine/audio/Audio.h"
#include "src/Themes_free/PlainMachineRig.h"

namespace casino {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;
using testing::UnorderedElementsAreArray;

using namespace machines;

// Checks table by table, through the theme's own calls, where one line machine departs from
// another: which symbols roll, how cells are layered, when reels speed up, and what effects,
// free-spin looks and bars do. A test opens a machine, feeds it a result with take or land, or
// dresses single cells, and then reads the theme, the scene tree or the sound log. Free spins are
// entered by setting ctl->freewin to 0, where zero is a value and not an absence, and this has to
// happen before the take that should feel it. Reels and rows count from 1, rows from the bottom
// up.
class PlainMachineRules : public PlainMachineRig {};

// A machine bars a symbol from a reel by dressing the cell with another key. The test offers w or
// s to the reels in turn and notes where the key survives.
TEST_F(PlainMachineRules, WildsAndScattersRollOnTheirOwnReels) {
    struct Case {
        Machine machine;
        // The reels on which the key survives, as digits: "24" for ThreeDragons means that a
        // rolling w stays on reels 2 and 4 and is replaced on 1, 3 and 5.
        const char *wild, *scatter;
    };
    // The first row spells out Case because the element type is deduced from it; the other rows
    // can then be bare braces. A row put in front of it has to carry the name instead.
    for (const auto& [machine, wild, scatter] :
         {Case{Eclipse, "234", "12345"}, {BoxingKing, "234", "12345"},  {Frog, "2345", "12345"},
          {GoldRush, "2345", "12345"},   {Sevens, "2345", "123"},       {WildEaster, "2345", "123"},
          {WondersBar, "2345", "123"},   {NileQueen, "12345", "12345"}, {India, "2345", "123"},
          {Unicorn, "2345", "123"},      {Coyote, "2345", "234"},       {Smaug, "2345", "234"},
          {BlackPearl, "2345", "234"},   {JackBean, "234", "123"},      {MasterPiece, "2345", "123"},
          {Pirates, "2345", "123"},      {Eagles, "234", "123"},        {Arctic, "2345", "234"},
          {Island, "2345", "234"},       {Moon, "2345", "123"},         {DoubleDragon, "234", "234"},
          {Dream, "234", "234"},         {Waves, "2345", "12345"},      {Cleopatra, "12345", "12345"},
          {Wolfrun, "12345", "12345"},   {Mustang, "234", "12345"},     {GoldMonkey, "12345", "12345"},
          {ThreeDragons, "24", "123"},   {WildWolves, "24", "123"}}) {
        SCOPED_TRACE(machine);
        open(machine);
        // dressed always reuses the cell in row 1 of the reel. The index only tells the theme
        // which place to dress for, so one cell can stand in for rolling, visible and hidden
        // places alike.
        const auto reelsOf = [this](Symbol key, int index) {
            return reelsWhere([&](int reel) { return dressed(key, {.col = reel, .index = index}).key == key; });
        };
        EXPECT_EQ(reelsOf("w", 0), wild);
        EXPECT_EQ(reelsOf("s", CellSlot::kAbove), scatter);
        // Row 2 lies in the window, where the result must be shown as it came. Both keys therefore
        // survive on all five reels, and the two strings join to "12345" twice, even for a machine
        // whose rolling scatter is kept to "123".
        EXPECT_EQ(reelsOf("w", 2) + reelsOf("s", 2), "1234512345");
    }
}

// The slot is marked free here, which is what shuts the scatter out. It is gone from the rolling
// index and from above the window on all reels, while row 3, a visible place, still shows it on
// all five.
TEST_F(PlainMachineRules, TheDragonFamilyRollsNoScatterInFreeSpinsButShowsTheServers) {
    for (Machine machine : {ThreeDragons, WildWolves}) {
        SCOPED_TRACE(machine);
        open(machine);
        const auto reelsOf = [this](int index) {
            return reelsWhere(
                [&](int reel) { return dressed("s", {.col = reel, .index = index, .free = true}).key == "s"; });
        };
        EXPECT_EQ(reelsOf(0), "");
        EXPECT_EQ(reelsOf(CellSlot::kAbove), "");
        EXPECT_EQ(reelsOf(3), "12345");
    }
}

// On the first screen a key may be allowed in one row and replaced in the next, so the answer is
// taken per place: {true, false, false} keeps the symbol in row 1 only.
TEST_F(PlainMachineRules, TheFirstScreenIsThinnedOut) {
    struct Case {
        Machine machine;
        const char* key;
        /// Whether the key stays when it is asked for the first row, for the second, and above the window.
        List<bool> stays;
    };
    for (const auto& [machine, key, stays] :
         {Case{Sevens, "v", {true, true, false}},    {WildEaster, "u", {true, true, false}},
          {WondersBar, "w", {false, false, false}},  {Frog, "s", {true, true, true}},
          {Temple, "a", {true, false, false}},       {ParisNight, "s", {true, false, false}},
          {India, "s", {true, false, false}},        {BlackPearl, "s", {true, false, false}},
          {Arctic, "s", {true, false, false}},       {Africa, "s", {true, false, false}},
          {Moon, "w", {true, true, false}},          {Duzeve, "v", {true, false, false}},
          {DoubleDragon, "s", {true, false, false}}, {Waves, "s", {true, false, false}},
          {Cleopatra, "w", {true, true, false}},     {Wolfrun, "s", {true, true, true}},
          {Mustang, "s", {true, false, false}},      {GoldMonkey, "s", {true, true, true}},
          {ThreeDragons, "s", {true, false, false}}, {WildWolves, "w", {true, true, true}}}) {
        SCOPED_TRACE(machine);
        open(machine);
        // The question goes to a second instance that is never mounted, so what the opened theme
        // noted while it was set up stays out of the answer. The same instance serves all three
        // places in order, so a rule that remembers earlier cells shows in the later ones.
        const auto fresh = THEME_LIST().build(machine);
        List<bool> stayed;
        // The last index follows from the machine's own height: with three rows it is 4, with four
        // rows 5, in both cases the first place above the window.
        for (int index : {1, 2, fresh->row + 1})
            stayed.push(fresh->createCellSprite(key, {.col = 2, .index = index, .initial = true})->key == key);
        EXPECT_EQ(stayed, stays);
    }
}

// Overlap between neighbouring cells is decided by zOrder, which mixes a band for the symbol with
// a shift for its place. Frog's s has 40 while rolling, 38 in row 2, then 36 and 35 above, so
// lower cells cover higher ones; GoldRush's s goes 18, 21, 22 and covers the other way round.
TEST_F(PlainMachineRules, CellsAreOrderedByBandAndPlace) {
    struct Case {
        Machine machine;
        Symbol key;
        /// In row 2 of the first screen; rolling; in row 2 of a result; and as the two cells after it.
        List<int> orders;
    };
    // The first and third numbers are both for row 2 but need not agree: Sevens' s stands at 18 on
    // the first screen and at 28 in a result.
    for (const auto& [machine, key, orders] : {Case{KingGold, 0, {8, 0, 18, 0, 0}},
                                               {ThreeDragons, 0, {38, 40, 38, 35, 42}},
                                               {ThreeDragons, 5, {8, 10, 8, 5, 12}},
                                               {WildWolves, 0, {8, 10, 8, 5, 12}},
                                               {WildWolves, "s", {38, 40, 38, 35, 42}},
                                               {Eclipse, "s", {8, 0, 18, 0, 0}},
                                               {BoxingKing, "w", {18, 20, 18, 15, 14}},
                                               {BoxingKing, 2, {8, 10, 8, 5, 4}},
                                               {Frog, "s", {38, 40, 38, 36, 35}},
                                               {Frog, "w", {28, 30, 28, 26, 25}},
                                               {GoldRush, "s", {18, 20, 18, 21, 22}},
                                               {GoldRush, "w", {8, 10, 8, 11, 12}},
                                               {Sevens, "s", {18, 30, 28, 26, 32}},
                                               {Sevens, "v", {8, 20, 18, 16, 22}},
                                               {WildEaster, "s", {18, 30, 28, 31, 32}},
                                               {WondersBar, "s", {0, 0, 0, 0, 0}},
                                               {NileQueen, "s", {18, 20, 18, 21, 22}},
                                               {Temple, "w", {10, 10, 10, 10, 10}},
                                               {ParisNight, "s", {0, 0, 0, 0, 0}},
                                               {India, "s", {18, 20, 18, 15, 22}},
                                               {India, "w", {8, 10, 8, 5, 12}},
                                               {Unicorn, "s", {18, 20, 18, 21, 22}},
                                               {Unicorn, "w", {10, 10, 10, 10, 10}},
                                               {Coyote, "s", {28, 30, 28, 25, 32}},
                                               {Coyote, "w", {8, 10, 8, 5, 12}},
                                               {Smaug, 1, {18, 20, 18, 15, 22}},
                                               {Smaug, 2, {0, 0, 0, 0, 0}},
                                               {BlackPearl, "w", {28, 30, 28, 25, 24}},
                                               {BlackPearl, 2, {8, 10, 8, 5, 4}},
                                               {JackBean, "s", {28, 30, 28, 26, 25}},
                                               {MasterPiece, "w", {18, 20, 18, 16, 15}},
                                               {Pirates, "w", {18, 20, 18, 16, 22}},
                                               {Eagles, "s", {18, 30, 28, 31, 32}},
                                               {Eagles, 2, {0, 0, 0, 0, 0}},
                                               {Arctic, "s", {8, 10, 8, 6, 5}},
                                               {Island, "s", {28, 30, 28, 26, 25}},
                                               {HappyRace, "s", {8, 20, 18, 21, 22}},
                                               {Belmont, "s", {0, 0, 0, 0, 0}},
                                               {Moon, "w", {8, 20, 18, 21, 22}},
                                               {DoubleDragon, "s", {18, 20, 18, 21, 22}},
                                               {DoubleDragon, "w", {8, 10, 8, 11, 12}},
                                               {Dream, "w", {28, 30, 28, 25, 32}},
                                               {Dream, 4, {18, 20, 18, 15, 22}},
                                               {Waves, "s", {28, 30, 28, 26, 25}},
                                               {Waves, "w4", {18, 20, 18, 16, 15}},
                                               {Cleopatra, "w", {18, 20, 18, 16, 22}},
                                               {Cleopatra, 4, {0, 0, 0, 0, 0}},
                                               {Wolfrun, "s", {0, 0, 0, 0, 0}},
                                               {Mustang, 1, {18, 20, 18, 15, 22}},
                                               {Mustang, "ws1", {28, 30, 28, 25, 32}},
                                               {GoldMonkey, "s", {8, 20, 18, 21, 22}}}) {
        // One machine appears with several symbols, so the trace needs the key beside the id.
        SCOPED_TRACE(fmt::format("{} {}", int(machine), key.text()));
        open(machine);
        // The first entry comes from createCellSprite on a newly built theme, since the initial
        // look is made there; the other four come from updateCellSprite on the mounted one,
        // through dressed.
        List<int> found{
            THEME_LIST().build(machine)->createCellSprite(key, {.col = 2, .index = 2, .initial = true})->zOrder()};
        // The order of these places has to match the order of the numbers in the table, because
        // the lists are compared whole.
        for (int index : {CellSlot::kRolling, 2, CellSlot::kAbove, CellSlot::kSecondAbove})
            found.push(dressed(key, {.col = 2, .index = index}).zOrder());
        EXPECT_EQ(found, orders);
    }
}

// The strings name the reels for which checkSpeedUp answers true once the result is in. Sevens
// with "s / s / s" gives "3", while DoubleDragon with the same result gives "4", as its scatters
// roll on reels 2 to 4.
TEST_F(PlainMachineRules, EachSpeedsUpByItsOwnRule) {
    struct Case {
        Machine machine;
        // Expected reels outside and inside free spins. They differ for some machines: GoldMonkey
        // speeds up reel 4 in the base game and none in free spins.
        const char *result, *base, *free;
    };
    for (const auto& [machine, result, base, free] : {Case{Eclipse, "s s s s / s", "", ""},
                                                      {BoxingKing, "s s s s / s s", "345", "345"},
                                                      {Frog, "s s s", "", ""},
                                                      {GoldRush, "s s s / 1 / s", "45", "45"},
                                                      {Sevens, "s / s / s", "3", "3"},
                                                      {WildEaster, "s / 1 / s", "", ""},
                                                      {WondersBar, "s / w w w / s", "", ""},
                                                      {NileQueen, "s / 1 / s", "45", ""},
                                                      {Temple, "s / s", "345", ""},
                                                      {ParisNight, "s / s", "345", ""},
                                                      {India, "s / s / s", "3", "3"},
                                                      {Unicorn, "1 / s / s", "", ""},
                                                      {Buffalo, "s s / 1 / s", "45", "45"},
                                                      {Coyote, "1 / s / s / s", "4", ""},
                                                      {Smaug, "s / s / 1 / s", "", ""},
                                                      {BlackPearl, "1 / s / s", "4", ""},
                                                      {CatchMe, "w / v / w", "2", "2"},
                                                      {Neverland, "1 / v / w", "", ""},
                                                      {JackBean, "s / s / s", "3", "3"},
                                                      {Eagles, "s / s / w w w", "3", ""},
                                                      {Pirates, "s / s / w w w", "3", "3"},
                                                      {Arctic, "1 / s / s", "4", "4"},
                                                      {Belmont, "s / 1 / s", "", ""},
                                                      {Moon, "s / s / s", "3", "3"},
                                                      {Duzeve, "w / v / 1 / w", "23", "23"},
                                                      {DoubleDragon, "s / s / s", "4", "4"},
                                                      {Dream, "s / s / 1 / s", "", ""},
                                                      {Waves, "s / s", "345", "345"},
                                                      {Cleopatra, "s / s / s", "3", "3"},
                                                      {Wolfrun, "s / s / s", "4", "4"},
                                                      {Mustang, "s / 1 / s", "45", "45"},
                                                      {GoldMonkey, "s / 1 / s", "4", ""}}) {
        SCOPED_TRACE(machine);
        open(machine);
        // The first pass runs outside free spins. The assignment at the end of the body turns them
        // on for the second, and the result is taken anew there so that the theme works out its
        // answer under the new state.
        for (const char* expected : {base, free}) {
            take(result);
            EXPECT_EQ(reelsWhere([this](int reel) { return theme->checkSpeedUp(reel); }), expected);
            ctl->freewin = 0;
        }
    }
}

// An effect over the reels would hide the neighbours that should lie above it, so some machines
// put copies of those symbols on the effect node as well. The test pins down which copies are made
// and how long the next spin is held back.
TEST_F(PlainMachineRules, WildAndScatterEffectsKeepTheirCopiesAndPauses) {
    struct Case {
        Machine machine;
        /// Reel 1; the effect is that of row 2.
        const char* result;
        // Picture names without the machine's folder, in no order but with repeats counted.
        // GoldRush with "s w s" lists i_s.png twice, once for row 1 and once for row 3;
        // BoxingKing's "0 w s" has the effect alone.
        std::vector<std::string> overReels;
        // The value of nextSpinInterval right after the effect, and again after cleanStatus. Equal
        // numbers, as Buffalo's 3 and 3, mean that cleaning does not bring the pause down.
        double pause, pauseAtNextSpin;
    };
    for (const auto& [machine, result, overReels, pause, next] :
         {Case{Eclipse, "0 w s", {"wild/1.png", "i_0.png"}, 2, 2},
          {Eclipse, "1 s 2", {"scatter/1.png", "i_1.png"}, 2, 2},
          {BoxingKing, "0 w s", {"wild/1.png"}, 2.7, 2},
          {BoxingKing, "0 s s", {}, 2.7, 2},
          {Frog, "s w s", {}, 2.9, 2},
          {GoldRush, "s w s", {"wild/1.png", "i_s.png", "i_s.png"}, 2, 2},
          {Sevens, "w v u", {"wild_5/1.png", "i_w.png"}, 3, 2},
          {Sevens, "w s u", {"scatter/1.png", "i_w.png", "i_u.png"}, 3, 2},
          {WildEaster, "s u 1", {"wild_10/1.png", "i_s.png"}, 3, 2},
          {WondersBar, "s u 1", {"wild_10/1.png"}, 3, 2},
          {NileQueen, "s s s", {"scatter/1.png", "i_s.png"}, 3, 2},
          {Temple, "s s s", {}, 2.9, 2},
          {ParisNight, "s s s", {"scatter/1.png"}, 2.7, 2},
          {Unicorn, "w w w w", {"wild/1.png"}, 2.9, 2},
          {Buffalo, "0 w 0 0", {"wild/1.png", "i_0.png", "i_0.png", "i_0.png"}, 3, 3},
          {Buffalo, "0 s 0 0", {"scatter2/1.png", "i_0.png", "i_0.png"}, 3, 3},
          {Coyote, "s w 0", {"wild/1.png", "i_s.png", "i_0.png"}, 2.9, 2},
          {Smaug, "0 s s", {"scatter/1.png"}, 2.9, 2},
          {BlackPearl, "s w s", {"i_w.png"}, 2.6, 2},
          {BlackPearl, "s s s", {}, 2.9, 2},
          {CatchMe, "w w w", {"wild_flag/1.png"}, 2.9, 2.9},
          {Neverland, "w w w", {}, 2, 2},
          {JackBean, "s w s", {}, 2.9, 2},
          {MasterPiece, "s w s", {}, 2.9, 2},
          {Pirates, "w w s", {"wild/1.png", "i_w.png", "i_s.png"}, 2.9, 2},
          {Eagles, "s w s", {"wild/1.png"}, 2.9, 2},
          {Eagles, "s s s", {"scatter/1.png", "i_s.png"}, 2.9, 2},
          {Arctic, "1 w", {}, 2.7, 2},
          {HappyRace, "1 w s", {"wild/1.png", "i_s.png"}, 2, 2},
          {Africa, "1 w s", {"wild/1.png"}, 2, 2},
          {Moon, "s w s", {"wild/1.png", "i_s.png"}, 2.9, 2},
          {Duzeve, "w v", {"vild/1.png"}, 3, 2},
          {DoubleDragon, "s w s", {"wild/1.png"}, 2, 2},
          {Dream, "s w s", {}, 2.5, 2},
          {Waves, "s w s", {}, 2.9, 2},
          {Cleopatra, "w s w", {}, 2.9, 2.9},
          {Wolfrun, "s w s", {"wild/1.png"}, 2, 2},
          {Mustang, "s w s", {}, 2.7, 2},
          {Mustang, "w s w", {"scatter/1.png"}, 2.9, 2},
          {GoldMonkey, "s w s", {"wild/1.png"}, 2, 2}}) {
        SCOPED_TRACE(fmt::format("{} {}", int(machine), result));
        open(machine);
        take(result);
        // Row 2 picks the call. Only s goes through animateItem; the other wild keys, u and v
        // included, take the same road as w.
        if (theme->retSymbol({1, 2}) == "s")
            EXPECT_EQ(theme->animateItem("s", {1, 2}, true), 3);
        else
            theme->runWildAction({1, 2}, {});
        EXPECT_THAT(effectPictures(), UnorderedElementsAreArray(overReels));
        EXPECT_EQ(theme->nextSpinInterval, pause);
        // The longer pause belongs to one spin, so cleaning the status has to put the machine's
        // usual interval back.
        theme->cleanStatus(false);
        EXPECT_EQ(theme->nextSpinInterval, next);
    }
}

// Entering is called twice on purpose: a second call must not stack another set of nodes. Sevens
// shows 6 loops, not 12, and hiding once must then remove the lot.
TEST_F(PlainMachineRules, AFreeSpinLookGoesUpOnceAndIsUndone) {
    struct Case {
        Machine machine;
        // How many nodes named freeBack stand in the scene while the look is up; 0 is a valid
        // answer for machines without loops.
        int loops;
        bool sides, separators;
    };
    for (const auto& [machine, loops, sides, separators] :
         {Case{Eclipse, 0, false, false}, {Frog, 1, false, false},         {GoldRush, 4, false, false},
          {Sevens, 6, false, false},      {WildEaster, 2, false, true},    {WondersBar, 0, false, true},
          {Temple, 2, false, false},      {India, 0, false, false},        {Unicorn, 2, true, false},
          {Buffalo, 2, true, false},      {Coyote, 2, true, false},        {Smaug, 2, false, false},
          {CatchMe, 0, false, false},     {JackBean, 2, false, false},     {MasterPiece, 0, false, false},
          {Pirates, 2, true, true},       {Eagles, 0, true, true},         {Arctic, 1, false, false},
          {Island, 2, false, false},      {HappyRace, 0, false, true},     {Moon, 2, true, false},
          {Duzeve, 2, false, true},       {DoubleDragon, 0, false, false}, {Dream, 0, true, false},
          {Waves, 2, false, false},       {Cleopatra, 2, false, false},    {Mustang, 0, false, true}}) {
        SCOPED_TRACE(machine);
        open(machine);
        // Reads the scene itself and not the theme's fields, so a node left behind after hiding is
        // found even if the theme has forgotten it.
        const auto look = [this] {
            int found = 0;
            for (const Value& node : game.tree())
                found += node["path"].asText().ends_with("freeBack");
            return std::tuple(found, game.showsPicture("back_right_f"), game.showsPicture("sep_f"));
        };
        theme->enterFreeSpin();
        theme->enterFreeSpin();
        EXPECT_EQ(look(), std::tuple(loops, sides, separators));
        theme->hideFreeSpinNode();
        EXPECT_EQ(look(), std::tuple(0, false, false));
    }
}

// GoldRush puts up four loops, and only the two along the bottom could sink behind the footer.
// They are told apart by shape, not by name, since all four share one.
TEST_F(PlainMachineRules, GoldRushRunsItsLowerLightsAboveTheFooter) {
    open(GoldRush);
    theme->enterFreeSpin();
    // The footer reaches up to the bottom of the reels.
    const double footerTop = theme->boardPosition().y;
    int lower = 0;
    for (const Value& node : game.tree()) {
        // The box is read as y at 2, width at 3 and height at 4.
        const Value box = node["box"];
        // The two along the bottom are turned a quarter, and so lie wider than tall.
        if (!node["path"].asText().ends_with("freeBack") || box[3].asDouble() < box[4].asDouble()) continue;
        ++lower;
        // One unit of slack absorbs rounding in the turned box.
        EXPECT_GE(box[2].asDouble(), footerTop - 1);
    }
    // Without this count the test would pass when the filter matched nothing at all.
    EXPECT_EQ(lower, 2);
}

// The order in which the reels stop is worked out while the result is taken, so the same board is
// taken twice, before and after free spins begin.
TEST_F(PlainMachineRules, ReelsFullOfOneWildStopFirstInFreeSpins) {
    open(Sevens);
    // Reels 2 and 4 hold a single wild key in all three rows. Reel 1 mixes w with v and does not
    // count, and reel 5, left out and so filled with 7, is uniform but not wild. Hence 2 and 4
    // come first, then 1, 3, 5 in their usual order.
    const std::string result = "w w v / w w w / 1 / v v v";
    take(result);
    EXPECT_TRUE(theme->stopOrder.empty());
    ctl->freewin = 0;
    take(result);
    EXPECT_THAT(theme->stopOrder, ElementsAre(2, 4, 1, 3, 5));
}

// Three wild keys lie on the board and two lines are drawn, yet one sound is expected over the
// whole show.
TEST_F(PlainMachineRules, OnlyTheLargestWildOfTheFirstLineSounds) {
    open(WondersBar);
    take("u 1 / 1 v / 1 w", R"({"win_lines": [{"count": 3}]})");
    // Throws away what opening and taking have started, because the check at the end allows a
    // single entry.
    audio().takeStarted();
    theme->beforeDrawAnimate();
    theme->drawAnimate({{.line = 1, .count = 3}, {.line = 2, .count = 3}});
    // Long enough for a second sound, from the other line or another wild, to come up and fail the
    // exact match.
    game.wait(4);
    EXPECT_THAT(audio().takeStarted(), ElementsAre(theme->getPic("audio/w2.mp3")));
}

// A bar is one tall picture spread over several cells. When a result shows only part of it, the
// missing pieces must pass by before or after the visible ones, or the bar would look cut off
// while it rolls.
TEST_F(PlainMachineRules, ABarsPiecesOutsideTheWindowRollInAroundTheResult) {
    struct Case {
        Machine machine;
        /// After the rest of a bar that was rolling in; "." is any plain symbol.
        const char *queue, *result, *entered;
    };
    // NileQueen's bars are three high. For "w 3 w" the queued 5 enters first, then two unseen
    // pieces and the w of row 1, then 3, then the w of row 3 with two more above it: "5 w w w 3 w
    // w w".
    for (const auto& [machine, queue, result, entered] : {Case{NileQueen, "5", "w w 3", "5 w w w 3 ."},
                                                          {NileQueen, "5", "w 3 w", "5 w w w 3 w w w"},
                                                          {Temple, "wBefore w wAfter", "4 w w", "w w w 4 w w w"},
                                                          {ParisNight, "5 6 7", "w w w", "5 6 w w w"},
                                                          {India, "5", "w w 3 4", "5 w w w w 3 4"},
                                                          {Unicorn, "w_2 w_3 w_4", "3 4 w w", "w w w 3 4 w w ."}}) {
        SCOPED_TRACE(result);
        open(machine);
        // Fills the queue of reel 2 by hand, as if an earlier roll had left these symbols waiting.
        // It has to be set before land, which starts the reel.
        ctl->caches[2] = reelOf(queue);
        // Only the beginning is compared; further cells may follow the listed ones.
        expectEntered(land(2, reelOf(result)), entered);
    }
}

// A lone w in row 1 would otherwise call for two more pieces ahead of it. With strips from the
// server in place the roll is not lengthened for them, and six cells enter.
TEST_F(PlainMachineRules, ServerStripsAreNeverHeldForABar) {
    open(NileQueen);
    // The strips hold no w, so a piece of a bar could not come from them.
    ctl->currentReels = SymbolMatrix::filled(5, {4, 5, 6, 7});
    ctl->currentReelsIndex = List<int>::filled(5, 1);
    EXPECT_EQ(land(2, reelOf("w 3 4")).size(), 6);
}

// Each cell of a bar carries the whole picture and shifts it by the anchor so that the pieces
// coincide. A low anchor marks the bottom piece and a high one the top; plain symbols keep 0.5.
TEST_F(PlainMachineRules, EveryCellOfABarHangsThePictureByItsPiece) {
    struct Case {
        Machine machine;
        const char* result;
        List<double> anchors;
    };
    // In Temple's "w 3 w" the w in row 1 is the top of a bar that sinks below the window, hence
    // 0.775, and the w in row 3 is the bottom of one that rises out of it, hence 0.225.
    for (const auto& [machine, result, anchors] : {Case{NileQueen, "w w w", {0.21, 0.5, 0.79}},
                                                   {Temple, "w 3 w", {0.775, 0.5, 0.225}},
                                                   {ParisNight, "4 w 3", {0.5, 5.0 / 6, 0.5}},
                                                   {India, "w w 3 4", {0.615, 0.844, 0.5, 0.5}},
                                                   {Unicorn, "3 w w w", {0.5, 0.219, 0.406, 0.594}}}) {
        open(machine);
        take(result);
        for (int row : anchors.indices())
            EXPECT_EQ(theme->retCell({1, row})->sprite->anchor().y, anchors[row]) << machine << " row " << row;
    }
}

TEST_F(PlainMachineRules, AFullBarIsGreetedOnlyInFreeSpinsAndNotOnTheFirstReel) {
    open(Temple);
    const std::string result = "w w w / w w 3 / w w w";
    take(result);
    EXPECT_TRUE(effectPictures().empty());
    ctl->freewin = 0;
    take(result);
    EXPECT_THAT(effectPictures(), UnorderedElementsAre("wild_appear/1.png", "i_w.png"));
    game.wait(1.7);
    EXPECT_TRUE(effectPictures().empty());
}

TEST_F(PlainMachineRules, BarsSlideOverTheirWholeReelsTogether) {
    for (Machine machine : {India, Unicorn}) {
        SCOPED_TRACE(machine);
        open(machine);
        take("3 w w 4 / w w s 4 / 5 w w w");
        EXPECT_NEAR(runStep("theme_deal_show"), 0.8, 0.04);
        // The bar in the middle of reel 1 stays where it is, and the plain symbols around it stay
        // too.
        EXPECT_EQ(theme->retColumn(1), reelOf("3 w w 4"));
        EXPECT_EQ(theme->retColumn(2), reelOf("w w w w"));
        EXPECT_EQ(shown(3, 1, 4), reelOf("w w w w"));
        // The bar has covered the s of reel 2, so it must leave the list of scatters, while row 4,
        // which was a plain 4 before, now counts as a wild.
        EXPECT_TRUE(ctl->specials.s.empty() && ctl->specials.w.has({2, 4}));

        // The leading cell, in row 2, now hangs the picture as a second piece.
        EXPECT_NEAR(theme->retCell({2, 2})->sprite->anchor().y, machine == India ? 0.385 : 0.406, 0.002);
        EXPECT_EQ(theme->retCell({2, 1})->sprite->describe().picture.ends_with("i_w.png"), machine == India);
    }
}

// The step shares its name with the field that holds the multiplier. It must keep the following
// steps waiting for the length of its show and then use up the field.
TEST_F(PlainMachineRules, AMultiplierHoldsTheWinForItsShow) {
    struct Case {
        Machine machine;
        const char* step;
        double seconds;
    };
    for (const auto& [machine, step, seconds] : {Case{India, "theme_win_multiple", 1.5},
                                                 {Unicorn, "theme_win_multiple", 1.5},
                                                 {CatchMe, "theme_win_multiple", 1.933},
                                                 {Belmont, "theme_vikings_win_multiple", 3.4},
                                                 {HappyRace, "theme_vikings_win_multiple", 1.756},
                                                 {Africa, "theme_vikings_win_multiple", 1.8}}) {
        open(machine);
        // A board without a special symbol, so that the time measured is the multiplier's alone.
        take("1");
        ctl->rets.set(step, 3);
        EXPECT_NEAR(runStep(step), seconds, 0.06) << machine;
        EXPECT_FALSE(ctl->rets[step]);
    }
}

// The two seconds belong to the step and not to the symbols: NileQueen has no a on the board and
// still has to wait before handing on.
TEST_F(PlainMachineRules, AJackpotAnimatesItsSymbolsAndWaitsTwoSecondsEvenWithoutAny) {
    for (const auto& [machine, result, symbols] :
         {std::tuple(Sevens, "a / 1 a", 2), {NileQueen, "1", 0}, {Temple, "a", 1}}) {
        SCOPED_TRACE(machine);
        open(machine);
        // In free spins the symbol is drawn as a plain one, and still counts.
        if (machine == Temple) ctl->freewin = 0;
        // The result carries jackpot_win only; the field that calls for the show is derived from
        // it while the result is taken.
        take(result, R"({"win_lines": [], "jackpot_win": 900})");
        // Stops the test here if the field is missing, since the step below would have nothing to
        // run on.
        ASSERT_TRUE(ctl->rets["jackpot_deal_show"]);
        EXPECT_NEAR(runStep("jackpot_deal_show"), 2, 0.04);
        EXPECT_EQ(std::ssize(effectPictures()), symbols);
    }
}

// Both machines roll symbols in stacks of four: a stack begun at the bottom goes on through the
// following cells until it is four high, whatever keys are offered for them.
TEST_F(PlainMachineRules, RunsOfFourTwinsRollStacksAndBrakeOnTheirBottomSymbol) {
    constexpr int kZideVaduvi = 19016;
    struct Twin {
        // True where a 0 offered above the window is exchanged for another symbol.
        int id;
        /// Buffalo's large symbol never rolls by above the window; the twin has none.
        bool replacesBigSymbol;
        double scatterAnchor;
    };
    for (const auto& [id, replacesBigSymbol, scatterAnchor] : {Twin{Buffalo, true, 0.5}, {kZideVaduvi, false, 0.4}}) {
        SCOPED_TRACE(id);
        open(id);
        // Dresses reel 1 cell by cell from the bottom, since the answer for a cell depends on the
        // run below it. If there are more keys than indexes the last index is used again, so {0}
        // stands for a reel that only rolls.
        const auto dress = [this](const char* keys, const List<int>& indexes) {
            SymbolList shownKeys;
            for (Symbol key : reelOf(keys))
                shownKeys.push(dressed(key, {.col = 1, .index = indexes.clamped(shownKeys.size() + 1)}).key);
            return shownKeys;
        };
        // The 1 fills four cells, swallowing 2, 3 and 4, and 5 begins the next stack and swallows
        // 6.
        EXPECT_EQ(dress("1 2 3 4 5 6", {0}), reelOf("1 1 1 1 5 5"));
        // The visible rows keep their keys. The 6 has filled three of them, so the first cell
        // above is turned into a fourth 6 and the 9 after it is free again.
        EXPECT_EQ(dress("4 6 6 6 8 9", {1, 2, 3, 4, -1, -2}), reelOf("4 6 6 6 6 9"));
        EXPECT_EQ(dress("5 5 7 7 1 2", {1, 2, 3, 4, -1, -2}), reelOf("5 5 7 7 7 7")) << "a new symbol restarts the run";
        // Four 2s complete their stack, so the 0 above is not overwritten by the run; whether it
        // stays depends on the machine alone.
        EXPECT_EQ(dress("2 2 2 2 0", {1, 2, 3, 4, -1}).back() == Symbol(0), !replacesBigSymbol);
        EXPECT_DOUBLE_EQ(dressed("s", {.col = 2, .index = 1}).anthor, scatterAnchor);

        // A symbol loaded ahead for reel 1 takes precedence over the offered keys, here 0 over 1
        // and 2. It is cleared afterwards so that it does not reach later cells.
        ctl->preLoadStatckedItems[1] = {.key = 0};
        EXPECT_EQ(dress("1 2", {0}), reelOf("0 0"));
        ctl->preLoadStatckedItems.clear();
    }
}

// The runs-of-four twin's winning wild plays its 36 frames once, on its cell, as the model's do; nothing over the
// reels.
TEST_F(PlainMachineRules, TheRunsOfFourTwinsWinningWildPlaysOnceOnItsCell) {
    open(19016);
    // The wild stands in row 2 of reel 1 between plain symbols, so a picture from its folder can
    // only come from this one cell.
    take("1 w 1 1");
    const CellPos wild{1, 2};
    theme->runWildAction(wild, {});
    // Matches by folder, so the count does not depend on which frame is showing at the moment.
    const std::string frames = theme->getPic("wild/");
    int onCell = 0;
    theme->retCell(wild)->walk([&](const Node& node) { onCell += node.describe().picture.starts_with(frames); });
    int overReels = 0;
    // Searches the whole subtree, unlike effectPictures, which sees just the direct children, so a
    // nested animation would be caught too.
    theme->animateNode().walk([&](const Node& node) { overReels += node.describe().picture.starts_with(frames); });
    EXPECT_EQ(onCell, 1);
    EXPECT_EQ(overReels, 0);
    EXPECT_EQ(theme->nextSpinInterval, 2.9);
}

}
}
