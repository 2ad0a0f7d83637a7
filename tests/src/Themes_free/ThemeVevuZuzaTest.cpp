#include "Themes_free/VevuZuza/ThemeVevuZuza.h"
#include "Model/Theme/ReelCell.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/FreeSpinExtrasPick.h"
#include "UI/Slot/PlayScene.h"
#include "harness/GameTest.h"
#include "server/Account.h"

#include <gtest/gtest.h>

namespace casino {
namespace {

using namespace vevu_zuza;

TEST(VevuZuzaRules, ATierBelowItsLeastBetIsLockedAndCountsFromIt) {
    struct Case {
        int tier;
        bool newer;
        Coins totalBet;
        Coins value;
    };
    for (const Case& c : {Case{1, false, 25'000, 1'000 + 10 * 25'000},
                          {1, false, 24'999, 1'000 + 10 * 25'000},
                          {5, false, 1'000'000, 1'000 + 500 * 1'000'000},
                          {5, true, 1'000'000, 1'000 + 500 * 30'000'000LL},
                          {3, true, 300'000, 1'000 + 50 * 300'000}})
        EXPECT_EQ(tierValue(c.tier, 1'000, c.totalBet, c.newer), c.value) << c.tier << " " << c.totalBet;
    EXPECT_EQ(lockedTiers(24'999, false), (List<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(lockedTiers(125'000, false), (List<int>{4, 5}));
    EXPECT_EQ(lockedTiers(1'000'000, false), List<int>{});
    EXPECT_EQ(lockedTiers(1'000'000, true), (List<int>{5}));
}

TEST(VevuZuzaRules, FiveToNineSymbolsWinATier) {
    EXPECT_EQ(tierWonBy(4), std::nullopt);
    EXPECT_EQ(tierWonBy(5), 1);
    EXPECT_EQ(tierWonBy(7), 3);
    EXPECT_EQ(tierWonBy(9), 5);
    EXPECT_EQ(tierWonBy(10), std::nullopt);
}

TEST(VevuZuzaRules, ALabelRollsToItsTargetEvenBySmallFalls) {
    EXPECT_EQ(rollStep(0, 1'000, 1), 34);
    EXPECT_EQ(rollStep(0, 18'000, 0.6), 1'000);
    EXPECT_EQ(rollStep(1'000, 995, 0.6), -1);
    EXPECT_EQ(rollStep(18'000, 0, 0.6), -1'000);
    EXPECT_EQ(rollStep(7, 7, 0.6), 0);
}

TEST(FreeSpinExtrasRules, TheFacesAddUpToTheStartScreen) {
    const struct {
        std::vector<int> picks;
        int mum, mul;
        std::string_view start;
    } cases[] = {{{2, -3}, 10, 1, "node_start"},
                 {{-1, 5}, 10, 2, "node_start1"},
                 {{0}, 5, 1, "node_start3"},
                 {{0, -1, -2}, 7, 2, "node_start2"}};
    for (const auto& [picks, mum, mul, start] : cases) {
        ExtrasOutcome outcome;
        for (int value : picks)
            outcome.add(*extrasFaceOf(value));
        EXPECT_EQ(outcome.mum, mum);
        EXPECT_EQ(outcome.mul, mul);
        EXPECT_EQ(extrasStartNode(outcome), start);
    }
    EXPECT_EQ(extrasStartNode(std::nullopt), "node_start");
    EXPECT_EQ(extrasFaceOf(7), std::nullopt);
    EXPECT_EQ(extrasFaceNode(ExtrasFace::CollectThreeSpins), "collect_3_freespins");
}

class VevuZuzaPlay : public tools::GameTest {
protected:
    /// Spins into the box pick that this free-spin game names, takes its intro away with the first tap and opens
    /// boxes 3 and 6.
    void openTwoBoxes(std::string_view freeGame) {
        const std::string episode = R"({"place": "3 s reels 2-4", "free_spins": 8, "send": {"theme_free_spin_game": )";
        game.enter(kThemeId);
        game.force(tools::json(episode + std::string(freeGame) + "}}"));
        game.spin();
        game.waitFor("pickcoins_jianbiandi", 40);
        game.wait(2.5);
        game.tap("item3/close");
        game.wait(0.3);
        game.tap("item3/close");
        game.tap("item6/close");
        game.wait(2);
    }
};

// A pick of the three-scatter extra and the doubled win shows the note once, reads 2X, and opens the start screen
// that has both; the boxes left closed then open without changing the counters.
TEST_F(VevuZuzaPlay, TheBoxesChooseTheStartScreen) {
    openTwoBoxes(R"({"items": [0, -1], "left_items": [2, 3, 5, -2, -3, 2]})");
    EXPECT_TRUE(game.sees("item3/3_scatter"));
    EXPECT_TRUE(game.sees("item6/collect_winx2"));
    EXPECT_TRUE(game.sees("zi_Copy"));
    EXPECT_EQ(game.text("freeMul"), "2X");
    EXPECT_EQ(game.text("freeNum"), "5");
    game.wait(1.5);
    EXPECT_TRUE(game.sees("item1/2_freespins"));
    EXPECT_TRUE(game.sees("item7/collect_3_freespins"));
    EXPECT_TRUE(game.sees("item8/2_freespins"));
    EXPECT_EQ(game.text("freeNum"), "5");
    game.waitFor("btn_start", 20);
    EXPECT_TRUE(game.find("node_start")->findChild("label_count"));
    // The screen with both extras has taken the plain one's name: it is the one with the banner of both.
    EXPECT_EQ(game.find("node_start")->children().size(), 6);
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// A last pick whose value names no face leaves its box closed, and the board still ends and hands on.
TEST_F(VevuZuzaPlay, AnUnknownLastPickStillEndsTheBoard) {
    openTwoBoxes(R"({"items": [2, 7], "left_items": [3, 5, -2, -3, 2, 0]})");
    EXPECT_TRUE(game.sees("item3/2_freespins"));
    EXPECT_TRUE(game.sees("item6/close"));
    game.waitFor("btn_start", 20);
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// Wilds that won stand in as animations over their cells; the cells must come round full on the next spins.
TEST_F(VevuZuzaPlay, CellsThatAWinHidKeepTheirSymbolsOnTheNextSpins) {
    game.enter(kThemeId);
    game.force(tools::json(R"({"board": ["w 1 1 w 1", "2 3 4 5 6", "7 8 9 10 2"]})"));
    game.spin();
    game.waitUntil([&] { return game.atRest(); });
    const Theme& theme = *Scene::current().as<PlayScene>()->ctl->theme;
    for (int spin = 1; spin <= 2; ++spin) {
        game.force(tools::json(R"({"board": ["2 3 4 5 6", "7 8 9 10 2", "3 4 5 6 7"]})"));
        game.spin();
        game.waitUntil([&] { return game.atRest(); });
        for (int col = 1; col <= theme.col; ++col)
            for (int row = 1; row <= theme.row; ++row) {
                const Ref<ReelCell> cell = theme.retCell({col, row});
                EXPECT_TRUE(cell->isVisible() && cell->sprite->isVisible())
                    << "spin " << spin << ": " << col << "," << row;
            }
    }
}

}
}
