#include "Themes_free/ZoziVeru2/ThemeZoziVeru2.h"
#include "Themes_free/ZoziVeru2/ThemeThePhoenix.h"
#include "Themes_free/features/LadderPick.h"
#include "engine/audio/Audio.h"
#include "harness/GameTest.h"
#include "server/Account.h"
#include "src/Themes_free/PlainMachineRig.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace casino {
namespace {

using namespace zozi_veru2;

TEST(ZoziVeru2Rules, TheFigureLevelFollowsTheCounter) {
    for (const auto& [collected, level] :
         std::vector<std::pair<int, int>>{{0, 1}, {10, 1}, {11, 2}, {23, 2}, {24, 3}, {38, 3}, {39, 4}, {400, 4}})
        EXPECT_EQ(figureLevel(collected), level) << collected;
}

TEST(ZoziVeru2Rules, TheLadderGivesTheLeastTotalBet) {
    struct Case {
        int level;
        bool newer;
        Coins bet;
    };
    for (const Case& c : {Case{1, false, 5'000},
                          {9, false, 5'000},
                          {10, false, 10'000},
                          {74, false, 60'000},
                          {100, false, 80'000},
                          {9999, false, 50'000'000},
                          {1, true, 1'000'000},
                          {30000, true, 100'000'000'000}})
        EXPECT_EQ(figureMinBet(c.level, c.newer), c.bet) << c.level << " " << c.newer;
}

SymbolMatrix rowOfWilds(std::initializer_list<int> reels, int row = 2) {
    SymbolMatrix matrix = SymbolMatrix::filled(6, SymbolList::filled(4, Symbol(3)));
    for (int reel : reels)
        matrix[reel][row] = Symbol("w");
    return matrix;
}

TEST(ZoziVeru2Rules, WildsThreeReelsApartMakeALine) {
    struct Case {
        std::initializer_list<int> reels;
        int begCol, endCol;
        bool spans;
    };
    for (const Case& c : {Case{{1, 3}, 1, 3, true}, {{1, 2}, 1, 2, false}, {{2, 4, 6}, 2, 6, true}}) {
        const List<WildRun> runs = findWildRuns(rowOfWilds(c.reels));
        ASSERT_EQ(runs.size(), 1);
        EXPECT_EQ(runs[1].row, 2);
        EXPECT_EQ(runs[1].begCol, c.begCol);
        EXPECT_EQ(runs[1].endCol, c.endCol);
        EXPECT_EQ(runs[1].spans(), c.spans);
    }
    EXPECT_TRUE(findWildRuns(rowOfWilds({4})).empty());
}

TEST(LadderPickRules, ThePrizeIsTheLevelOfTheLastPick) {
    const Value prices = Value::list({10, 20, 30, 40, 50, 60, 70});
    EXPECT_EQ(ladderWin(prices, 3), 30);
    EXPECT_EQ(ladderWin(prices, 7), 70);
    EXPECT_EQ(ladderWin(prices, 0), 0);
    EXPECT_EQ(ladderWin(Value(), 2), 0);
    EXPECT_EQ(ladderKeyOf(1), LadderKey::Step);
    EXPECT_EQ(ladderKeyOf(2), LadderKey::End);
}

TEST(LadderPickRules, OneLargePrizeShortensEveryLabel) {
    const List<std::string> full = ladderLabels(Value::list({1'000, 100'000'000}), 100'000'000);
    EXPECT_EQ(full[1], "$1,000");
    EXPECT_EQ(full[2], "$100,000,000");
    const List<std::string> shortened = ladderLabels(Value::list({1'000, 100'000'001}), 100'000'000);
    EXPECT_NE(shortened[1], "$1,000");
    EXPECT_NE(shortened[2], "$100,000,001");
}

/// Both wild-line twins share their wild and scatter drawing and their tip.
const auto kWildLineTwins = testing::Values(kThemeId, the_phoenix::kThemeId);

class WildLineCells : public PlainMachineRig, public testing::WithParamInterface<int> {
protected:
    void SetUp() override { open(GetParam()); }

    bool shown(CellPos pos) const { return theme->retCell(pos)->sprite->isVisible(); }
};

// Redrawing the wins shows the numbered symbols again, and leaves wilds and scatters under their animations.
TEST_P(WildLineCells, RedrawnWinsLeaveWildsAndScattersHidden) {
    take("w 3 s 4 / 5 w 6 s");
    for (int reel : {1, 2})
        for (int row = 1; row <= 4; ++row)
            theme->hideTheItem({reel, row});
    Theme& base = *theme;
    base.showAllItem(true);
    EXPECT_FALSE(shown({1, 1}) || shown({1, 3}) || shown({2, 2}) || shown({2, 4}));
    EXPECT_TRUE(shown({1, 2}) && shown({1, 4}) && shown({2, 1}) && shown({2, 3}));
    base.showAllItem();
    EXPECT_TRUE(shown({1, 1}) && shown({2, 4}));
}

// In free spins reel 6 lies under the held wilds: it lands without its sound, its wait or a scatter's effect.
TEST_P(WildLineCells, TheHeldReelLandsUnheardInFreeSpins) {
    Theme& base = *theme;
    const auto landsWithSound = [&](int reel) {
        bool landed = false;
        base.playReelStopMusic(reel, theme->call([&landed] { landed = true; }));
        return landed;
    };
    const auto scatterEffects = [&] { return theme->animateNode().children().size(); };
    base.enterFreeSpin();
    EXPECT_TRUE(landsWithSound(5));
    EXPECT_FALSE(landsWithSound(6));
    EXPECT_EQ(base.getReelStopDelay(5, true, false), 1.0);
    EXPECT_EQ(base.getReelStopDelay(6, true, false), std::nullopt);

    const size_t before = scatterEffects();
    base.playTheItemNotifyEffect("s", {6, 2}, ItemState::Reachable);
    EXPECT_EQ(scatterEffects(), before);
    base.playTheItemNotifyEffect("s", {5, 2}, ItemState::Reachable);
    EXPECT_EQ(scatterEffects(), before + 1);
}

// A reel that is waited for shows the speed-up on it and sounds "b1"; a fast stop waits for nothing.
TEST_P(WildLineCells, AWaitedReelShowsItsSpeedUp) {
    Theme& base = *theme;
    platform::audio().takeStarted();
    EXPECT_EQ(base.getReelStopDelay(4, true, false), 1.0);
    EXPECT_EQ(countNamed(theme->animateNode(), "speedup"), 1);
    const std::vector<std::string> started = platform::audio().takeStarted();
    EXPECT_TRUE(std::ranges::any_of(started, [](const std::string& file) { return file.ends_with("/b1.mp3"); }));
    EXPECT_EQ(base.getReelStopDelay(5, true, true), std::nullopt);
    EXPECT_EQ(countNamed(theme->animateNode(), "speedup"), 1);
}

INSTANTIATE_TEST_SUITE_P(Twins, WildLineCells, kWildLineTwins);

using ZoziVeru2Play = tools::GameTest;

// Two arrows are saved; after a kill the game opens on level 3 with both eggs open, and pays the server's amount.
TEST_F(ZoziVeru2Play, TheEggPickResumesAtItsLevelAfterAKill) {
    game.enter(kThemeId);
    game.force("bonus");
    game.spin();
    game.waitFor("egg_1/jindan");
    game.wait(0.5);
    game.tap("egg_3/jindan");
    game.wait(2);
    game.tap("egg_7/jindan");
    game.wait(0.5);

    game.resumeSaved(kThemeId);
    game.waitFor("egg_1/jindan");
    game.wait(1);
    EXPECT_TRUE(game.sees("egg_3/jian"));
    EXPECT_TRUE(game.sees("egg_7/jian"));
    EXPECT_FALSE(game.sees("egg_3/jindan"));
    EXPECT_TRUE(game.sees("beijing3"));
    EXPECT_FALSE(game.sees("beijing1"));

    // The third pick is the collect sign, whichever egg it is.
    game.tap("egg_1/jindan");
    game.wait(2);
    EXPECT_TRUE(game.sees("egg_1/collect"));
    game.playOut();
    EXPECT_FALSE(game.sees("egg_1"));
    EXPECT_EQ(game.coins(), game.account().coins());
}

/// Whether `top` is drawn after `below`: at the first parent that they share, by depth, then by order of arrival.
bool drawsOver(const Ref<Node>& top, const Ref<Node>& below) {
    std::vector<Ref<Node>> path;
    for (Ref<Node> node = below; node; node = node->parent())
        path.push_back(node);
    Ref<Node> upper = top;
    for (; upper && upper->parent(); upper = upper->parent()) {
        const auto shared = std::ranges::find(path, upper->parent());
        if (shared == path.end()) continue;
        const Ref<Node> lower = shared == path.begin() ? Ref<Node>() : *(shared - 1);
        if (!lower) return true;
        if (upper->zOrder() != lower->zOrder()) return upper->zOrder() > lower->zOrder();
        const std::vector<Ref<Node>> siblings = upper->parent()->children();
        return std::ranges::find(siblings, upper) > std::ranges::find(siblings, lower);
    }
    return false;
}

// The prize's dialog lies under the header bar, which stays bright while the coins fly to it.
TEST_F(ZoziVeru2Play, TheHeaderStaysOverTheCollectDialog) {
    game.enter(kThemeId);
    game.force("bonus");
    game.spin();
    game.waitFor("egg_1/jindan");
    game.wait(0.5);
    for (const char* egg : {"egg_3/jindan", "egg_7/jindan", "egg_1/jindan"}) {
        game.tap(egg);
        game.wait(2);
    }
    game.waitFor("btn_collect", 20);
    const Ref<Node> header = game.find("Header_Node"), button = game.find("btn_collect");
    ASSERT_TRUE(header && button);
    EXPECT_TRUE(drawsOver(header, button));
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

class WildLinePlay : public tools::GameTest, public testing::WithParamInterface<int> {};

// Both buttons share one toggle: a tap fades the tip in for its while, the next fades it out; a spin takes it away.
TEST_P(WildLinePlay, TheTipButtonsShareOneToggle) {
    game.enter(GetParam());
    game.wait(9);
    EXPECT_FALSE(game.sees("tip"));

    game.tap("tipButton");
    game.wait(0.6);
    ASSERT_TRUE(game.find("tip"));
    EXPECT_EQ(game.find("tip")->opacity(), 255);
    game.tap("tipButton");
    game.wait(0.8);
    ASSERT_TRUE(game.find("tip"));
    EXPECT_EQ(game.find("tip")->opacity(), 0);

    game.tap("tipButton");
    game.wait(0.6);
    ASSERT_TRUE(game.find("tip"));
    EXPECT_EQ(game.find("tip")->opacity(), 255);
    game.spin();
    game.wait(0.6);
    EXPECT_FALSE(game.find("tip"));
}

INSTANTIATE_TEST_SUITE_P(Twins, WildLinePlay, kWildLineTwins);

// The entry tip runs along the frame's top, just under the jackpot plates: on a phone and on a tablet it meets neither
// plate nor their tags and figures.
class WildLineTipPlace : public tools::GameTest, public testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(WildLineTipPlace, TheTipKeepsBelowTheJackpotPlates) {
    const auto [machine, tablet] = GetParam();
    if (tablet) {
        game.options.edition = "orvane-ios";
        game.options.frameSize = {1024, 768};
        game.options.tablet = true;
    }
    game.enter(machine);
    game.wait(1);
    const Ref<Node> tip = game.find("tip");
    const Ref<Node> label = game.find(machine == kThemeId ? "major_roll" : "major_label");
    ASSERT_TRUE(tip && label);
    int plates = 0;
    for (const Ref<Node>& part : label->parent()->children()) {
        if (!dynamic_cast<const Sprite*>(part.get()) || !part->isVisible()) continue;
        ++plates;
        EXPECT_FALSE(tip->worldBox().intersects(part->worldBox()));
    }
    EXPECT_GE(plates, 1);
}

INSTANTIATE_TEST_SUITE_P(Twins, WildLineTipPlace, testing::Combine(kWildLineTwins, testing::Bool()));

// Six arrows reach the top without a seventh pick; the rest open grey.
TEST_F(ZoziVeru2Play, TheTopLevelEndsTheGame) {
    game.enter(kThemeId);
    game.force("top_bonus");
    game.spin();
    game.waitFor("egg_1/jindan");
    game.wait(0.5);
    for (int egg = 1; egg <= 6; ++egg) {
        game.tap(fmt::format("egg_{}/jindan", egg));
        game.wait(2);
    }
    EXPECT_TRUE(game.sees("beijing7"));
    game.tap("egg_8/jindan");
    game.wait(2.5);
    EXPECT_FALSE(game.sees("egg_8/jian"));
    EXPECT_TRUE(game.sees("egg_8/jian_grey") || game.sees("egg_8/collect_grey"));
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

}
}
