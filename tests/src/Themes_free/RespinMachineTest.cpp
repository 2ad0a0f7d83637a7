#include "src/Themes_free/PlainMachineRig.h"

#include "Model/Theme/ReelCell.h"

namespace casino {
namespace {

using namespace machines;

class RespinMachine : public PlainMachineRig {
protected:
    RespinMachine() { open(Mermaids); }
};

TEST_F(RespinMachine, StacksAreCompletedAtTheWindowsEdgesButNeverDoubled) {
    // From a queue of wilds, of which one rolls in first; "." is any plain symbol.
    for (const auto& [result, entered] :
         {std::pair{"0 0 5", "w 0 0 0 5"}, {"7 0 0", "w 7 0 0 0"}, {"5 6 0", "w 5 6 0 0 0"}, {"4 5 6", "w 4 5 6"}}) {
        SCOPED_TRACE(result);
        ctl->caches[2] = reelOf("w w");
        expectEntered(land(2, reelOf(result)), entered);
    }
    // A stack half way into the reel rolls in whole before the result.
    ctl->caches[2] = reelOf("0 0 5");
    theme->cleanStatus(false);
    EXPECT_FALSE(theme->checkColEnterStop(reelOf("4 5 6"), 2));
}

TEST_F(RespinMachine, AFirstReelOfTheStackedSymbolTurnsIntoOneBar) {
    take("0 0 0 / 4 / 5");
    theme->onReelStop(1);
    EXPECT_TRUE(ctl->rets.has("theme_deal_delay"));
    EXPECT_NEAR(runStep("theme_deal_delay"), 1.7, 0.05);
    EXPECT_EQ(theme->retCell({1, 1})->anthor, 1.0 / 6);
    EXPECT_EQ(theme->retCell({1, 3})->anthor, 5.0 / 6);
    EXPECT_EQ(theme->retCell({1, 2})->zOrder(), 30);

    take("0 0 5 / 4 / 5");
    theme->onReelStop(1);
    EXPECT_FALSE(ctl->rets.has("theme_deal_delay"));
    EXPECT_EQ(theme->retCell({1, 1})->anthor, 0.5);
}

TEST_F(RespinMachine, AnEmptyRespinListEndsAtOnce) {
    take("7 / 0 0 0 / w 4 5", R"({"win_lines": [], "spin_respin_list": []})");
    for (int reel : range(1, 5))
        theme->onReelStop(reel);
    EXPECT_TRUE(theme->animateNode().findChild("heldLayer"));
    EXPECT_LT(runStep("spin_respin_list"), 0.05);
    EXPECT_FALSE(theme->animateNode().findChild("heldLayer"));
    EXPECT_FALSE(ctl->rets.has("spin_respin_list"));
}

// Reel 2 lands full of held symbols and never spins again; the others spin one at a time, respin after respin, and
// the last respin's board is the one that pays.
TEST_F(RespinMachine, TheRespinsPlayTheServersBoardsAndLeaveAFullyHeldReelAlone) {
    take("7 / 0 0 0 / w 4 5 / 3 3 3 / 4 4 4",
         R"({"win_lines": [], "spin_respin_list": [
             [[7, 7, 7], [5, 5, 5], ["w", 0, 6], [3, 3, 3], [4, 4, 4]],
             [[7, 7, 7], [5, 5, 5], ["w", 0, 0], [0, 3, 3], [4, 4, 4]]]})");
    for (int reel : range(1, 5))
        theme->onReelStop(reel);
    // Two respins of reels 3 to 5, each reel spinning for 1.5 s.
    EXPECT_GT(runStep("spin_respin_list"), 2 * 3 * 1.5);
    EXPECT_FALSE(ctl->rets.has("spin_respin_list"));
    EXPECT_FALSE(theme->animateNode().findChild("heldLayer"));
    EXPECT_EQ(theme->retColumn(3), reelOf("w 0 0"));
    EXPECT_EQ(theme->retColumn(4), reelOf("0 3 3"));
    for (int row : range(1, 3))
        EXPECT_EQ(theme->retCell({2, row})->key, 0) << row;
}

}
}
