#include "harness/GameTest.h"
#include "server/Account.h"

namespace casino {
namespace {

constexpr int kZoziVeru = 40010;

using ZoziVeruPlay = tools::GameTest;

// Three picks are saved; after a kill the game opens on them and finishes with the server's amount.
TEST_F(ZoziVeruPlay, TheStepPickPlaysOnAfterAKill) {
    game.enter(kZoziVeru);
    game.force("bonus");
    game.spin();
    game.waitFor("Panel_1/btn");
    game.wait(3.1);
    game.tap("Panel_1/btn");
    game.wait(3);
    for (const char* box : {"node_1/close", "node_9/close", "node_17/close"})
        game.tap(box);
    game.wait(0.5);

    game.restart();
    game.toLobby();
    game.open(kZoziVeru);
    game.waitFor("saved/play");
    game.tap("saved/play");
    game.waitFor("Panel_2/mul_num");
    game.wait(2.5);
    // The first saved pick was 20 coins and the second a multiplier step.
    EXPECT_EQ(game.text("Panel_2/mul_num"), "X2");
    EXPECT_EQ(game.text("Panel_2/win_cions"), "50");
    EXPECT_FALSE(game.sees("node_1/close"));

    game.playOut();
    EXPECT_FALSE(game.sees("win_cions"));
    EXPECT_EQ(game.coins(), game.account().coins());
}

}
}
