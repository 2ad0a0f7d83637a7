/*
 * Checks movements by looking at nodes in the midst of an animation and after its end. Several
 * functions return their duration, and the tests wait just short of it and then just past it. The
 * fixture puts one node at (10, 20) on a newly run scene, and that place is the home to which a
 * shake must return. Paths, loading bars and flashes are checked by their steps and final values.
 */
#include "Utils/Motion.h"
#include "UI/Screen.h"
#include "harness/GameTest.h"

namespace casino {
namespace {

class MotionTest : public tools::GameTest {
protected:
    void SetUp() override {
        game.startBare({"res/newcoins"});
        create<Scene>()->run();
        game.step();
        node = quor::scene()->add<Node>({.position = {10, 20}});
    }

    Ref<Node> node;
};

TEST_F(MotionTest, APopUpOvershootsSettlesAndLeavesAfterItsCallback) {
    EXPECT_EQ(quor::popWin(node, {.scale = 0.5}), 0.4);
    // The pop-up begins at half its target scale, rises to about 0.55, a tenth above it, and
    // settles at 0.5.
    EXPECT_EQ(node->scale(), 0.25);
    EXPECT_EQ(node->opacity(), 0);
    game.wait(0.32);
    EXPECT_NEAR(node->scale(), 0.55, 0.02);
    game.wait(0.2);
    EXPECT_DOUBLE_EQ(node->scale(), 0.5);
    EXPECT_EQ(node->opacity(), 255);

    bool done = false;
    quor::popExitWin(node, {.remove = true, .onDone = quor::scene()->call([&] { done = true; })});
    game.wait(0.45);
    // The callback runs while the node still exists; the node goes only afterwards, and its handle
    // then reads as false.
    EXPECT_TRUE(done && node);
    game.wait(0.1);
    EXPECT_FALSE(node);
}

TEST_F(MotionTest, TheShieldBlocksWhatLiesBeneathUntilThePopOut) {
    int taps = 0;
    quor::scene()->add<Layer>({.z = -5})->addTapListener(node->call([&] { ++taps; }));
    quor::popWin_2(node);
    game.tap(Vec2{300, 300});
    EXPECT_EQ(taps, 0);
    quor::popExitWin_2(node);
    // There is no wait after the exit begins: the shield is lifted at the start of the animation,
    // not at its end.
    game.tap(Vec2{300, 300});
    EXPECT_EQ(taps, 1);
}

TEST_F(MotionTest, EveryCoinHasLandedWhenTheReturnedTimeIsOver) {
    const auto icon = quor::scene()->add<Node>();
    const struct {
        // One pointer type serves both functions, so their signatures have to stay the same.
        decltype(&ANIMATE::bezier) fly;
        const char* image;
    } kinds[] = {{ANIMATE::bezier, ""}, {ANIMATE::bezierForNewCoins, "newcoins/%d.png"}};
    for (const auto& [fly, image] : kinds) {
        const double duration = fly(node, {400, 100}, {60, 420}, {.pulse = icon, .image = image, .interval = 0.12});
        // With 30 coins, each start follows the last by between 0.036 and 0.12 s, and the last
        // flight takes 0.8 s: the whole lies between 1.88 and 4.4 s. Without coins the 0.8 s
        // remain.
        EXPECT_GT(duration, 30 * 0.036 + 0.8);
        EXPECT_LT(duration, 30 * 0.12 + 0.8);
        game.wait(duration - 0.1);
        EXPECT_GT(node->childCount(), 0);
        game.wait(0.15);
        EXPECT_EQ(node->childCount(), 0);
        EXPECT_DOUBLE_EQ(icon->scale(), 1);
        EXPECT_EQ(fly(node, {}, {}, {.count = 0}), 0.8);
    }
}

TEST_F(MotionTest, ACoinPathBendsTheSameWayInEveryDirection) {
    for (const Vec2 way : {Vec2{300, 0}, Vec2{-300, 0}, Vec2{0, 300}, Vec2{0, -300}}) {
        ANIMATE::bezierAction(node, {}, way);
        game.wait(0.2);
        // The cross product of the way and the position is negative to the right of the way: for
        // (300, 0) it is 300 * y, so the node must be below the line. The dot product after it
        // shows that the node moves forward.
        EXPECT_LT(way.x * node->y() - way.y * node->x(), 0) << "it leaves to the right of its way";
        EXPECT_GT(way.x * node->x() + way.y * node->y(), 0);
        game.wait(1);
        EXPECT_EQ(node->position(), way);
    }
}

TEST_F(MotionTest, APathOfNoLengthStillTakesItsTime) {
    // Equal points give a length of zero, which must neither be divided by nor shorten the time.
    EXPECT_NEAR(act::sequence(quor::getMoveActions({{5, 5}, {5, 5}}, 1)).duration(), 1, 1e-9);
    const auto steps = quor::getMoveActions({{0, 0}, {100, 0}}, 1, {.hold = 2});
    // Stops the test on a wrong count, since the steps are read by index next.
    ASSERT_EQ(steps.size(), 7U);
    EXPECT_NEAR(steps[2].duration(), 0.2, 1e-9);
    EXPECT_NEAR(steps[3].duration(), 0.6, 1e-9);
    EXPECT_EQ(getAngle({1, 1}, {1, 1}), 0);
}

TEST_F(MotionTest, AShakeEndsWhereItBeganEvenWhenRestartedInMidStep) {
    quor::shakeScene({.target = node});
    game.wait(0.3);
    EXPECT_NE(node->position(), Vec2(10, 20));
    quor::stopShakeScene(node);
    // Starts after a stop in mid-swing. If it took the displaced position as its home, the node
    // would end beside (10, 20).
    quor::shakeScene({.duration = 0.5, .target = node});
    game.wait(1);
    EXPECT_EQ(node->position(), Vec2(10, 20));
    EXPECT_EQ(node->actionCount(), 0);
}

TEST_F(MotionTest, ALoadingBarRunsUpInStepsAndJumpsDown) {
    const auto bar = node->add<LoadingBar>("coin.png", 0);
    int done = 0;
    const Callback<> onDone = node->call([&] { ++done; });
    quor::loadingBarTo(bar, 130, 2, onDone);
    // 130 is held to 100, and the way there is split into 48 steps over 2 s. The first is taken
    // inside the call.
    EXPECT_NEAR(bar->percent(), 100.0 / 48, 1e-9);
    game.wait(1.9);
    EXPECT_EQ(done, 0);
    game.wait(0.1);
    EXPECT_EQ(bar->percent(), 100);

    quor::loadingBarTo(bar, 99, 2, onDone);
    quor::loadingBarTo(bar, 100, 2, onDone);
    game.wait(1);
    // Halfway through the 2 s of the last call the bar still shows 99, and neither of the two
    // calls has reported.
    EXPECT_EQ(bar->percent(), 99);
    EXPECT_EQ(done, 1);
}

TEST_F(MotionTest, EffectsWithoutTheirArtAddNothing) {
    EXPECT_FALSE(quor::addBtnFlash(node, "absent.png", "coin.png").clip);
    EXPECT_THROW(quor::addBatchParticle(node, "absent"), Error);
    // The failed call must leave no half-built child behind, even when it throws.
    EXPECT_EQ(node->childCount(), 0);

    const Flash flash = quor::addFlash(node, "coin.png", "coin.png", 1.5);
    ASSERT_EQ(flash.sweeps.size(), 2);
    // Sweeps count from 1. A strength of 1.5 makes one full sweep and one at half opacity: 0.5 *
    // 255, cut to 127.
    EXPECT_EQ(flash.sweeps[2]->opacity(), 127);
}

}
}
