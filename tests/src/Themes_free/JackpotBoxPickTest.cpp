#include "Themes_free/features/JackpotBoxPick.h"

#include "engine/Layer.h"
#include "harness/GameTest.h"
#include "server/Account.h"
#include "src/Themes_free/PickPresses.h"

#include <gtest/gtest.h>

namespace casino {
namespace {

TEST(CollectBar, TheFillFollowsItsTableThenItsSlopes) {
    const struct {
        double percent;
        double height;
    } cases[] = {
        {0, 10},   {7, 36},   {7.5, 95 - 12.5 * 13 / 3}, {20, 96}, {20.5, 95 + 0.5 * 13 / 3}, {49, 95 + 29.0 * 13 / 3},
        {50, 225}, {100, 460}};
    for (const auto& [percent, height] : cases)
        EXPECT_NEAR(jackpotFillHeight(percent), height, 1e-9) << percent;
}

TEST(CollectBar, NoTargetMeansAnEmptyBar) {
    EXPECT_EQ((JackpotCollection{.max = 0, .now = 5}.percent()), 0);
    EXPECT_EQ((JackpotCollection{.max = 40, .now = 10}.percent()), 25);
}

using JackpotBoxPickPlay = tools::GameTest;

// A touch on the mug shows its tip and is not taken from what lies below, a button there too.
TEST_F(JackpotBoxPickPlay, ATouchOnTheMugShowsItsTipAndReachesTheButtonBelow) {
    game.enter(40010);
    game.wait(1);
    const Ref<Node> mug = game.find("pijiu1");
    const Vec2 point = mug->worldBox().center();
    int below = 0;
    const Ref<Node> button = mug->parent()->add<Layer>({.position = mug->parent()->toLocal(point), .z = -1});
    button->addTapListener(button->call([&] { ++below; }));
    ASSERT_TRUE(button->hitTest(point));
    game.tap(point);
    game.wait(0.5);
    EXPECT_GT(game.find("tips")->opacity(), 0);
    EXPECT_EQ(below, 1);
}

// The boxes take touches 2 s after the pick opens: a press before then leaves a box as it is, a press after shrinks it,
// and the pick pays the server's jackpot.
TEST_F(JackpotBoxPickPlay, TheBoxesTakeTouchesTwoSecondsAfterOpening) {
    game.enter(40010);
    game.wait(1);
    game.force("jackpot");
    game.spin();
    game.waitFor("node_2/close", 40);
    game.wait(1);
    expectABoxTakesTouchesOnlyAfter(game, "node_2/close", 1.2);
}

}
}
