#include "CashRespinRig.h"

namespace casino {
namespace {

constexpr int kZezur = 40026;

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

// Twins on one respin: what each does that the other does not.
TEST_F(DedidurTest, TheTwinsDifferInTimingCountSaveAndSkip) {
    struct Twin {
        int machine;
        double firstRespinAt;
        Texts respins;
        bool saved, skips;
    };
    const Twin twins[] = {
        {kDedidur, 5.7, {"2:2345", "1:2345", "0:2345"}, true, true},
        {kZezur, 7, {"3:2345", "2:2345", "1:2345", "0:2345"}, false, false},
        {kRezerudAzod, 5.5, {"3:2345", "2:2345", "1:2345", "0:2345"}, false, false},
    };
    for (const Twin& twin : twins) {
        SCOPED_TRACE(twin.machine);
        game.enter(twin.machine);
        const Value start = board("9 10 11 / 12 / 13 / 14");
        const Coins staked = spinInto(start, Value::list({start, start, start, start, start}), 900);
        const double began = game.elapsed();
        game.waitUntil([] { return theme().spinLayer->spins[2]->running; }, 20);
        EXPECT_NEAR(game.elapsed() - began, twin.firstRespinAt, 0.2);
        EXPECT_EQ(static_cast<bool>(game.db(fmt::format("respin_game_data_{}", twin.machine))), twin.saved);
        EXPECT_EQ(watchRespins(), twin.respins);
        EXPECT_EQ(game.tryUntil([this] { return game.sees("btn_skip"); }, 3), twin.skips);
        EXPECT_EQ(takePages(), Texts{"total $900"});
        game.playOut();
        EXPECT_EQ(game.coins(), staked + 900);
        EXPECT_EQ(game.sent("collect_respin_win").size(), twin.saved ? 1 : 0);
        game.leave();
    }
}

}
}
