/*
 * Schedules delayed and repeating calls and advances game time to see which of them run and in
 * what order. Callbacks append letters to one string, so a single comparison covers both. A call
 * lives as long as what it is bound to: a scene, a node, an owner or a static group.
 */
#include "Utils/Timers.h"

#include "UI/common/Scene.h"
#include "Utils/Stage.h"
#include "harness/GameTest.h"

namespace casino {
namespace {

class TimersTest : public tools::GameTest {
protected:
    void SetUp() override { game.startBare(); }

    static TimerCallFunc& timers() { return TimerCallFunc::getInstance(); }
    Callback<> note(char letter) {
        return owner.call([this, letter] { calls += letter; });
    }

    Object owner;
    std::string calls;
};

TEST_F(TimersTest, AKeyIsPendingOncePerGroupAndTheFirstCallStands) {
    // The result is ddca: both calls without a key run first, c is due at 0.5 in its own group,
    // and a at 1. The earlier b is refused because its key is pending.
    timers().addCallFunc("key", note('a'), 1);
    timers().addCallFunc("key", note('b'), 0.1);
    timers().addCallFunc("key", note('c'), 0.5, "static");
    timers().addCallFunc(note('d'), 0);
    timers().addCallFunc(note('d'), 0);
    EXPECT_EQ(calls, "");
    game.wait(2);
    EXPECT_EQ(calls, "ddca");
    EXPECT_EQ(timers().pendingCount(), 0);
}

TEST_F(TimersTest, ACallMayRenewItselfAndCancelOthersOfItsFrame) {
    const auto renew = [this] {
        timers().unscheduleFunc("other");
        // The key must be free before its callback runs, or this renewal would be refused as a
        // duplicate.
        timers().addCallFunc("key", note('b'), 1);
    };
    timers().addCallFunc("key", owner.call(renew), 1);
    timers().addCallFunc("other", note('x'), 1);
    game.wait(3);
    EXPECT_EQ(calls, "b");
}

TEST_F(TimersTest, ASceneTakesOnlyItsOwnCallsWithIt) {
    // Without a group the call belongs to the running scene, so it is lost when the scene is
    // replaced.
    timers().addCallFunc(note('x'), 1);
    quor::laterCall(1, *quor::scene(), note('y'));
    timers().addCallFunc(note('a'), 1, "static");
    timers().addCallFunc(note('b'), 1, owner);
    quor::laterCall(1, note('c'));
    create<Scene>()->run();
    game.wait(2);
    EXPECT_EQ(calls, "abc");
}

TEST_F(TimersTest, ALoopStartsAtOnceAndEndsWithBreakOrWithItsNode) {
    int free = 0;
    int bound = 0;
    const Ref<Node> node = quor::scene()->add<Node>();
    quor::loopCall(0.5, owner.call([&] { return ++free < 3 ? Loop::Continue : Loop::Break; }));
    quor::loopCall(0.5, *node, owner.call([&] { return ++bound, Loop::Continue; }));
    EXPECT_EQ(free, 1);
    game.wait(0.6);
    node->removeFromParent();
    game.wait(3);
    EXPECT_EQ(free, 3);
    // One run at once and one at 0.5, before the node is removed at 0.6.
    EXPECT_EQ(bound, 2);
}

}
}
