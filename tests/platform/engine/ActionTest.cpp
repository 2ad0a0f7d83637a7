/*
 * Runs actions on nodes frame by frame and checks where they leave the nodes, which notes they
 * make and in what order. A frame is a sixtieth of a second, so wait(0.5) is 30 frames and step(n)
 * is n of them. A note adds its text to notes when it is called, and takeNotes hands over what has
 * gathered and empties it, so a later check sees only what came since. Understated and Widen are
 * actions of the tests' own that go through the same runs as the engine's.
 */
#include "EngineFixture.h"
#include "engine/ActionBody.h"
#include "engine/Rest.h"

namespace platform {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class ActionTest : public EngineFixture {
protected:
    Ref<Node> node = scene->add<Node>();
};

// Time left over when one step ends goes into the next. The ticks fall at 5, 10, 15 and 20 ms and
// a frame lasts about 16.7 ms, so the first frame brings three and the second the last. The 50
// moves of 0.02 s end together in frame 60; were the rest of a frame lost at each, every move
// would need two frames.
TEST_F(ActionTest, SequenceCarriesLeftOverTime) {
    node->run(act::sequence(act::repeat(act::moveBy(0.02, {0, -10}), 50), note("done")));
    node->run(act::repeat(act::sequence(act::delay(0.005), note("tick")), 4));
    step();
    EXPECT_THAT(takeNotes(), SizeIs(3));
    step(58);
    EXPECT_THAT(takeNotes(), ElementsAre("tick"));
    step();
    EXPECT_THAT(notes, ElementsAre("done"));
    EXPECT_THAT(node->position(), IsAt(0, -500));
    EXPECT_EQ(node->actionCount(), 0);
}

// Half way through a slide that fades and a grow that follows it, the rest is where both leave the node; the node
// itself, its calls and its later frames go on as if nobody had looked.
TEST_F(ActionTest, ARestIsWhereTheActionsLeaveTheNodeAndLookingChangesNothing) {
    node->setOpacity(0);
    node->run(act::sequence(act::spawn(act::moveBy(1, {100, 0}), act::fadeIn(1)), note("moved"), act::scaleTo(0.5, 2),
                            act::hide()));
    // Ends at 0.4 s, before the look at 0.5 s, so its 90 degrees are already on the node and the
    // rest has to take them over.
    node->run(act::sequence(act::delay(0.2), act::rotateTo(0.2, 90)));
    wait(0.5);
    const std::optional<NodeRest> rest = restOf(*node);
    ASSERT_TRUE(rest);
    EXPECT_THAT(rest->position, IsAt(100, 0));
    EXPECT_EQ(rest->opacity, 255);
    EXPECT_DOUBLE_EQ(rest->scale.x, 2);
    EXPECT_DOUBLE_EQ(rest->rotation, 90);
    EXPECT_FALSE(rest->visible);
    EXPECT_FALSE(rest->removed);
    EXPECT_THAT(notes, IsEmpty());
    EXPECT_THAT(node->position(), IsAt(50, 0));
    EXPECT_TRUE(node->isVisible());
    wait(0.5);
    EXPECT_THAT(takeNotes(), ElementsAre("moved"));
    EXPECT_THAT(node->position(), IsAt(100, 0));

    const Ref<Node> still = scene->add<Node>();
    still->setPosition(7, 8);
    ASSERT_TRUE(restOf(*still));
    EXPECT_THAT(restOf(*still)->position, IsAt(7, 8));
}

TEST_F(ActionTest, ALoopHasNoRestAndANodeThatTakesItselfAwayRestsNowhere) {
    node->run(act::sequence(act::moveBy(0.5, {10, 0}), act::forever(act::fadeTo(0.5, 100), act::fadeTo(0.5, 255))));
    EXPECT_FALSE(restOf(*node));
    const Ref<Node> leaving = scene->add<Node>();
    leaving->run(act::sequence(act::moveBy(0.5, {10, 0}), act::removeSelf()));
    // After one frame the removal is still ahead: the rest foretells it while the node keeps its
    // parent.
    step();
    ASSERT_TRUE(restOf(*leaving));
    EXPECT_TRUE(restOf(*leaving)->removed);
    EXPECT_TRUE(leaving->parent());
}

TEST_F(ActionTest, ZeroDelayWaitsForTheNextFrameAndInstantLoopsGoRoundOnceAFrame) {
    // The outer call runs in the first frame and sets the inner one, which has to wait for the
    // second even though its delay is 0.
    node->after(0, [&] { node->after(0, note("second")); });
    step();
    EXPECT_THAT(notes, IsEmpty());
    step();
    EXPECT_THAT(takeNotes(), ElementsAre("second"));

    // Without the wait, a round that takes no time would repeat without end inside one frame.
    node->run(act::forever(act::delay(0), note("round")));
    step(3);
    EXPECT_THAT(notes, SizeIs(3));
}

TEST_F(ActionTest, LoopsOfSequencesGoRoundReversedAndEndWithTheirNode) {
    // Reversed, a round is back, 40 to the right, out, 40 to the left. At 0.5 s the node is at 40,
    // and at 1 s it is at 0 with the next round's back already noted.
    node->run(
        act::forever(act::sequence(act::moveBy(0.5, {40, 0}), note("out"), act::moveBy(0.5, {-40, 0}), note("back")))
            .reversed());
    wait(0.5);
    EXPECT_THAT(node->position(), IsAt(40, 0));
    wait(0.5);
    EXPECT_THAT(takeNotes(), ElementsAre("back", "out", "back"));
    EXPECT_THAT(node->position(), IsAt(0, 0));
    node->stopAllActions();

    // The node is gone after the first round's removal, so the delay ends the run and no second
    // round comes.
    scene->add<Node>()->run(act::forever(act::sequence(note("round"), act::removeSelf(), act::delay(0.1))));
    wait(1);
    EXPECT_THAT(takeNotes(), ElementsAre("round"));
    EXPECT_EQ(scene->childCount(), 1);

    // Ended by their own steps once a round is well under way.
    scene->add<Node>()->run(
        act::forever(act::delay(0.1), act::removeSelf(), note("after the removal"), act::delay(0.1), note("never")));
    Ref<Node> stopping = scene->add<Node>();
    // A stop from within ends the sequence at once, so its next note is not made, while after a
    // removal the calls go on up to the next delay.
    stopping->run(act::forever(act::delay(0.1), call([&] { stopping->stopAllActions(); }), note("after the stop")));
    wait(1);
    EXPECT_THAT(notes, ElementsAre("after the removal"));
    EXPECT_EQ(scene->childCount(), 2);
    EXPECT_EQ(stopping->actionCount(), 0);
}

TEST_F(ActionTest, RunsWhileHiddenButOnlyInTheScene) {
    const Owned<Node> outside = create<Node>();
    outside->setVisible(false);
    outside->run(act::moveTo(1, {60, 0}));
    // The second spent outside the scene does not count, so half a second inside brings the move
    // to 30 of 60.
    wait(1);
    scene->addChild(outside);
    wait(0.5);
    EXPECT_THAT(outside->position(), IsAt(30, 0));
}

TEST_F(ActionTest, StopsByHandleTagNodeAndSubtreeButLeavesTheUpdate) {
    const Ref<Node> child = node->add<Node>();
    child->setUpdate(note("replaced"));
    child->setUpdate(note("update"));
    const ActionHandle handle = node->after(0, note("handle"));
    node->after(0, note("tagged"), 5);
    // Stops its own sequence and the child's pending call, which was added later and so has not
    // run yet in this frame.
    node->run(act::sequence(note("kept"), call([&] { node->stopActionsInTree(); }), note("after the stop")));
    child->after(0, note("child"));
    EXPECT_TRUE(handle.isRunning());
    handle.stop();
    node->stopActionsByTag(5);
    step(2);

    EXPECT_THAT(notes, ElementsAre("update", "kept", "update"));
    EXPECT_FALSE(handle.isRunning());
}

TEST_F(ActionTest, CallsAfterARemovalStillRunUnlessTheyMustWait) {
    // Bound to the node, so it falls silent once removeSelf has retired it. The free note after it
    // still runs in the same frame, and the delay, however short, ends the run.
    const auto ownCall = node->call([&] { notes.push_back("dead owner"); });
    node->run(act::sequence(act::removeSelf(), ownCall, note("continuation"), act::delay(0.001), note("never")));
    wait(1);
    EXPECT_THAT(notes, ElementsAre("continuation"));
}

TEST_F(ActionTest, AFailingCallIsReportedAndTheSequenceGoesOn) {
    node->run(act::sequence(call([] { fail("boom"); }), note("next")));
    node->run(act::progressTo(1, 50));
    step(2);
    EXPECT_THAT(notes, ElementsAre("next"));
    EXPECT_THAT(takeProblems(), ElementsAre("boom", testing::HasSubstr("needs a Progress")));
}

TEST_F(ActionTest, PathsPassTheirMidpointsAndReverseBack) {
    struct Case {
        Action action;
        Vec2 middle;
    };
    // Middles at 0.5 s: easing in by 2 squares the time, so 0.25 of 100 is 25; the bezier's height
    // is 3/8 of 40 twice, which is 30; the eased sequence has used 0.25 s, half of its first move
    // of 40, which is 20.
    const Case cases[] = {
        {act::moveBy(1, {100, 0}).ease(ease::in(2)), {25, 0}},
        {act::jumpBy(1, {100, 0}, 30), {50, 30}},
        {act::bezierBy(1, {0, 40}, {100, 40}, {100, 0}), {50, 30}},
        {act::spawn(act::moveBy(1, {100, 0}), act::moveBy(0.5, {0, 20})), {50, 20}},
        {act::sequence(act::moveBy(0.5, {40, 0}), act::moveBy(0.5, {60, 0})).ease(ease::in(2)), {20, 0}},
    };
    for (const auto& [action, middle] : cases) {
        node->run(act::sequence(action, action.reversed()));
        wait(0.5);
        EXPECT_THAT(node->position(), IsAt(middle.x, middle.y));
        wait(0.5);
        EXPECT_NEAR(node->x(), 100, 1e-6);
        wait(0.5);
        // Reversing retraces the path rather than easing afresh: the first case is at 25 again,
        // not at 75, and the shorter move of the spawn waits, so that the node is still 20 high
        // here.
        EXPECT_THAT(node->position(), IsAt(middle.x, middle.y));
        wait(0.5);
        EXPECT_THAT(node->position(), IsAt(0, 0));
    }
}

// A frame usually goes on with one tween of a loop or sequence alone; it still adds to what other actions do to its
// node, waits while the node is out of the scene, and ends with a stop or removal made earlier in the same frame.
TEST_F(ActionTest, ATweenUnderWayAddsUpPausesAndEndsWithItsRun) {
    const Action swing = act::forever(act::moveBy(0.5, {40, 0}), act::moveBy(0.5, {-40, 0}));
    const Ref<Node> stopped = scene->add<Node>();
    const Ref<Node> removed = scene->add<Node>();
    // Started first, so it steps first in each frame.
    node->run(act::sequence(act::delay(0.25), call([&] {
                                stopped->stopAllActions();
                                stopped->run(act::moveBy(0.5, {0, -20}));
                                removed->removeFromParent();
                            })));
    node->run(swing);
    node->run(act::moveBy(1, {0, 30}));
    stopped->run(swing);
    removed->run(act::sequence(act::moveBy(1, {10, 0}), note("never")));

    wait(0.25);
    // In 15 frames the swing covers half of its first 40 and the rise a quarter of 30.
    EXPECT_THAT(node->position(), IsAt(20, 7.5));
    // The stop came before its step of the fifteenth frame.
    EXPECT_THAT(stopped->position(), IsAt(40.0 * 14 / 30, 0));
    EXPECT_FALSE(removed);
    const Owned<Node> held = node->detach();
    wait(0.5);
    EXPECT_THAT(held->position(), IsAt(20, 7.5));
    scene->addChild(held);
    // With the 0.25 s before, the node has now had 1 s in the scene: the swing is back at 0 and
    // goes on, and the rise is complete at 30.
    wait(0.75);
    EXPECT_THAT(node->position(), IsAt(0, 30));
    EXPECT_THAT(stopped->position(), IsAt(40.0 * 14 / 30, -20));
    EXPECT_EQ(stopped->actionCount(), 0);
    EXPECT_EQ(node->actionCount(), 1);
    EXPECT_THAT(notes, IsEmpty());
}

// The room of ended runs is taken again by later ones, those too long for it lie apart, and each moves as before.
TEST_F(ActionTest, RunsThatEndLeaveRoomForLaterOnes) {
    const Action longer = act::sequence(std::vector<Action>(12, act::moveBy(0.1, {1, 0})));
    for (int round = 0; round < 3; ++round) {
        node->run(longer);
        node->run(act::sequence(act::moveBy(0.1, {0, 1}), note("short")));
        // After 0.2 s this loop has done one round of 0.15 s and its next delay, so it adds
        // nothing to the height.
        node->run(act::forever(act::delay(0.05), act::moveBy(0.05, {0, -1}), act::moveBy(0.05, {0, 1})));
        wait(0.2);
        node->stopAllActions();
        step();
    }
    EXPECT_THAT(node->position(), IsAt(6, 3));
    EXPECT_THAT(notes, ElementsAre("short", "short", "short"));
    EXPECT_EQ(node->actionCount(), 0);
}

// Runs that end at both ends of the runner's list leave the runs between going on in their order, and a stop, an end or
// a run added in a step after that still reaches its own run.
TEST_F(ActionTest, RunsKeepTheirOwnPlaceWhenOnesAtBothEndsOfTheListEnd) {
    std::vector<Ref<Node>> nodes;
    for (int i = 0; i < 8; ++i)
        nodes.push_back(scene->add<Node>());
    ActionHandle fourth;
    // Nodes 0, 1 and 7 end at 0.1 s and node 5 at 0.2 s; the others rise by 3 every 0.1 s.
    for (int i = 0; i < 8; ++i) {
        const bool atAnEnd = i < 2 || i == 7;
        const ActionHandle handle =
            nodes[i]->run(atAnEnd  ? act::sequence(act::moveBy(0.1, {3, 0}), note("ended " + std::to_string(i)))
                          : i == 5 ? act::sequence(act::moveBy(0.2, {0, 6}), note("ended 5"))
                                   : act::moveBy(1, {0, 30}));
        if (i == 4) fourth = handle;
    }
    wait(0.1);
    fourth.stop();
    // Joins the list last, so at 0.2 s node 6 has already stepped to 6 when it is stopped; node 7
    // then rises by 3 from where its first run left it.
    nodes[2]->run(act::sequence(act::delay(0.1), call([&] {
                                    nodes[6]->stopAllActions();
                                    nodes[7]->run(act::moveBy(0.1, {0, 3}));
                                })));
    wait(0.2);

    EXPECT_THAT(notes, ElementsAre("ended 0", "ended 1", "ended 7", "ended 5"));
    const std::vector<Vec2> where = {{3, 0}, {3, 0}, {0, 9}, {0, 9}, {0, 3}, {0, 6}, {0, 6}, {3, 3}};
    for (int i = 0; i < 8; ++i)
        EXPECT_THAT(nodes[i]->position(), IsAt(where[i].x, where[i].y)) << "node " << i;
    EXPECT_EQ(nodes[2]->actionCount() + nodes[3]->actionCount(), 2);
    EXPECT_EQ(nodes[6]->actionCount() + nodes[7]->actionCount(), 0);
}

/// Claims room for itself alone, so that what it holds finds the run's block full and lies on the heap.
class Understated final : public ActionBody {
public:
    explicit Understated(Action inner) : inner_(std::move(inner)) {}

