#include "Themes_free/FuFuII/ThemeFuFuII.h"
#include "Model/Theme/ReelCell.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Slot/PlayScene.h"
#include "Utils/JackpotCounters.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "harness/GameTest.h"
#include "harness/Link.h"
#include "server/Account.h"
#include "src/Themes_free/MachinePlay.h"

#include <gtest/gtest.h>

namespace casino {
namespace {

using namespace fufu2;
using tools::json;

BlockGrid gridOf(std::initializer_list<std::array<int, 3>> columns) {
    BlockGrid grid{};
    int col = 1;
    for (const auto& column : columns) {
        for (int row = 1; row <= 3; ++row)
            grid[col][row] = column[row - 1];
        ++col;
    }
    return grid;
}

TEST(DynamiteBlocks, AGridBreaksIntoBlocksInScanOrder) {
    // A 2 x 2 at reels 2-3, a column of two on reel 1, and a single on reel 5.
    BlockGrid grid = gridOf({{2, 2, 0}, {4, 4, 0}, {4, 4, 0}, {0, 0, 0}, {0, 0, 1}});
    EXPECT_EQ(getAboutBoomByList(grid), (List<Block>{{1, 1, 2}, {2, 1, 4}, {5, 3, 1}}));
}

TEST(DynamiteBlocks, AShapeThatDoesNotFitIsASingleAndAnOverlapIsDropped) {
    // A 2 x 2 on the last reel runs out of the grid; a column of three meets a single on its way up.
    BlockGrid outside = gridOf({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {4, 0, 0}});
    EXPECT_EQ(getAboutBoomByList(outside), (List<Block>{{5, 1, 1}}));
    EXPECT_EQ(outside[5][1], 1);
    BlockGrid broken = gridOf({{3, 3, 1}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    EXPECT_EQ(getAboutBoomByList(broken), (List<Block>{{1, 1, 1}, {1, 2, 1}, {1, 3, 1}}));
}

TEST(DynamiteBlocks, TheCollectOpensSmallKeysFirstAndUpperBlocksFirst) {
    List<Block> blocks = {{1, 1, 1}, {1, 3, 1}, {2, 1, 4}, {5, 1, 3}};
    sortForCollect(blocks);
    EXPECT_EQ(blocks, (List<Block>{{1, 3, 1}, {1, 1, 1}, {5, 1, 3}, {2, 1, 4}}));
}

TEST(DynamiteBlocks, EnvelopesTakeTheSizeAndValuesOfTheirType) {
    struct Case {
        int type;
        Size size;
    };
    for (const Case& c : {Case{1, {155, 132}}, {3, {155, 396}}, {6, {485, 264}}, {7, {320, 396}}, {15, {815, 396}}})
        EXPECT_EQ(envelopeSize(c.type), c.size) << c.type;
    EXPECT_TRUE(hbReelValues(2).empty());
    EXPECT_EQ(hbReelValues(15), (List<int>{100, 150, 200, 300, 500, -4, -5}));
    EXPECT_EQ(hbReelValues(6), hbReelValues(7));
    EXPECT_FALSE(blockShape(5));
}

TEST(FuseRules, TheFillFallsThroughEachStage) {
    struct Case {
        int rank, progress, goal;
        double fill;
    };
    for (const Case& c : {Case{0, 0, 10, 1},
                          {4, 10, 10, 0},
                          {5, 0, 10, 1},
                          {7, 5, 10, 0.65},
                          {7, 15, 10, 0.58},
                          {12, 0, 4, 1},
                          {20, 4, 4, 0},
                          {3, 0, 0, 0.37}}) {
        const std::optional<double> fill = fuseFill({.cur_progress = c.progress, .goal = c.goal, .rank = c.rank});
        ASSERT_TRUE(fill) << c.rank;
        EXPECT_NEAR(*fill, c.fill, 1e-9) << c.rank << " " << c.progress << "/" << c.goal;
    }
    EXPECT_FALSE(fuseFill({.cur_progress = 0, .goal = 1, .rank = 22}));
    EXPECT_EQ(fuseStageOf(21)->number, 1);
    EXPECT_DOUBLE_EQ(flameX(1), -397);
    EXPECT_DOUBLE_EQ(flameX(0), 505);
}

TEST(RedEnvelopeStrips, EachStripHoldsItsCountsOfDynamiteWildsAndScatters) {
    struct Case {
        int reel, length, dynamite, wilds, scatters;
    };
    for (const Case& c :
         {Case{1, 91, 17, 0, 1}, {2, 99, 17, 5, 1}, {3, 99, 16, 6, 0}, {4, 99, 15, 5, 1}, {5, 98, 16, 6, 1}}) {
        const SymbolList strip = localStrip(c.reel, false);
        const auto count = [&](Symbol key) { return std::ranges::count(strip, key); };
        EXPECT_EQ(strip.size(), c.length) << c.reel;
        EXPECT_EQ(count("c"), c.dynamite) << c.reel;
        EXPECT_EQ(count("w"), c.wilds) << c.reel;
        EXPECT_EQ(count("s"), c.scatters) << c.reel;
        EXPECT_EQ(localStrip(c.reel, true), c.reel == 3 ? localStrip(3, true) : strip);
    }
    const SymbolList middle = localStrip(3, true);
    EXPECT_EQ(middle.size(), 21);
    EXPECT_EQ(std::ranges::count(middle, Symbol("w")), 20);
    EXPECT_EQ(middle[11], Symbol("s"));
}

class FuFuIIPlay : public MachinePlay<ThemeFuFuII> {
protected:
    Value savedRespin() { return game.db(fmt::format("respin_game_data_{}", kThemeId)); }
};

// The entry's record draws the fuse: the stage of its rank, and the knots it has passed hidden.
TEST_F(FuFuIIPlay, TheEntryRecordDrawsTheFuse) {
    game.patch("enter_theme", json(R"({"theme_data": {"rank": 7, "cur_progress": 5, "goal": 10}})"));
    game.enter(kThemeId);
    EXPECT_EQ(machine().loadingBar.shownStage(), 2);
    EXPECT_NEAR(machine().loadingBar.shown(), 0.65, 1e-9);
    EXPECT_FALSE(machine().loadingBar.sj_node_list[6]->isVisible());
    EXPECT_TRUE(machine().loadingBar.sj_node_list[8]->isVisible());
}

// Until the server has sent a pool, neither the entry nor a change of bet shows an amount; the first result's pool
// brings all four, as multiples of the total bet with the pool on the grand and the major.
TEST_F(FuFuIIPlay, TheJackpotsWaitForAFirstPool) {
    game.patch("enter_theme", json(R"({"theme_jackpot_pool": false})"));
    game.enter(kThemeId);
    game.wait(1);
    EXPECT_TRUE(machine().poolLabels[1]->text().empty());
    ctl().changeBet(2);
    game.wait(1);
    EXPECT_TRUE(machine().poolLabels[4]->text().empty());
    game.patch("batch_spin", json(R"({"theme_jackpot_pool": [5000, 700]})"));
    game.spin();
    game.playOut();
    const Coins total = ctl().getCurTotalBet();
    EXPECT_EQ(machine().jackpotAmount(-5), total * 1000 + 5000);
    EXPECT_EQ(machine().jackpotAmount(-4), total * 200 + 700);
    EXPECT_EQ(machine().jackpotAmount(-3), total * 40);
    EXPECT_EQ(machine().jackpotAmount(-2), total * 10);
    for (int index : {1, 2, 3, 4})
        EXPECT_FALSE(machine().poolLabels[index]->text().empty()) << index;
}

// An envelope shows "$" and its bet multiple, or a jackpot's letter on a background that no other tier above it shares.
TEST_F(FuFuIIPlay, EnvelopesShowTheirPrize) {
    game.enter(kThemeId);
    ASSERT_EQ(ctl().getCurTotalBet(), 1'000'000);
    struct Case {
        int prize;
        std::string text, background;
    };
    for (const Case& c : {Case{3, "$3M", "hb/bg_nor.png"},
                          {-2, "I", "hb/bg_minor.png"},
                          {-3, "N", "hb/bg_minor.png"},
                          {-4, "A", "hb/bg_major.png"},
                          {-5, "R", "hb/bg_grand.png"}}) {
        const Owned<Node> envelope = machine().getHbSymbol(4, c.prize);
        EXPECT_EQ(envelope->descendant<Label>("label")->text(), c.text) << c.prize;
        EXPECT_TRUE(envelope->descendant<Sprite>("bg")->picture().name().ends_with(c.background)) << c.prize;
    }
}

// The free-spin screens stand on the machine, above its top bar and under the header and footer.
TEST_F(FuFuIIPlay, TheFreeSpinScreensStandOnTheMachine) {
    game.enter(kThemeId);
    game.force("free_spins");
    game.spin();
    game.waitFor("btn_start", 60);
    const Ref<Node> button = machine().findDescendant("btn_start");
    ASSERT_TRUE(button);
    Ref<Node> screen = button;
    while (screen->parent() && &*screen->parent() != &machine())
        screen = screen->parent();
    EXPECT_EQ(screen->zOrder(), 100);
}

// The hold re-spin: the reels stop on the board with the dynamite held, everything but the dynamite greys under the
// announcement, then every reel spins again onto the final board, whose colours come back before the spin goes on.
TEST_F(FuFuIIPlay, AHoldRespinStopsOnTheHeldBoardThenOnTheFinalOne) {
    game.enter(kThemeId);
    game.force("hold_respin");
    game.spin();
    game.waitUntil([&] { return static_cast<bool>(ctl().rets["hold_respin_list"]); }, 10);
    const SymbolMatrix held = toMatrix(ctl().rets["hold_respin_list"]);
    const SymbolMatrix final = toMatrix(ctl().rets["item_list"]);
    const auto shows = [&](const SymbolMatrix& board, std::optional<Color> plain) {
        for (int col : range(1, kReels))
            for (int row : range(1, kRows)) {
                const Ref<ReelCell> cell = machine().retCell({col, row});
                if (!cell || cell->key != board[col][row]) return false;
                if (plain && cell->key != "c" && cell->sprite->color() != *plain) return false;
            }
        return true;
    };
    game.waitUntil([&] { return shows(held, Color::grey(75)); }, 15);
    game.waitUntil([&] { return shows(final, Color::white()); }, 10);
    game.playOut();
    EXPECT_TRUE(game.atRest());
    EXPECT_EQ(game.coins(), game.account().coins());
}

// A hold re-spin cut off while it rolls leaves nothing to resume: the next entry is at rest with the server's balance.
TEST_F(FuFuIIPlay, AHoldRespinCutOffLeavesTheMachineAtRest) {
    game.enter(kThemeId);
    game.force("hold_respin");
    game.spin();
    game.waitUntil([&] { return static_cast<bool>(ctl().rets["hold_respin_list"]); }, 10);
    game.wait(5);
    game.restart();
    game.open(kThemeId);
    game.wait(3);
    EXPECT_TRUE(game.atRest());
    EXPECT_EQ(game.coins(), game.account().coins());
    game.spin();
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// After a pick game the fuse goes on from the knot past the one that exploded; after the three-page game it starts
// again at knot 0.
TEST_F(FuFuIIPlay, AfterAPickGameTheFuseGoesOnOrStartsAgain) {
    struct Case {
        const char* episode;
        double fill;
        bool firstKnotShown;
    };
    game.enter(kThemeId);
    for (const Case& c : {Case{"envelopes", 0.8, false}, {"envelope_jackpots", 1, true}}) {
        game.force(c.episode);
        game.spin();
        game.waitFor("btn_start", 60);
        game.wait(1.5);
        game.tap("btn_start");
        game.wait(3.5);
        // Taps on open envelopes, or while a page turns, are let pass.
        for (int round = 0; round < 6 && !game.sees("coinsLabel"); ++round)
            for (int envelope = 1; envelope <= 18 && !game.sees("coinsLabel"); ++envelope) {
                if (game.sees("node_jackpot/node/btn_collect")) {
                    game.tap("node_jackpot/node/btn_collect");
                    game.wait(5);
                }
                if (!game.sees(fmt::format("b{}/bg", envelope))) continue;
                game.tap(fmt::format("b{}/bg", envelope));
                game.wait(1.7);
            }
        game.waitFor("coinsLabel", 30);
        game.wait(2);
        game.tap("btn_collect");
        game.playOut();
        EXPECT_EQ(machine().loadingBar.shownStage(), 1) << c.episode;
        EXPECT_NEAR(machine().loadingBar.shown(), c.fill, 1e-9) << c.episode;
        EXPECT_EQ(machine().loadingBar.sj_node_list[1]->isVisible(), c.firstKnotShown) << c.episode;
        EXPECT_EQ(game.coins(), game.account().coins()) << c.episode;
    }
}

// The respin's total collected at once (in free spins its coins do not fly): the panel goes while the effects that it
// asked the machine for are still to start, and they start nowhere.
TEST_F(FuFuIIPlay, ATotalCollectedBeforeItsEffectsStartTakesThemAlong) {
    game.enter(kThemeId);
    const std::string collect = "node_collect/node/btn_collect";
    for (int frames = 6; frames <= 18; ++frames) {
        machine().showJackpotLayer("collect", 0, 1'000'000, [] { return 0.0; });
        game.wait(frames / 60.0);
        ASSERT_TRUE(game.sees(collect)) << frames;
        game.tap(collect);
        game.wait(1);
        EXPECT_FALSE(game.sees(collect)) << frames;
    }
}

// A large block's envelope cleared from the board while it opens: the respin goes on to the next block and pays.
TEST_F(FuFuIIPlay, ALargeBlockClearedWhileItOpensLeavesTheRespinGoingOn) {
    game.enter(kThemeId);
    game.force("big_blocks");
    game.spin();
    game.waitFor("btn", 180);
    Ref<Node> holder = game.find("btn");
    while (holder && holder->parent() != machine().respinLayer)
        holder = holder->parent();
    ASSERT_TRUE(holder);
    game.tap("btn");
    game.wait(1);
    holder->removeFromParent();
    game.playOut();
    EXPECT_TRUE(game.atRest());
    EXPECT_EQ(game.coins(), game.account().coins());
}

// A record of a type that the machine has no game for opens nothing, and the spin goes on at once.
TEST_F(FuFuIIPlay, AGameTypeOutsideTheTableEndsTheSpin) {
    game.enter(kThemeId);
    game.force(json(R"({"win": 0, "bonus": {"game_type": 7, "pays": 3}})"));
    game.spin();
    game.playOut(60);
    EXPECT_TRUE(game.atRest());
    EXPECT_FALSE(game.sees("btn_start"));
    EXPECT_FALSE(game.sees("Button_5"));
}

// Cut off between two respins, the game comes back with its held blocks and count, plays on and pays once.
TEST_F(FuFuIIPlay, ARespinCutOffBetweenStepsResumesAndPaysOnce) {
    game.enter(kThemeId);
    game.force("cash_respin");
    game.spin();
    game.waitUntil([&] { return savedRespin()["respinCount"].asInt(5) <= 3; }, 120);
    const Value saved = savedRespin();
    game.restart();
    game.open(kThemeId);
    game.wait(3);
    EXPECT_EQ(machine().respinCountShown(), saved["respinCount"].asInt());
    BlockGrid held = toBlockGrid(saved["cache_respin_list"]);
    EXPECT_EQ(machine().shownBlocks().size(), getAboutBoomByList(held).size());
    game.playOut();
    EXPECT_TRUE(game.atRest());
    EXPECT_EQ(game.coins(), game.account().coins());
}

// The connection lost just as the respin's total is collected: the report never reaches the server, so the next entry
// into the machine pays the total at once and reports it, and the server pays it once.
TEST_F(FuFuIIPlay, ARespinTotalCollectedOfflineIsPaidOnceAtTheNextEntry) {
    game.enter(kThemeId);
    game.force("cash_respin");
    game.spin();
    const std::string collect = "node_collect/node/btn_collect";
    for (int turn = 0; turn < 8 && !game.sees(collect); ++turn) {
        if (game.sees("node_jackpot/node/btn_collect")) game.tap("node_jackpot/node/btn_collect");
        game.wait(20);
    }
    ASSERT_TRUE(game.sees(collect));
    game.wait(1.5);
    std::string shown = Scene::current()->findDescendant("node_collect")->descendant<Label>("label_coins")->text();
    std::erase_if(shown, [](char c) { return c < '0' || c > '9'; });
    const Coins total = std::stoll(shown);
    game.link().offline = true;
    game.drop();
    game.tap(collect);
    game.waitFor("reconnect", 30);
    game.link().offline = false;
    game.wait(1);
    if (game.sees("reconnect")) game.tap("reconnect");
    game.waitUntil([&] { return game.scene() == "LobbyScene"; }, 60);
    const Coins unpaid = game.account().coins();
    game.open(kThemeId);
    game.playOut();
    EXPECT_EQ(game.account().coins(), unpaid + total);
    EXPECT_EQ(game.coins(), game.account().coins());
}

// Cut off while a large block's button waits, the opened envelopes stand at once and the same button waits again.
TEST_F(FuFuIIPlay, ACollectCutOffAtALargeBlockWaitsAtTheSameBlock) {
    game.enter(kThemeId);
    game.force("big_blocks");
    game.spin();
    game.waitFor("btn", 180);
    const int opened = savedRespin()["collectIndex"].asInt();
    game.restart();
    game.open(kThemeId);
    game.waitFor("btn", 30);
    EXPECT_EQ(savedRespin()["collectIndex"].asInt(), opened);
    game.tap("btn");
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// The classic slot cut off after its first spin plays the two left; its own collect page pays the whole prize once.
TEST_F(FuFuIIPlay, TheClassicSlotResumesWithTheSpinsLeft) {
    game.enter(kThemeId);
    game.force("classic");
    game.spin();
    game.waitFor("Button_5", 60);
    game.wait(1.2);
    game.tap("Button_5");
    game.wait(0.4 + 0.3 + 3.5 + 0.5);
    EXPECT_EQ(game.db(fmt::format("bonus_game_data{}", kThemeId))["click_Index"].asInt(), 1);
    game.resumeSaved(kThemeId);
    game.waitFor("collect_btn", 60);
    EXPECT_EQ(game.db(fmt::format("bonus_game_data{}", kThemeId))["items"].size(), 2);
    game.playOut();
    EXPECT_FALSE(game.sees("collect_btn"));
    EXPECT_EQ(game.coins(), game.account().coins());
}

// A pick game cut off after two picks shows them open again, goes on with the same reveals and pays once.
TEST_F(FuFuIIPlay, AnEnvelopePickResumesWithItsPicksAndPaysOnce) {
    game.enter(kThemeId);
    game.force("envelope_pages");
    game.spin();
    game.waitFor("btn_start", 60);
    game.wait(1.5);
    game.tap("btn_start");
    game.wait(3.5);
    for (int envelope : {1, 2}) {
        game.tap(fmt::format("b{}/bg", envelope));
        game.wait(2);
    }
    const Value saved = game.db(fmt::format("bonus_game_data{}", kThemeId));
    EXPECT_EQ(saved["clicked_items"].asInts(), (List<int>{1, 2}));
    game.restart();
    game.open(kThemeId);
    game.wait(3);
    EXPECT_FALSE(game.sees("btn_start"));
    EXPECT_EQ(game.db(fmt::format("bonus_game_data{}", kThemeId))["clicked_items"].asInts(), (List<int>{1, 2}));
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

}
}
