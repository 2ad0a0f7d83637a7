/*
 * Checks one slot machine's rules for its reels, scatters, free spins, tablet layout and jackpot
 * tip. Most tests call open, which leaves theme and ctl ready for direct calls, and then compare
 * what a reel rolls or a cell shows. The free-spin and tablet tests enter the running game instead
 * and drive it by spins, taps and waits, so options and forced results have to be set before the
 * step that uses them.
 */
#include "UI/Slot/PlayScene.h"
#include "src/Themes_free/PlainMachineRig.h"

namespace casino {
namespace {

using testing::ElementsAre;

using ThemeKingGoldTest = PlainMachineRig;

TEST_F(ThemeKingGoldTest, StripsHoldStackedSymbolsOnlyInWholeStacks) {
    open(kArtId);
    for (int strips = 0; strips < 50; ++strips)
        for (SymbolList strip = theme->getFrames(2, {}); !strip.empty();) {
            const int run = leadingRun(strip);
            // The run is still whole here, so its length can be judged: 8 passes as two stacks in
            // a row, 6 fails. Popping it afterwards brings the next symbol to the front.
            if (theme->stacked_pic.contains(strip.front())) ASSERT_EQ(run % 4, 0);
            for (int taken = 0; taken < run; ++taken)
                strip.popFront();
        }
}

TEST_F(ThemeKingGoldTest, AStackThatIsRollingPassesAndTheResultsOwnAreCompleted) {
    open(kArtId);
    ctl->caches[3] = {1, 1, 1, 7, 7};
    // Eleven cells come in order: the three 1s left of the rolling stack, two s that complete the
    // result's pair to four, the result itself, then two more 2s. The fourth 2 stays in the cache,
    // and the old 7s are dropped.
    EXPECT_THAT(land(3, {"s", "s", 5, 2}), ElementsAre(1, 1, 1, "s", "s", "s", "s", 5, 2, 2, 2));
    EXPECT_THAT(ctl->caches[3], ElementsAre(2));

    // The scatter that came to rest below the window stays drawn there until the reel starts again.
    const int children = theme->spinLayer->childCount();
    theme->onReelStart(3);
    EXPECT_EQ(theme->spinLayer->childCount(), children - 1);
}

TEST_F(ThemeKingGoldTest, OnTheServersStripsAStackedResultDoesNotHoldItsReel) {
    open(kArtId);
    ctl->currentReels = SymbolMatrix::filled(5, {4, 5, 6, 7});
    ctl->currentReelsIndex = List<int>::filled(5, 1);
    EXPECT_EQ(land(1, {0, 0, 4, 4}).size(), 7);
}

TEST_F(ThemeKingGoldTest, TheOuterReelsShowAWildOnlyInAResult) {
    open(kArtId);
    ReelCell& cell = *theme->retCell({5, 1});
    theme->updateCellSprite(cell, "w", {.col = 5});
    EXPECT_TRUE(cell.key.isNumber() && cell.key.number() >= 4);
    theme->updateCellSprite(cell, "w", {.col = 5, .index = 2});
    EXPECT_EQ(cell.key, "w");
    theme->updateCellSprite(cell, "w", {.col = 4});
    EXPECT_EQ(cell.key, "w");
}

TEST_F(ThemeKingGoldTest, SixScatterCellsSpeedTheLaterReelsUp) {
    open(kArtId);
    setResult(
        R"({"win_lines": [], "item_list": [["s", "s", "s", "s"], ["s", 4, 4, 4], ["s", 5, 5, 5], [4, 5, 6, 7]]})");
    // The item list goes reel by reel: reels 1 and 2 hold 4 + 1 = 5 scatters, one short, and reel
    // 3 brings the sixth.
    EXPECT_EQ(theme->getSpeedup(3), kNoSpeedUp);
    EXPECT_EQ(theme->getSpeedup(4), 4);
}

TEST_F(ThemeKingGoldTest, FreeSpinsArePlayedPaidOnceAndLeaveTheBoardThatWonThem) {
    game.enter(kArtId);
    theme = Scene::current().as<PlayScene>()->ctl->theme;
    game.force("free_spins");
    game.spin();
    game.waitFor("speedup");
    game.waitUntil([this] { return theme->inFreeSpins(); });
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
    for (int reel : range(1, 3))
        EXPECT_THAT(shown(reel, 1, 4), testing::Contains("s"));
}

// Its reels fill the phone's width, so on a tablet it is shown below the table's 1.3, at the scale that keeps its
// last reel clear of the side bar.
TEST_F(ThemeKingGoldTest, OnATabletItFitsBesideItsSideBarWhichSlidesAwayAtTheFirstSpin) {
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    game.enter(kArtId);
    ASSERT_TRUE(game.sees("padBar"));
    const Ref<Node> bar = game.find("padBar");
    EXPECT_NEAR(bar->worldBox().right(), 800, 1e-6);
    const double scale = game.find("theme")->scale();
    EXPECT_LT(scale, 1.3);
    // The fifth reel ends at x 5 * 114 = 570; with a margin of 15 scaled units it stops 4 short of
    // the bar's left edge.
    EXPECT_NEAR(game.find("reels")->toWorld({5 * 114, 0}).x + 15 * scale, bar->worldBox().x - 4, 1e-6);

    game.spin();
    game.wait(0.5);
    EXPECT_NEAR(bar->worldBox().right(), 890, 1e-6);
    game.tap("padBar/btn_show");
    game.wait(0.5);
    EXPECT_NEAR(bar->worldBox().right(), 800, 1e-6);
}

TEST_F(ThemeKingGoldTest, TheJackpotTipFollowsTheBetAndSwapsInItsTarget) {
    open(kArtId);
    ctl->jackpot_target = 90'000'000;
    theme->showJackpot(5000);
    theme->showJackpotTip(false);
    EXPECT_TRUE(game.sees("duihua2") && game.sees("normal/cha") && game.showsText("5K"));
    theme->showJackpotTip(true);
    EXPECT_TRUE(game.sees("duihua1") && game.sees("normal/gou"));

    const Ref<Node> pool = theme->descendant("normal"), target = theme->descendant("target");
    const Vec2 onShow = pool->position();
    // After 33 s the target stands where the pool stood, and 4 s later the pool is back, so both
    // are measured against the position saved before the wait.
    game.wait(33);
    EXPECT_NEAR(target->y(), onShow.y, 1e-6);
    game.wait(4);
    EXPECT_NEAR(pool->y(), onShow.y, 1e-6);
    theme->cleanStatus(false);
    EXPECT_FALSE(game.sees("duihua1"));
}

}
}
