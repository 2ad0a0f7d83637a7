// Wilds that are made, tall, locked or lent, and the other features of single families of line machines.

#include "engine/Label.h"
#include "src/Themes_free/PlainMachineRig.h"

namespace casino {
namespace {

using namespace machines;
using testing::ElementsAre;

// Most tests here open a machine, feed it a result with take and then look at cells, timings or
// nodes. In a result "/" parts the reels and a space the cells, so "1 / s 2" puts 1 on the first
// reel and s, 2 on the second; cells left out are filled in, as the 7 in the first test shows.
class LineMachineFeatures : public PlainMachineRig {
protected:
    std::string pictureAt(CellPos pos) const {
        // getPic("") yields the machine's own picture prefix, and its length is cut off the front,
        // so one expected name such as "i_w.png" serves every machine. A picture name shorter than
        // the prefix would make substr throw.
        return theme->retCell(pos)->sprite->describe().picture.substr(theme->getPic("").size());
    }

    static int nodesNamed(std::string_view name) {
        int found = 0;
        Scene::current()->walk([&](const Node& node) { found += node.name() == name; });
        return found;
    }

    // Calls the stop handler directly, reel by reel from the first, without a spin. The locking of
    // full wild reels is checked right after this.
    void stopAllReels() {
        for (int reel : range(1, theme->col))
            theme->onReelStop(reel);
    }
};

TEST_F(LineMachineFeatures, NamedCellsTurnWildTogetherAndCountAsNothingElse) {
    for (const auto& [machine, seconds] : {std::pair(Coyote, 6.583), {Smaug, 4.417}, {BlackPearl, 5.75}}) {
        SCOPED_TRACE(machine);
        open(machine);
        // The reply counts cells from zero, reel first: [1, 0] is CellPos{2, 1} and [2, 1] is
        // CellPos{3, 2}. [9, 9] lies off the board and must change nothing.
        take("1 / s 2 / 3 d s", R"({"win_lines": [], "symbol_update_to_wild": [[1, 0], [2, 1], [9, 9]]})");
        EXPECT_NEAR(runStep("symbol_update_to_wild"), seconds, 0.04);
        EXPECT_EQ(theme->retColumn(3), reelOf("3 w s 7"));
        // The s at {2, 1} and the d at {3, 2} must leave their own lists as they join the wilds,
        // which leaves only the s at {3, 3} uncounted as wild.
        EXPECT_THAT(ctl->specials.w.cells(), ElementsAre(CellPos{2, 1}, CellPos{3, 2}));
        EXPECT_THAT(ctl->specials.s.cells(), ElementsAre(CellPos{3, 3}));
        EXPECT_TRUE(ctl->specials.d.empty());
        EXPECT_EQ(pictureAt({2, 1}), "i_w.png");
        EXPECT_TRUE(theme->retCell({2, 1})->isVisible());

        // An empty list must end the step at once, without the animation's wait.
        take("1", R"({"win_lines": [], "symbol_update_to_wild": []})");
        EXPECT_LT(runStep("symbol_update_to_wild"), 0.02);
    }
}

TEST_F(LineMachineFeatures, AReelStartsWithOneKindOfBigSymbolAndNoneAboveAScatter) {
    open(Coyote);
    const auto fresh = THEME_LIST().build(Coyote);
    SymbolList started;
    // All four cells are asked of one instance in order, because each answer depends on those
    // before it. After the 1, the first 0 must come out as 1; the 0 asked for after the scatter
    // must become a plain key, neither 0 nor 1.
    for (Symbol key : reelOf("1 0 s 0"))
        started.push(fresh->createCellSprite(key, {.col = 2, .index = started.size() + 1, .initial = true})->key);
    EXPECT_THAT(started, ElementsAre(1, 1, "s", testing::AnyOf(2, 5, 6, 7, 8, 9)));
}

TEST_F(LineMachineFeatures, OversizedSymbolsGetPlainNeighboursOutsideTheWindow) {
    struct Case {
        Machine machine;
        const char* result;
        // With below, the first ask to stop is refused and plain symbols are queued to roll in
        // first. With above, the ask that is granted queues plain symbols to follow the result.
        // For "5 0 5 5" on Coyote both happen, one after the other.
        bool below, above;
    };
    for (const auto& [machine, result, below, above] : {Case{Coyote, "5 0 5 5", true, true},
                                                        {Coyote, "5 5 5 w", false, true},
                                                        {Smaug, "w 3 4 5", false, false},
                                                        {BlackPearl, "5 w 5 5", true, true},
                                                        {BlackPearl, "5 0 5 5", false, false},
                                                        {JackBean, "s s 5", false, false},
                                                        {Eagles, "5 5 w", false, true},
                                                        {MasterPiece, "5 s 5", true, true},
                                                        {MasterPiece, "5 w 5", false, false},
                                                        {Pirates, "w 5 5", true, false}}) {
        SCOPED_TRACE(fmt::format("{} {}", int(machine), result));
        open(machine);
        // Puts a lone scatter in the second reel's queue before asking; a number at the front
        // afterwards proves that the machine replaced the queue.
        const auto replacesQueue = [this](const std::function<void()>& ask) {
            ctl->caches[2] = {"s"};
            ask();
            return ctl->caches[2].front().isNumber();
        };
        const auto mayStop = [&, keys = reelOf(result)] { return theme->checkColEnterStop(keys, 2); };
        // The order matters: the refused ask has to come first, since the same result is granted
        // on the next one. Where below is false, the very first ask must already be granted.
        if (below) EXPECT_TRUE(replacesQueue([&] { EXPECT_FALSE(mayStop()); }));
        EXPECT_EQ(replacesQueue([&] { EXPECT_TRUE(mayStop()); }), above);
    }
}

TEST_F(LineMachineFeatures, WhatRestsBelowAReelIsCopiedByEachMachinesOwnRule) {
    struct Case {
        Machine machine;
        Symbol below;
        const char* result;
        /// Of the copy in the reel layer; 0 for none.
        int z;
    };
    for (const auto& [machine, below, result, z] : {Case{Coyote, 0, "1 / 5", 10},
                                                    {BlackPearl, "w", "1 / 5", 0},
                                                    {JackBean, "s", "1 / 5", 10},
                                                    {Eagles, "w", "1 / 5", 0},
                                                    {Pirates, "w", "1 / 5", 2},
                                                    {Arctic, "s", "1 / 5", 0},
                                                    {Island, "w", "1 / 5", 10},
                                                    {Island, "w", "1 / s", 0},
                                                    {Moon, "w", "1 / 5", 10}}) {
        SCOPED_TRACE(fmt::format("{} {}", int(machine), result));
        open(machine);
        take(result);
        // Looks two levels down for a ReelCell held by a child of the reel layer and gives that
        // child's z. Zero stands for no copy, so a copy laid at z 0 would pass as missing.
        const auto copyZ = [this] {
            for (const auto& child : theme->spinLayer->children())
                for (const auto& held : child->children())
                    if (held.as<ReelCell>()) return child->zOrder();
            return 0;
        };
        dressed(below, {.col = 2});
        dressed(5, {.col = 2, .index = CellSlot::kSecondAbove});
        EXPECT_EQ(copyZ(), z);
        theme->hideFreeSpinNode();
        // Leaving free spins takes the copy away on JackBean and Pirates only; on the others it
        // stays at its z.
        EXPECT_EQ(copyZ(), machine == JackBean || machine == Pirates ? 0 : z);
    }
}

TEST_F(LineMachineFeatures, TheShipsWheelsQuickenWithTheReelsAndRestAfterFreeSpins) {
    open(BlackPearl);
    const auto turnInHalfASecond = [this](const char* name) {
        const Ref<Node> wheel = theme->descendant(name);
        const double before = wheel->rotation();
        game.wait(0.5);
        return wheel->rotation() - before;
    };
    // The left wheel idles at 36 degrees a second, backwards. The right one is then expected at
    // 180 a second with the reels running, at 100 once the first has stopped, and exactly still
    // after free spins.
    EXPECT_NEAR(turnInHalfASecond("rudder_l"), -18, 1);
    theme->onReelStart(5);
    EXPECT_NEAR(turnInHalfASecond("rudder_r"), 90, 4);
    theme->onReelStop(1);
    EXPECT_NEAR(turnInHalfASecond("rudder_r"), 50, 2);
    theme->hideFreeSpinNode();
    EXPECT_EQ(turnInHalfASecond("rudder_r"), 0);
}

TEST_F(LineMachineFeatures, OneCellDrawsATallWildOverTheRowsThatItCovers) {
    struct Case {
        const char* result;
        /// The cell that draws it, and the row of its centre; none for wilds that make no tall one.
        std::optional<int> drawnBy;
        int middleRow;
    };
    open(CatchMe);
    // A tall wild covers three rows, and a shorter run at the window's edge is one partly outside:
    // "5 5 w w" covers rows 3 to 5 with its centre in row 4, and "w 5 5 5" has its centre in row
    // 0, so row 1 draws it. A lone wild inside, split wilds or four in a run make none.
    for (const auto& [result, drawnBy, middleRow] : {Case{"5 w w w", 3, 3},
                                                     {"v v 5 5", 1, 1},
                                                     {"5 5 w w", 4, 4},
                                                     {"w 5 5 5", 1, 0},
                                                     {"5 5 5 v", 4, 5},
                                                     {"5 w 5 5", {}, 0},
                                                     {"w 5 w 5", {}, 0},
                                                     {"w w w w", {}, 0}}) {
        SCOPED_TRACE(result);
        take(result);
        // Only the drawing cell shows a picture without the "i_" start. An empty drawnBy differs
        // from every row, so then all four cells must be plain.
        for (int row : range(1, 4))
            EXPECT_EQ(pictureAt({1, row}).starts_with("i_"), row != drawnBy) << row;

        // Two win lines through the same reel must still share one effect.
        for (int line = 0; line < 2; ++line)
            theme->runWildAction({1, 1}, {});
        ASSERT_EQ(theme->animateNode().childCount(), drawnBy ? 1 : 0);
        if (!drawnBy) continue;
        const Vec2 centre = theme->getCellPos({1, middleRow});
        EXPECT_EQ(theme->animateNode().children().front()->position(), centre);
        // The sprite's box is relative to its cell, so the cell's height is added before comparing
        // it with the centre, which may lie outside the window.
        const Rect box = theme->retCell({1, *drawnBy})->sprite->boundingBox();
        EXPECT_NEAR(theme->getCellPos({1, *drawnBy}).y + box.y + box.height / 2, centre.y, 1);
    }
}

TEST_F(LineMachineFeatures, TallWildsKeepApartOnStripsAndHandTheSpeedUpAlongTheirRun) {
    open(Neverland);
    // The strips vary from call to call, hence the many attempts. A plain last symbol keeps a wild
    // from touching one at the start of whatever strip follows.
    for (int attempt = 0; attempt < 50; ++attempt) {
        const SymbolList strip = theme->getFrames(1, 6);
        EXPECT_LE(std::ranges::count_if(strip, [](Symbol key) { return !key.isNumber(); }), 1);
        EXPECT_TRUE(strip.back().isNumber());
    }
    EXPECT_TRUE(dressed("v", {.col = 2}).key.isNumber());

    take("v v v / 5 5 5 w / 5 / w", "{}");
    EXPECT_EQ(reelsWhere([this](int reel) { return theme->getSpeedup(reel) == reel; }), "23");
    EXPECT_FALSE(ctl->rets["free_spins"]);
    // The animation is asked for at the third cell, yet it is the middle cell of the three that
    // plays it.
    EXPECT_EQ(theme->animateItem("s", {1, 3}, true), 3);
    game.wait(0.2);
    EXPECT_TRUE(pictureAt({1, 2}).starts_with("v/"));
}

TEST_F(LineMachineFeatures, OnlyInnerReelsThatTheFirstFreeSpinFillsAreLocked) {
    for (Machine machine : {JackBean, Eagles}) {
        SCOPED_TRACE(machine);
        open(machine);
        const std::string allWild = "w w w / w w w / w w w / w w w / w w w";
        take(allWild);
        stopAllReels();
        EXPECT_EQ(nodesNamed("lockedReel"), 0);

        // Setting freewin, even to zero, puts the machine in free spins. The next result fills
        // reels 1, 2, 4 and 5; the outer two never lock, and reel 3, full only on the second spin,
        // comes too late, which leaves 2 and 4.
        ctl->freewin = 0;
        take("w w w / w w w / w w 5 / w w w / w w w");
        stopAllReels();
        take(allWild);
        stopAllReels();
        EXPECT_EQ(nodesNamed("lockedReel"), 2);
        const auto plain = [this](int reel) { return theme->retCell({reel, 1})->key.isNumber(); };
        const auto hidden = [this](int reel) { return !theme->retCell({reel, 1})->isVisible(); };
        // Under a locked reel JackBean puts plain symbols, while Eagles keeps the keys and hides
        // the cells.
        EXPECT_EQ(reelsWhere(plain), machine == JackBean ? "24" : "");
        EXPECT_EQ(reelsWhere(hidden), machine == Eagles ? "24" : "");
        theme->runWildAction({2, 1}, {});
        EXPECT_THAT(effectPictures(), ElementsAre("wild/1.png"));

        theme->hideFreeSpinNode();
        EXPECT_EQ(nodesNamed("lockedReel"), 0);
        EXPECT_EQ(reelsWhere(hidden), "");
        // The locks are forgotten with the free spins, so the full board still showing counts as a
        // first free spin again and locks reels 2, 3 and 4.
        stopAllReels();
        EXPECT_EQ(nodesNamed("lockedReel"), 3);
    }
}

TEST_F(LineMachineFeatures, AnExtraSymbolOnTheFirstReelOfAFreeSpinAddsOneInPlaceOfTheAward) {
    const char* award = R"({"win_lines": [], "free_spins": 5})";
    for (Machine machine : {Arctic, Island}) {
        SCOPED_TRACE(machine);
        open(machine);
        take("e", award);
        EXPECT_TRUE(ctl->rets["free_spins"] && !ctl->rets["theme_deal_show"]);
        theme->onReelStop(1);
        EXPECT_EQ(theme->retCell({1, 1})->sprite->isVisible(), machine == Arctic);
        EXPECT_EQ(theme->retCell({1, 1})->sprite->anchor().y, machine == Arctic ? 0.5 : 0.46);

        ctl->freewin = 0;
        take("1 / e", award);
        EXPECT_TRUE(ctl->rets["free_spins"] && !ctl->rets["theme_deal_show"]);
        // Two extra symbols on the first reel still add a single spin, and the reply's award of
        // five is dropped. The earlier results keep the award: one came outside free spins, the
        // other had its e on the second reel.
        take("1 e e", award);
        EXPECT_FALSE(ctl->rets["free_spins"]);
        EXPECT_NEAR(runStep("theme_deal_show"), 4.1, 0.04);
        EXPECT_EQ(ctl->freespin, 1);
        EXPECT_EQ(theme->freeSpinLabel->text(), "1");
    }
}

TEST_F(LineMachineFeatures, MultiplierMachinesShowNoScatterOnTheLastReelsEvenInAResult) {
    for (Machine machine : {Belmont, HappyRace, Africa}) {
        SCOPED_TRACE(machine);
        open(machine);
        take("s / s / s / s / s");
        EXPECT_EQ(reelsWhere([this](int reel) { return theme->retCell({reel, 1})->key == "s"; }), "123");
        // HappyRace also refuses a scatter in the cell above the first reel, though it shows one
        // there in a result.
        EXPECT_EQ(dressed("s", {.col = 1, .index = CellSlot::kAbove}).key == "s", machine != HappyRace);
    }
}

TEST_F(LineMachineFeatures, AnAwardBurstsOnceAndARetriggerNotAtAll) {
    open(Belmont);
    // Three scatters animate but share one burst. The waits add up to 4.7 seconds, past the longer
    // animation, before free spins are entered and the second round counts as a retrigger.
    for (const auto& [seconds, bursts] : {std::pair(4.583, 1), {3, 0}}) {
        take("s / s / s");
        for (int reel : range(1, 3))
            EXPECT_NEAR(*theme->animateItem("s", {reel, 1}, true), seconds, 0.001);
        game.wait(1.6);
        EXPECT_EQ(nodesNamed("freeSpinBurst"), bursts);
        game.wait(3.1);
        theme->enterFreeSpin();
    }
}

TEST_F(LineMachineFeatures, MoonsHighSymbolsAreWildInFreeSpinsButNotOnTheFirstReel) {
    open(Moon);
    ctl->freewin = 0;
    theme->enterFreeSpin();
    take("0 / s 0");
    // The key stays 0 on both reels; only the picture on the second turns into the wild form. That
    // cell hides behind its effect and gives no action of its own, unlike the plain one on the
    // first reel.
    EXPECT_EQ(pictureAt({1, 1}) + " " + pictureAt({2, 2}), "i_0.png i_0_w.png");
    EXPECT_TRUE(theme->getItemAnimate(0, {1, 1}, {}).action);
    EXPECT_FALSE(theme->getItemAnimate(0, {2, 2}, {}).action);
    EXPECT_THAT(effectPictures(), ElementsAre("i_0_w/1.png", "i_s.png"));
    EXPECT_FALSE(theme->retCell({2, 2})->isVisible());

    theme->hideFreeSpinNode();
    take("0 / s 0");
    EXPECT_EQ(pictureAt({2, 2}), "i_0.png");
    EXPECT_TRUE(theme->retCell({2, 2})->isVisible());
}

TEST_F(LineMachineFeatures, MoonsStartDialogWaitsForATapAndStartsOnce) {
    open(Moon);
    int started = 0;
    theme->getFreeSpinStartDialog({.event = theme->call([&started] { ++started; })});
    game.wait(30);
    EXPECT_EQ(started, 0);
    // The second tap lands while the dialog is already closing and must not start the spins again.
    // The event fires between 0.6 and 1.6 seconds after the taps.
    game.tap("start");
    game.tap("start");
    game.wait(0.6);
    EXPECT_EQ(started, 0);
    game.wait(1);
    EXPECT_EQ(started, 1);
}

}
}