    ActionBody* clone() const override { return place<Understated>(*this); }
    std::size_t footprint() const override { return roomInBlockFor(sizeof(Understated)); }
    double duration() const override { return inner_.duration(); }
    void start(Node& node) override { inner_.body()->start(node); }
    std::optional<double> advance(ActionRun& run, double dt) override { return inner_.body()->advance(run, dt); }

private:
    Action inner_;
};

// A run keeps copies of its actions in one block; what does not fit there lives and goes as before.
TEST_F(ActionTest, RunsAlikeWhereverTheCopiesOfTheirActionsLie) {
    const Action move = act::sequence(act::moveBy(0.5, {40, 0}), note("moved"));
    const Ref<Node> other = scene->add<Node>();
    node->run(Action(new Understated(move)));
    // The ticks fall at 0.2 and 0.4 s, ahead of both moves, which end at 0.5 s.
    other->run(act::spawn(move, act::forever(act::delay(0.2), note("tick"))));
    wait(0.5);
    EXPECT_THAT(takeNotes(), ElementsAre("tick", "tick", "moved", "moved"));
    EXPECT_THAT(node->position(), IsAt(40, 0));
    EXPECT_THAT(other->position(), IsAt(40, 0));
    EXPECT_EQ(node->actionCount(), 0);
    other->stopAllActions();
    step();
    EXPECT_EQ(move.duration(), 0.5);
}

/// A kind of tween made as a caller would, from `Tween` alone, without `Cloneable`.
class Widen final : public Tween {
public:
    explicit Widen(double seconds) : Tween(seconds) {}

