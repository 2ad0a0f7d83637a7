#include "CashRespinRig.h"

namespace casino {
namespace {

constexpr int kDedidur = 40069;

using DedidurTest = CashRespinRig;

TEST_F(DedidurTest, TheSkipButtonCutsTheFliesShortAndTheTotalStaysWhole) {
    game.enter(kDedidur);
    const Coins staked = spinInto(board("9 10 11 / 12 / 13 / 14"), Value::list(), 777);
    game.waitFor("btn_skip", 30);
    const Coins early = footerWin();
    game.tap("btn_skip");
    game.wait(1.5);
    EXPECT_FALSE(game.sees("btn_skip"));
    EXPECT_LT(early, 777);
    EXPECT_EQ(takePages(), Texts{"total $777"});
    EXPECT_EQ(footerWin(), 777);
    game.playOut();
    EXPECT_EQ(game.coins(), staked + 777);
    EXPECT_EQ(game.sent("collect_respin_win").size(), 1);
}

// The intro takes 4.2 s and the model 1.5 more before the first respin; the game is saved on the device.
TEST_F(DedidurTest, TheRespinIsSavedAndStartsAfterItsIntro) {
    game.enter(kDedidur);
    spinInto(board("9 10 11 / 12 / 13 / 14"), Value::list({board("9 10 11 / 12 / 13 / 14")}), 500);
    const double start = game.elapsed();
    game.waitUntil([] { return theme().spinLayer->spins[5]->running; }, 20);
    EXPECT_NEAR(game.elapsed() - start, 5.7, 0.6);
    EXPECT_TRUE(game.db("respin_game_data_40069")["bet"]);
    EXPECT_EQ(takePages(), Texts{"total $500"});
    game.playOut();
    EXPECT_EQ(game.sent("collect_respin_win").size(), 1);
}

}
}
