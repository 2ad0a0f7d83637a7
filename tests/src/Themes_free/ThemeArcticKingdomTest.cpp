/*
 * Checks the search for a big symbol on boards written as text, then plays the machine itself for
 * its frame and for the pick that comes before free spins. The pick tests force a result, wait
 * until the boxes can be tapped, and compare what the scene shows with the record received or with
 * the account. Restarting the game in the middle shows which part of a round is kept.
 */
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/ArcticKingdom/BigSymbol.h"
#include "UI/Slot/PlayScene.h"
#include "engine/Node.h"
#include "harness/GameTest.h"
#include "src/Themes_free/SymbolBoard.h"

#include <gtest/gtest.h>

namespace casino {
namespace {

using arctic_kingdom::checkBigAnimate;

// The answer holds the first reel of the run, its length in reels and its symbol. Wilds take the
// symbol they stand beside: wilds on reel 1 and sevens on reels 2 and 3 give first 1, size 3, key
// 7. The key is "w" when the run has nothing but wilds, and a reel that mixes 3 and "w" still
// counts as a reel of 3s.
TEST(ArcticKingdomBigSymbol, WildsMergeIntoTheRunThroughTheMiddleReel) {
    struct Case {
        const char* board;
        int first, size;
        Symbol key;
    };
    // Reels from the bottom up, "/" between them.
    for (const auto& [board, first, size, key] : {
             Case{"w w w / 7 7 7 / 7 7 7 / 1 2 3 / 4 5 6", 1, 3, 7},
             Case{"w w w / w w w / w w w / 2 2 2 / 2 2 2", 1, 5, 2},
             Case{"w w w / w w w / w w w / w w w / w w w", 1, 5, "w"},
             Case{"1 2 3 / w w w / w w w / w w w / 4 5 6", 2, 3, "w"},
             Case{"1 2 3 / 4 5 6 / 3 3 w / 3 w 3 / 3 3 3", 3, 3, 3},
         }) {
        SCOPED_TRACE(board);
        const auto big = checkBigAnimate(symbolBoard(board));
        ASSERT_TRUE(big.has_value());
        EXPECT_EQ(big->bigPos, first);
        EXPECT_EQ(big->bigSize, size);
        EXPECT_EQ(big->bigKey, key);
    }
}

TEST(ArcticKingdomBigSymbol, NoRunOfThreeThroughTheMiddleGivesNone) {
    // The first board has a mixed middle reel between two pairs; in the second the run reaches the
    // middle but covers two reels, one short.
    for (const char* board : {"1 1 1 / 1 1 1 / 2 3 4 / 5 5 5 / 5 5 5", "1 2 3 / 4 4 4 / 4 4 4 / 5 6 7 / 8 8 8"}) {
        SCOPED_TRACE(board);
        EXPECT_FALSE(checkBigAnimate(symbolBoard(board)).has_value());
    }
}

class ArcticKingdomPick : public tools::GameTest {};

// The frame's layout is narrowed about its left edge; on a phone its hole, inside the slim rim of 8, still opens round
// all five reels and their three rows, which its rim once cut.
using ArcticKingdomFrame = tools::GameTest;

TEST_F(ArcticKingdomFrame, ItOpensRoundAllTheReels) {
    game.enter(40012);
    const Theme& theme = *Scene::current().as<PlayScene>()->ctl->theme;
    const platform::Ref<platform::Node> rim = theme.findDescendant<platform::Node>("rim");
    ASSERT_TRUE(rim);
    const platform::Rect frame = rim->worldBox();
    const platform::Vec2 low = theme.spinLayer->toWorld({}),
                         high = theme.spinLayer->toWorld({theme.getWidth(), theme.getHeight()});
    constexpr double kRim = 8;
    // The world length of one theme unit, so that the rim of 8 is compared at the scale the theme
    // is drawn in.
    const double unit = theme.toWorld({1, 0}).x - theme.toWorld({}).x;
    EXPECT_LE(frame.x + kRim * unit, low.x);
    EXPECT_GE(frame.right() - kRim * unit, high.x);
    EXPECT_LE(frame.y + kRim * unit, low.y);
    EXPECT_GE(frame.top() - kRim * unit, high.y);
}

TEST_F(ArcticKingdomPick, TheChosenItemComesToTheTappedBoxAndTheOthersTurnGrey) {
    game.enter(40012);
    game.force("free_spins");
    game.spin();
    game.waitFor("s5/zhao", 30);
    game.wait(0.6);
    const platform::Value pick = game.received("batch_spin")["list"][1]["free_spins_game"];
    // Items count from 0 and boxes from 1: a chosen item of 2 belongs to box "s3".
    const int chosen = pick["items"][1].asInt();
    // Read before the tap, because the boxes move afterwards and the chosen one must end up here.
    const platform::Vec2 tapped = game.find("s5")->position();
    game.tap("s5/zhao");
    game.tap("s1/zhao");
    game.wait(3.5);
    for (int item = 0; item < 5; ++item) {
        SCOPED_TRACE(item);
        const platform::Ref<platform::Node> box = game.find(fmt::format("s{}", item + 1));
        ASSERT_TRUE(box);
        EXPECT_EQ(box->child("di")->isGrey(), item != chosen);
    }
    EXPECT_EQ(game.find(fmt::format("s{}", chosen + 1))->position(), tapped) << "a second tap moved nothing";
    game.playOut();
}

TEST_F(ArcticKingdomPick, AKillInThePickOffersItAgainAndPaysItsRoundOnce) {
    game.enter(40012);
    game.force("free_spins");
    game.spin();
    game.waitFor("s2/zhao", 30);
    // This restart comes before a box is tapped, so the pick must be offered again. The one at the
    // end comes after the round was played, and then it must not.
    game.restart();
    game.open(40012);
    game.waitFor("s2/zhao", 30);
    game.wait(0.6);
    game.tap("s2/zhao");
    // The summary counts the whole round, though its start came before the kill.
    game.waitFor("Panel_2/button", 600);
    EXPECT_GE(std::stoi(game.text("tipSpinNum")), 8);
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
    game.restart();
    game.enter(40012);
    EXPECT_FALSE(game.sees("s2/zhao")) << "a pick played once is not offered again";
}

}
}