    ActionBody* clone() const override { return place<Widen>(*this); }
    std::size_t footprint() const override { return roomInBlockFor(sizeof(Widen)); }

private:
    // t is the progress after easing, so with ease in by 2 the half way point gives a width of 25
    // instead of 50.
    void apply(Node& node, double t) override { node.setSize({100 * t, 1}); }
};

// The engine's own tweens step by a direct call to their blend; one of a caller's own still blends, eases and ends.
TEST_F(ActionTest, ACallersOwnTweenBlendsEasesAndEnds) {
    const Ref<Node> eased = scene->add<Node>();
    node->run(act::sequence(Action(new Widen(1)), note("plain")));
    eased->run(act::sequence(Action(new Widen(1)).ease(ease::in(2)), note("eased")));
    wait(0.5);
    EXPECT_NEAR(node->width(), 50, 1e-6);
    EXPECT_NEAR(eased->width(), 25, 1e-6);
    wait(0.5);
    EXPECT_THAT(takeNotes(), ElementsAre("plain", "eased"));
    EXPECT_EQ(node->width(), 100);
    EXPECT_EQ(eased->width(), 100);
}

TEST_F(ActionTest, RotateToTakesTheShorterWayUnlessItSpins) {
    struct Case {
        double from, to, middle;
    };
    // The end is kept as given and the start is taken a whole turn off where that is shorter: 350
    // to 10 runs from -10 through 0, and 0 to 270 from 360 through 315. A target of 1440 is four
    // full turns, all of which are made, with 720 half way.
    for (const auto [from, to, middle] : {Case{350, 10, 0}, {0, 270, 315}, {0, 1440, 720}}) {
        node->setRotation(from);
        node->run(act::rotateTo(1, to));
        wait(0.5);
        EXPECT_NEAR(node->rotation(), middle, 1e-6);
        wait(0.5);
        EXPECT_EQ(node->rotation(), to);
    }
}

TEST_F(ActionTest, LooksChangeFromWhereTheyStand) {
    node->setScale(2);
    node->setOpacity(100);
    // Half way, x has gone from 2 towards 4 and is 3, y from 2 towards -2 and is 0, opacity from
    // 100 is 50, and red from 255 towards 55 is 155. The blink hides the node at first and must
    // leave it shown.
    node->run(act::spawn(act::scaleBy(1, 2, -1), act::fadeOut(1), act::tintTo(1, {55, 255, 255}), act::blink(1, 2)));
    step();
    EXPECT_FALSE(node->isVisible());
    step(29);
    EXPECT_NEAR(node->scaleX(), 3, 1e-6);
    EXPECT_NEAR(node->scaleY(), 0, 1e-6);
    EXPECT_EQ(node->opacity(), 50);
    EXPECT_EQ(node->color().r, 155);
    wait(0.5);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, FrameAnimationShowsEachPictureInTurn) {
    writePicture("1.png", Image(2, 2));
    writePicture("2.png", Image(4, 4));
    const Ref<Sprite> sprite = scene->add<Sprite>();
    sprite->run(act::forever(act::animate({"1.png", "2.png"}, 0.5)));
    // Looks at 0.25, 0.5, 0.75 and 1 s: a picture gives way exactly at the end of its 0.5 s, and
    // the loop then starts over.
    for (const char* expected : {"1.png", "2.png", "2.png", "1.png"}) {
        wait(0.25);
        EXPECT_EQ(sprite->picture().name(), expected);
    }
}

TEST(EasingTest, CurvesHaveTheirKnownMidpoints) {
    // out(2) takes the square root of the time, while powerOut(2) mirrors the square: 1 less 0.5
    // squared is 0.75. Values above 1 are curves that overshoot before they settle.
    const std::pair<Easing, double> cases[] = {
        {ease::out(2), 0.7071}, {ease::powerOut(2), 0.75}, {ease::sineOut, 0.7071},      {ease::backOut, 1.0877},
        {ease::backInOut, 0.5}, {ease::bounceOut, 0.7656}, {ease::elasticOut(), 1.0156}, {ease::exponentialIn, 0.0313},
    };
    for (const auto& [easing, middle] : cases)
        EXPECT_NEAR(easing(0.5), middle, 1e-4);
}

TEST_F(ActionTest, TimersOutliveScenesAndEndWithTheirOwner) {
    Scheduler& scheduler = engine().scheduler();
    const TimerId repeating = scheduler.every(0.4, note("every"));
    // Its owner goes with the old scene before 0.5 s, so it notes nothing, while the timers bound
    // to no node carry on across the change.
    scheduler.after(0.5, node->call([&] { notes.push_back("dead owner"); }));
    scheduler.after(1, call([&] {
                        scheduler.cancel(repeating);
                        scheduler.after(0, note("next frame"));
                    }));
    engine().runScene(create<SceneNode>());
    wait(1);
    EXPECT_THAT(takeNotes(), ElementsAre("every", "every"));
    wait(1);
    EXPECT_THAT(notes, ElementsAre("next frame"));
    EXPECT_FALSE(scheduler.isPending(repeating));
}

}
}
