/*
 * Checks how one machine completes stacks that roll in, dresses its wilds and plays wild changes
 * and whole-bar wins. The fixture opens the machine; each test then feeds it a queue in
 * ctl->caches or a board through take, and reads back what the theme shows. Boards are text, with
 * slashes between reels and rows listed from the top.
 */
#include "src/Themes_free/PlainMachineRig.h"

namespace casino {
namespace {

using testing::ElementsAre;

class RushMustang : public PlainMachineRig {
protected:
    RushMustang() { open(machines::Mustang); }
};

// The second string is the result that lands, the third all that enters. In the first case three
// 0s land, so a fourth 0 enters ahead of them in place of the nearer queued w.
TEST_F(RushMustang, StacksAreCompletedButNeverDoubled) {
    // "." is any plain symbol.
    for (const auto& [queue, result, entered] : {std::tuple("w w", "0 0 0 5", "w 0 0 0 0 5"),
                                                 {"0 0 0 0 w", "4 5 6 0", "0 0 0 0 4 5 6 0 0 0"},
                                                 {"w w", "4 s 6 7", "w . 4 s 6 7"},
                                                 {"w w", "4 5 6 w", "w . 4 5 6 w ."}}) {
        SCOPED_TRACE(result);
        ctl->caches[2] = reelOf(queue);
        expectEntered(land(2, reelOf(result)), entered);
    }
    ctl->caches[2] = {5};
    theme->cleanStatus(false);
    EXPECT_FALSE(theme->checkColEnterStop(reelOf("0 0 0 0"), 2));
    EXPECT_TRUE(ctl->caches[2].empty());
}

TEST_F(RushMustang, MultiplierWildsRollOnTheLastReelInFreeSpins) {
    EXPECT_THAT(dressed("w", {.col = 5, .free = true}).key.text(), testing::AnyOf("w2", "w3", "w5", "w10"));
    EXPECT_TRUE(dressed("w", {.col = 1, .free = true}).key.isNumber());
    EXPECT_EQ(reelsWhere([this](int reel) { return dressed("w5", {.col = reel}).key == "w5"; }), "5");

    ctl->freewin = 0;
    take("7 / 7 / 7 / 7 / w10");
    theme->drawAnimate({{.line = 3, .count = 5}});
    game.wait(7);
    EXPECT_TRUE(game.showsPicture("wild10/"));
}

TEST_F(RushMustang, ChangesComeInTurnAndMayCompleteABar) {
    // The pairs count from zero: [1, 1] is the s in row 2 of reel 2 and [1, 3] the 6 in row 4. [9,
    // 9] lies off the board and must do no harm.
    take("5 / 0 s 0 6", R"({"win_lines": [], "symbol_update_to_wild": [[1, 1], [1, 3], [9, 9]]})");
    theme->after(5.2, [this] {
        // Midway the screen shows only the first change, while retColumn already gives the final
        // column.
        EXPECT_EQ(shown(2, 1, 4), reelOf("0 0 0 6"));
        EXPECT_EQ(theme->retColumn(2), reelOf("0 0 0 0"));
    });
    EXPECT_NEAR(runStep("theme_deal_delay"), 9.217 + 2.833, 0.06);
    EXPECT_TRUE(ctl->specials.s.empty());
    EXPECT_EQ(shown(2, 1, 4), reelOf("0_b 0_b 0_b 0_b"));
    EXPECT_EQ(theme->retCell({2, 4})->anthor, 0.775);
    EXPECT_EQ(dressed(0, {.col = 2}).anthor, 0.5);
}

TEST_F(RushMustang, ABarWinsAsAWholeAndAStackOfThreeDoesNot) {
    take("0 0 0 5");
    EXPECT_LT(runStep("theme_deal_delay"), 0.06);
    EXPECT_TRUE(theme->checkIsPlayNotify({1, 1}) && theme->getItemAnimate(0, {1, 1}, {}).action);

    take("0 0 0 0");
    runStep("theme_deal_delay");
    theme->clearAnimate();
    // With four 0s no single cell animates; one effect picture covers the bar.
    EXPECT_FALSE(theme->checkIsPlayNotify({1, 1}) || theme->getItemAnimate(0, {1, 1}, {}).action);
    EXPECT_THAT(effectPictures(), ElementsAre("i_0_b/1.png"));
    EXPECT_EQ(theme->nextSpinInterval, 2.7);
}

}
}
