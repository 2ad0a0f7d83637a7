/*
 * Checks the tree of nodes: the order of drawing, lookups, coordinates, and what becomes of
 * handlers, delays and actions as nodes and scenes come and go. Nodes made by `noting` write
 * "+name" on entering the scene and "-name" on leaving it, so `notes` holds the order of the
 * hooks. Delays and changes of scene take effect only as frames are stepped, while adding and
 * removing nodes run the hooks at once.
 */
#include "EngineFixture.h"

namespace platform {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

class NodeTest : public EngineFixture {
protected:
    Texts drawingOrder() {
        Texts paths;
        // Nodes with an empty path are skipped, so only named ones need listing in the expected
        // order.
        for (const VisibleNode& visible : engine().visibleNodes())
            if (!visible.path.empty()) paths.push_back(visible.path);
        return paths;
    }
    template <class T = Node>
    Owned<T> noting(const std::string& name) {
        Owned<T> node = create<T>();
        node->addEnterHandler(note("+" + name));
        node->addExitHandler(note("-" + name));
        return node;
    }
};

TEST_F(NodeTest, DrawsByZThenArrivalWithNegativeBehindTheParent) {
    const Ref<Node> parent = scene->add<Node>({.name = "p"});
    const Ref<Node> first = parent->add<Node>({.name = "a"});
    parent->add<Node>({.z = 1, .name = "b"});
    parent->add<Node>({.z = -1, .name = "c"});
    parent->add<Node>({.name = "d"});
    parent->add<Node>({.name = "hidden"})->setVisible(false);
    // "c" has a negative z and comes before its parent; "a" and "d" share z 0 and keep their order
    // of arrival; "b" has z 1.
    EXPECT_THAT(drawingOrder(), ElementsAre("p/c", "p", "p/a", "p/d", "p/b"));

    // A changed z counts as a new arrival: "a" now shares z 1 with "b" and is drawn after it,
    // though it was added first.
    first->setZOrder(1);
    EXPECT_THAT(drawingOrder(), ElementsAre("p/c", "p", "p/d", "p/b", "p/a"));
}

TEST_F(NodeTest, LooksUpByPathDepthTagAndKind) {
    const Ref<Node> root = scene->add<Node>({.name = "root"});
    root->setSourceFile("shop.csb");
    root->add<Node>({.name = "box"})->add<Node>({.name = "coin"});
    const Ref<Sprite> coin = root->add<Sprite>({.name = "coin"});
    coin->setTag(7);

    EXPECT_EQ(scene->child<Sprite>("root/coin"), coin);
    EXPECT_EQ(scene->descendant<Sprite>("coin"), coin) << "the nearest wins";
    EXPECT_EQ(root->childByTag<Sprite>(7), coin);
    // `findChild` looks only one level down, and the coins are deeper.
    EXPECT_FALSE(scene->findChild("coin"));
    EXPECT_FALSE(root->findChild<Label>("coin"));
    // The lookup fails on the box, which has no source file of its own, yet the message names the
    // file set on its ancestor.
    EXPECT_THAT([&] { root->child("box")->child("gem"); },
                ThrowsMessage<Error>(AllOf(HasSubstr("gem"), HasSubstr("shop.csb"))));
    EXPECT_THAT([&] { root->child<Label>("coin"); }, ThrowsMessage<Error>(HasSubstr("wrong kind")));
    // The root already holds the coin, so this would close a loop.
    EXPECT_THROW(coin->addChild(root), Error);
}

TEST_F(NodeTest, ConvertsThroughAnchorScaleAndClockwiseRotation) {
    const Ref<Node> node = scene->add<Node>({.position = {100, 100}, .scale = 2})
                               ->add<Node>({.anchor = anchors::center, .position = {10, 0}});
    node->setSize({40, 20});
    node->setRotation(90);
    // The anchor is at {20, 10} in the node, so the point is 20 to its right, and the clockwise
    // quarter turn puts it 20 below. In the parent that is {10, -20}, which scaled by 2 and moved
    // by 100 gives {120, 60}.
    EXPECT_THAT(node->toWorld({40, 10}), IsAt(120, 60));
    EXPECT_THAT(node->toLocal({120, 60}), IsAt(40, 10));
    EXPECT_THAT(node->worldBox().origin(), IsAt(100, 60));

    node->setRotation(0);
    node->setFlip(180);
    EXPECT_THAT(node->toWorld({40, 10}), IsAt(80, 100));
    node->setScale(0);
    // A scale of 0 cannot be inverted to find the local point, so the test must simply miss.
    EXPECT_FALSE(node->hitTest({120, 100}));

    const Ref<Layer> layer = scene->add<Layer>({.position = {5, 0}, .scale = 0.5});
    EXPECT_THAT(layer->toWorld({400, 225}), IsAt(405, 225)) << "placed by its corner, scaled about its centre";
}

TEST_F(NodeTest, RemovalRetiresTheSubtreeAndFreesItAtTheEndOfTheFrame) {
    const int before = Node::liveCount();
    const Ref<Node> parent = scene->addChild(noting("parent"));
    const Ref<Node> child = parent->addChild(noting("child"));
    const Owned<Node> kept(parent->add<Node>());
    // All three delays fall due in the same step and run in the order they were set. The second
    // removes the parent, which takes `kept` out of the scene before its last delay can run.
    kept->after(0, note("kept"));
    child->after(0, [&] { parent->removeFromParent(); });
    kept->after(0, note("too late"));
    step();

    EXPECT_THAT(notes, ElementsAre("+parent", "+child", "kept", "-child", "-parent"));
    EXPECT_FALSE(child);
    EXPECT_FALSE(kept->parent());
    // `kept` is the one node left over, held by its `Owned`.
    EXPECT_EQ(Node::liveCount(), before + 1);
}

TEST_F(NodeTest, ADelayOfOneNodeBoundToAnotherWaitsForBoth) {
    const Ref<Node> machine = scene->addChild(noting("machine"));
    const Ref<Node> panel = scene->addChild(noting("panel"));
    const Ref<Node> gone = scene->addChild(noting("gone"));
    takeNotes();
    // The last argument binds the delay to a second node. "gone" leaves after 0.2 seconds, so its
    // callback is dropped and notes not even "out".
    machine->after(
        0.5, [this, panel] { notes.push_back(panel->isInScene() ? "panel" : "out"); }, panel);
    machine->after(
        0.5, [this, gone] { notes.push_back(gone->isInScene() ? "gone" : "out"); }, gone);
    wait(0.2);
    gone->removeFromParent();
    wait(0.5);
    EXPECT_THAT(takeNotes(), ElementsAre("-gone", "panel"));
}

TEST_F(NodeTest, ReparentingAndDetachingKeepActionsButRemovalEndsThem) {
    const Ref<Node> node = scene->addChild(noting("node"));
    node->run(act::rotateBy(1, 60));
    step(10);
    node->reparentInPlace(scene->add<Node>({.position = {30, 40}}));
    step(10);
    EXPECT_THAT(node->worldPosition(), IsAt(0, 0));
    EXPECT_THAT(takeNotes(), ElementsAre("+node"));

    const Owned<Node> held = node->detach();
    step(10);
    scene->addChild(held);
    step(10);
    node->removeFromParent();
    scene->addChild(held);
    step(10);
    // The action turns one degree a frame and ran for 30 frames: ten before the reparenting, ten
    // after it and ten after the return from `detach`. The frames spent detached and those after
    // the removal add nothing.
    EXPECT_NEAR(node->rotation(), 30, 1e-6);
}

TEST_F(NodeTest, HooksMayChangeTheTreeAndFail) {
    Owned<Node> parent = create<Node>();
    const Ref<Node> ref = parent;
    const Ref<Node> doomed = parent->addChild(noting("doomed"));
    // Runs before the children enter: "doomed" is gone before it could note anything, and "late"
    // enters at once, ahead of "early". The failure is reported and does not keep "early" from
    // entering.
    parent->addEnterHandler(call([&] {
        doomed->removeFromParent();
        ref->addChild(noting("late"));
        fail("broken hook");
    }));
    parent->addChild(noting("early"));
    // Removes a node that is already leaving, which must not run the exit hooks twice.
    parent->addExitHandler(call([&] { ref->removeFromParent(); }));
    scene->addChild(std::move(parent));
    ref->removeFromParent();

    EXPECT_THAT(notes, ElementsAre("+late", "+early", "-early", "-late"));
    EXPECT_THAT(takeProblems(), ElementsAre("broken hook"));
    EXPECT_EQ(scene->childCount(), 0);
}

TEST_F(NodeTest, ScenesChangeAtTheEndOfTheFrameAndWaitUnderAPush) {
    // Replaced by the next call before the frame ends, so this scene never enters.
    engine().runScene(noting<SceneNode>("skipped"));
    engine().runScene(noting<SceneNode>("play"));
    EXPECT_EQ(engine().runningScene(), scene);
    step();
    EXPECT_FALSE(scene);

    // Due after half a second, but "play" stands still for the whole second that "bonus" is on
    // top, so it fires only after the pop.
    engine().runningScene()->after(0.5, note("timer"));
    engine().pushScene(noting<SceneNode>("bonus"));
    wait(1);
    engine().popScene();
    wait(1);
    EXPECT_THAT(notes, ElementsAre("+play", "-play", "+bonus", "-bonus", "+play", "timer"));
    EXPECT_FALSE(engine().isQuitRequested());
}

}
}
