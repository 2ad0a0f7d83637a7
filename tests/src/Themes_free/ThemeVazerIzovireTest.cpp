#include "Themes_free/VazerIzovire/ThemeVazerIzovire.h"

#include "Model/Theme/ReelCell.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Slot/PlayScene.h"
#include "harness/GameTest.h"
#include "server/Account.h"
#include "src/Themes_free/PlainMachineRig.h"

#include <gtest/gtest.h>

namespace casino {
namespace {

using namespace vazer_izovire;

TEST(VazerIzovireRules, TiersUnlockFromTheirBet) {
    const struct {
        Coins bet;
        int locked;
    } cases[] = {{10'000, 5}, {25'000, 4}, {60'000, 3}, {749'999, 1}, {750'000, 0}};
    for (const auto& [bet, locked] : cases)
        EXPECT_EQ(lockedTierCount(bet), locked) << bet;
    EXPECT_EQ(tierAmount(5, 1'000, 10'000), 1'000 + 10 * 25'000);
    EXPECT_EQ(tierAmount(1, 0, 1'000'000), 500 * 1'000'000);
}

TEST(VazerIzovireRules, ALabelShortensFromItsTiersLimit) {
    EXPECT_EQ(tierLabelText(5, 99'999'999), "$99,999,999");
    EXPECT_EQ(tierLabelText(5, 100'000'000), "$100.00M");
    EXPECT_EQ(tierLabelText(1, 999'999'999'999), "$999,999,999,999");
    EXPECT_EQ(tierLabelText(1, 1'500'000'000'000), "$1.50T");
}

TEST(VazerIzovireRules, TheBasinFillsInStepsOfNine) {
    const struct {
        int triggers, percent, state;
    } cases[] = {{0, 9, 1}, {1, 18, 1}, {2, 27, 2}, {4, 45, 2}, {5, 54, 3}, {7, 72, 3}, {8, 81, 4}, {10, 99, 4}};
    for (const auto& [triggers, percent, state] : cases) {
        EXPECT_EQ(basinPercent(triggers), percent) << triggers;
        EXPECT_EQ(getBasinStateByPercent(percent), state) << percent;
    }
    EXPECT_EQ(getBasinStateByPercent(100), 1);
}

class VazerIzovireReels : public PlainMachineRig {
protected:
    void SetUp() override { open(kThemeId); }
};

// While the lines are drawn again only plain symbols come back; the special ones stay under their animations, and
// every cell is whole again for the next spin.
TEST_F(VazerIzovireReels, RedrawnLinesLeaveSpecialSymbolsHiddenUntilTheNextSpin) {
    take("w 1 1 / j 2 2 / s 3 3 / v 4 4");
    const struct {
        CellPos pos;
        bool shownWhileDrawing;
    } cells[] = {{{1, 1}, false}, {{2, 1}, false}, {{3, 1}, false}, {{4, 1}, false},
                 {{1, 2}, true},  {{2, 3}, true},  {{5, 1}, true}};
    for (const auto& [pos, shown] : cells)
        theme->retCell(pos)->sprite->setVisible(false);
    theme->showAllItem(true);
    for (const auto& [pos, shown] : cells) {
        SCOPED_TRACE(fmt::format("{} {}", pos.col, pos.row));
        EXPECT_TRUE(theme->retCell(pos)->isVisible());
        EXPECT_EQ(theme->retCell(pos)->sprite->isVisible(), shown);
    }
    theme->showAllItem();
    for (const auto& [pos, shown] : cells) {
        SCOPED_TRACE(fmt::format("{} {}", pos.col, pos.row));
        EXPECT_TRUE(theme->retCell(pos)->isVisible());
        EXPECT_TRUE(theme->retCell(pos)->sprite->isVisible());
    }
}

using VazerIzovirePlay = tools::GameTest;

// The bonus fills the basin and opens it; the pick's board empties it to 9 percent, and a blank on level 3 ends the
// game at the server's amount.
TEST_F(VazerIzovirePlay, TheLevelPickEmptiesTheBasin) {
    game.enter(kThemeId);
    game.force("bonus");
    game.spin();
    game.waitFor("btn_start", 40);
    EXPECT_FALSE(game.sees("basin_percent"));
    game.wait(1.8);
    game.tap("btn_start");
    game.wait(2.5);
    EXPECT_EQ(game.text("basin_percent"), "9%");
    game.tap("item4");
    game.wait(5.6);
    EXPECT_EQ(game.text("gameLabel"), "15");
    game.tap("item1");
    game.wait(5.6);
    EXPECT_EQ(game.text("gameLabel"), "55");
    game.tap("item7");
    game.wait(1);
    EXPECT_TRUE(game.sees("item7/cactus"));
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

// A wild that won stands in as an animation while the lines are drawn; its cell comes round full on the next spins.
TEST_F(VazerIzovirePlay, CellsThatAWinHidKeepTheirSymbolsOnTheNextSpins) {
    game.enter(kThemeId);
    game.force(tools::json(R"({"board": ["w 1 1 w 1", "2 3 4 5 6", "7 8 9 10 2"]})"));
    game.spin();
    game.waitUntil([&] { return game.atRest(); });
    game.wait(6);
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

// On a phone the help's button stands right of the reels between the jackpot label above it and the cup's goal below.
TEST_F(VazerIzovirePlay, TheHelpButtonKeepsOffTheLabelAndTheCup) {
    game.enter(kThemeId);
    game.wait(2);
    const Ref<Node> help = game.find("helpTouch");
    ASSERT_TRUE(help);
    for (const char* other : {"sp_2", "root/goal"}) {
        SCOPED_TRACE(other);
        const Ref<Node> found = game.find(other);
        ASSERT_TRUE(found);
        EXPECT_FALSE(help->worldBox().intersects(found->worldBox()));
    }
}

}
}
