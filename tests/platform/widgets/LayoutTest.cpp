/*
 * Loads scenes described in JSON, builds them as nodes and plays their timelines and animations
 * frame by frame. LayoutTest writes the sample files and checks building, damaged input and the
 * rereading of changed files. The fixtures derived from it load one of those files each and record
 * the events and completions they hear. Those tests count frames exactly, since values and events
 * depend on the frame reached.
 */
#include "engine/layout/LayoutData.h"
#include "platform/widgets/StageFixture.h"

namespace platform {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Holds one node of each kind the tests look up. Paths that start with "./" are relative to the
// folder of the layout file, others are full, and both forms lead to pack/art.png here.
constexpr std::string_view kEveryKind = R"({"size": [800, 450], "children": [
  {"name": "root", "position": [400, 225], "children": [
    {"kind": "picture", "name": "frame", "picture": "./art.png", "size": [300, 200], "slice": 4, "z": -1},
    {"kind": "text", "name": "coins", "text": "100", "tag": 7, "color": [1, 2, 3]},
    {"kind": "button", "name": "ok", "position": [0, -80], "normal": "./art.png", "text": "OK"},
    {"kind": "loadingBar", "name": "bar", "picture": "pack/art.png", "percent": 40}]},
  {"kind": "scrollView", "name": "list", "size": [100, 100], "innerSize": [100, 300], "children": [{"name": "row"}]},
  {"kind": "pageView", "name": "pages", "size": [90, 90], "touch": false, "children": [{}, {"name": "second"}]},
  {"kind": "slider", "name": "slider", "track": "./art.png", "percent": 30},
  {"kind": "checkBox", "name": "all", "box": "./art.png", "mark": "./art.png", "selected": true},
  {"kind": "textField", "name": "mail", "size": [100, 20], "placeholder": "mail"},
  {"kind": "layout", "name": "inner", "file": "./slide.csb", "play": [0, 10]},
  {"kind": "clip", "name": "figure", "file": "./figure.json", "animation": "grow"},
  {"kind": "particles", "name": "sparks", "file": "./sparks.plist"}]})";

// A key is a frame, a value and optionally an easing towards the next key. The box moves one unit
// a frame, so until frame 100 its x tells which frame is shown.
constexpr std::string_view kSlide = R"({"children": [{"name": "box"}], "timeline": {
  "tracks": {"box": {"position": [[0, [0, 0]], [100, [100, 0]]],
                     "opacity": [[10, 0, "step"], [20, 200, "quadIn"], [30, 0]],
                     "visible": [[0, true], [50, false]]}},
  "events": [[0, "start"], [15, "ready"], [60, "late"]]}})";

// "grow" states its length, while "turn" states none and has its last key at frame 10. The body
// starts with a rotation of 5 and no picture, which the setup pose must bring back.
constexpr std::string_view kFigure =
    R"({"children": [{"kind": "picture", "name": "body", "rotation": 5}], "animations": {
  "grow": {"frames": 30, "tracks": {"body": {"scale": [[0, 1], [30, 4]]}}},
  "turn": {"tracks": {"body": {"rotation": [[0, 0], [10, 90]], "picture": [[0, ""], [5, "./art.png"]]}}}}})";

class LayoutTest : public StageFixture {
protected:
    // A base class is constructed before the members of a derived one, so these files exist when
    // the derived fixtures load them in their member initialisers.
    LayoutTest() {
        addPicture("pack/art.png", 40, 20, kRed);
        writeFile("pack/all.csb", kEveryKind);
        writeFile("pack/slide.csb", kSlide);
        writeFile("pack/figure.json", kFigure);
        writeFile("pack/sparks.plist", "{}");
    }
};

TEST_F(LayoutTest, EveryKindIsBuiltUnderItsName) {
    const auto layout = scene->add<Layout>("pack/all.csb");
    // The frame is centred on the root: 400 - 150 = 250 and 225 - 100 = 125.
    EXPECT_EQ(layout->child<Sprite>("root/frame")->worldBox(), (Rect{250, 125, 300, 200}));
    EXPECT_EQ(layout->child("root")->childByTag<Label>(7)->color(), (Color{1, 2, 3}));
    EXPECT_EQ(layout->child<Button>("root/ok")->describe().text, "OK");
    EXPECT_EQ(layout->child<LoadingBar>("root/bar")->percent(), 40);
    // A list opens at its top. The content is 300 high in a view of 100, so its origin lies at 100
    // - 300 = -200.
    EXPECT_EQ(layout->child("list/row")->worldPosition(), Vec2(0, -200));
    // Pages are counted from one.
    EXPECT_EQ(layout->child<PageView>("pages")->page(2), layout->child("pages/second"));
    EXPECT_FALSE(layout->child<PageView>("pages")->isTouchEnabled());
    EXPECT_EQ(layout->child<SliderBar>("slider")->percent(), 30);
    EXPECT_TRUE(layout->child<CheckBox>("all")->isSelected());
    EXPECT_EQ(layout->child<TextField>("mail")->placeholder(), "mail");

    step(15);
    // The inner layout loops over frames 0 to 10, so after 15 steps it is at frame 5. The figure
    // is halfway from scale 1 to 4, at 2.5.
    EXPECT_NEAR(layout->child("inner/box")->x(), 5, 1e-6);
    EXPECT_NEAR(layout->child("figure/body")->scale(), 2.5, 1e-6);
    EXPECT_GT(layout->child<Particles>("sparks")->particleCount(), 0);
    EXPECT_EQ(pixelAt(260, 130), kRed);
    // Opacity reaches down the tree: the row is a grandchild and has no opacity of its own set.
    layout->setOpacity(0);
    EXPECT_EQ(layout->child("list/row")->displayedOpacity(), 0);
}

TEST_F(LayoutTest, DamagedFilesAreRefusedWithALogLine) {
    // In turn: nothing at all, text that breaks off, a list instead of an object, a child that is
    // a number, an unknown kind, and a track for a node that does not exist.
    const std::string_view cases[] = {"",
                                      "{\"children\": [",
                                      "[1, 2]",
                                      R"({"children": [3]})",
                                      R"({"children": [{"kind": "movie"}]})",
                                      R"({"timeline": {"tracks": {"nobody": {"scale": [[0, 1]]}}}})"};
    for (const std::string_view bytes : cases) {
        writeFile("bad.csb", bytes);
        const auto layout = scene->add<Layout>("bad.csb");
        // Playing a layout that failed to load must do nothing and add no second log line.
        layout->play(0, 10, true);
        step(2);
        EXPECT_FALSE(layout->isLoaded()) << bytes;
        EXPECT_THAT(takeProblems(), ElementsAre(HasSubstr("bad.csb is damaged"))) << bytes;
    }
}

TEST_F(LayoutTest, AbsurdValuesAndAFileThatIncludesItselfDoNoHarm) {
    // The file includes itself six times. Without a limit the layouts would multiply sixfold at
    // each level: 6, 36, 216 and so on.
    const std::string self = R"({"kind": "layout", "file": "odd.csb"},)";
    writeFile("odd.csb", R"({"children": [)" + self + self + self + self + self + self + R"(
        {"name": "odd", "position": "left", "z": 1e300, "opacity": -4, "size": [-1, 1e300], "children": 5}],
      "timeline": {"tracks": {"odd": {"scale": [[5, 1], [5, 2], [], 7], "percent": [[0, 1]], "picture": [[0, 3]]}}}})");
    const auto layout = scene->add<Layout>("odd.csb");
    layout->play(0, 10);
    wait(0.5);
    // A position of the wrong type falls back to the origin, and the node is still built.
    EXPECT_EQ(layout->child("odd")->position(), Vec2());
    EXPECT_THAT(takeProblems(), testing::Contains(HasSubstr("odd.csb is left out")));
}

TEST_F(LayoutTest, AReplacedFileIsReadAgain) {
    const auto before = scene->add<Layout>("pack/slide.csb");
    writeFile("pack/slide.csb", R"({"children": [{"name": "new"}]})");
    EXPECT_TRUE(scene->add<Layout>("pack/slide.csb")->findChild("new"));
    step();
    // The layout built earlier keeps its nodes and its timeline, although its file now says
    // something else.
    before->showFrame(40);
    EXPECT_EQ(before->child("box")->x(), 40);
}

TEST_F(LayoutTest, AnEngineStartedAgainSeesAFileChangedSinceTheLastOne) {
    EXPECT_TRUE(scene->add<Layout>("pack/slide.csb")->findChild("box"));
    // This first restart leaves the file as it was, so the content must load unchanged. Only the
    // second one meets new bytes and must not serve what was read before.
    restart();
    EXPECT_TRUE(scene->add<Layout>("pack/slide.csb")->findChild("box"));
    writeFile("pack/slide.csb", R"({"children": [{"name": "new"}]})");
    restart();
    const auto layout = scene->add<Layout>("pack/slide.csb");
    EXPECT_TRUE(layout->findChild("new"));
    EXPECT_FALSE(layout->findChild("box"));

    // Damaged bytes are refused again, with their log line, however often they come.
    for (int start = 0; start < 2; ++start) {
        writeFile("pack/slide.csb", "{\"children\": [");
        restart();
        EXPECT_FALSE(scene->add<Layout>("pack/slide.csb")->isLoaded());
        EXPECT_THAT(takeProblems(), ElementsAre(HasSubstr("slide.csb is damaged")));
    }
}

class TimelineTest : public LayoutTest {
protected:
    // Puts frame events and the end into one list, so that a test can check their order against
    // each other. Returns the timeline it was given, which lets the call wrap play().
    Ref<Timeline> listenTo(const Ref<Timeline>& timeline) {
        timeline->onFrameEvent(call([this](const std::string& name) { events.push_back(name); }));
        timeline->onLastFrame(call([this] { events.emplace_back("end"); }));
        return timeline;
    }

    // Must stay above box, which is looked up in it: members are initialised in the order of their
    // declaration.
    Ref<Layout> layout = scene->add<Layout>("pack/slide.csb");
    Ref<Node> box = layout->child("box");
    std::vector<std::string> events;
};

TEST_F(TimelineTest, KeysHoldStepAndEase) {
    // Opacity stays 0 up to frame 19 because of "step" and jumps to 200 at 20. At 25 half the way
    // to 30 is done, which "quadIn" turns into a quarter: 200 - 50 = 150. Frame 500 is past all
    // keys and keeps the last values.
    const std::tuple<double, int, bool> frames[] = {{0, 0, true},    {19, 0, true}, {20, 200, true},
                                                    {25, 150, true}, {49, 0, true}, {500, 0, false}};
    for (const auto& [frame, opacity, visible] : frames) {
        layout->showFrame(frame);
        EXPECT_EQ(box->opacity(), opacity) << frame;
        EXPECT_EQ(box->isVisible(), visible) << frame;
    }
}

TEST_F(TimelineTest, ARangeTakesItsFramesRaisesItsEventsAndThenLetsGo) {
    const auto timeline = listenTo(layout->play(10, 40));
    // The first frame of the range is applied at once, before any step.
    EXPECT_EQ(box->x(), 10);
    // Frame 39 is reached, one before the end. "start" at 0 and "late" at 60 lie outside the range
    // and must stay silent.
    step(29);
    EXPECT_THAT(events, ElementsAre("ready"));
    step();
    EXPECT_THAT(events, ElementsAre("ready", "end"));
    EXPECT_EQ(box->x(), 40);

    // Once finished, the timeline must not write to the box again, so a value set by hand stays.
    box->setX(-1);
    step();
    EXPECT_EQ(box->x(), -1);
    EXPECT_FALSE(timeline);
}

TEST_F(TimelineTest, AFastLoopSkipsNoEventAndCanBePausedAndStopped) {
    const auto timeline = listenTo(layout->play(0, 20, true, 8));
    // Five steps of 8 frames make 40, two full rounds. "ready" at 15 lies between frames 8 and 16
    // and must be raised although no step lands on it.
    step(5);
    EXPECT_THAT(events, ElementsAre("start", "ready", "end", "start", "ready", "end"));
    step();
    timeline->pause();
    step(3);
    // The sixth step went to frame 8 of the third round, and the pause held it there. One step
    // after resuming gives 16, where stopping leaves it.
    EXPECT_NEAR(box->x(), 8, 1e-6);
    timeline->resume();
    step();
    layout->stopAllActions();
    step();
    EXPECT_NEAR(box->x(), 16, 1e-6);
}

TEST_F(TimelineTest, TheLaterOfTwoHasTheLastWordAlsoOverAMovedNode) {
    // The box now belongs to the scene, yet the layout's timelines go on moving it. Both write x
    // in each step, and the one started later wins: frame 75, not 5.
    scene->addChild(box);
    layout->play(0, 10, true);
    layout->play(70, 75);
    step(5);
    EXPECT_EQ(box->x(), 75);
    box->removeFromParent();
    // Nothing is checked here but that both timelines survive the loss of their node.
    step(2);
}

TEST_F(TimelineTest, HandlersMayReplayItOrRemoveTheLayout) {
    const auto timeline = layout->play(10, 20);
    timeline->onFrameEvent(call([&](const std::string& name) {
        events.push_back(name);
        // "ready" at frame 15 restarts the timeline at 55 from inside its own handler. "late" at
        // 60 then removes the layout that owns the timeline.
        name == "ready" ? timeline->play(55, 70) : layout->removeFromParent();
    }));
    wait(1);
    EXPECT_THAT(events, ElementsAre("ready", "late"));
    EXPECT_FALSE(layout);
}

class ClipTest : public LayoutTest {
protected:
    ClipTest() {
        clip->onComplete(call([this](const std::string& name) { completions.push_back(name); }));
    }

    // Initialised before the constructor body runs, which adds the completion handler to it.
    Ref<Clip> clip = scene->add<Clip>("pack/figure.json");
    Ref<Sprite> body = clip->child<Sprite>("body");
    std::vector<std::string> completions;
};

TEST_F(ClipTest, EveryLoopCompletesAndTimeCanBeScaledOrFrozen) {
    clip->play("grow", true);
    // Ends the actions in the tree but not the animation, as the completions below show.
    clip->stopActionsInTree();
    // One loop is 30 frames, so 59 steps complete one and the 60th completes the second. At time
    // scale 0 nothing completes, and at 2 the third needs only 15 steps.
    step(59);
    EXPECT_EQ(completions.size(), 1u);
    step();
    clip->setTimeScale(0);
    wait(2);
    EXPECT_EQ(completions.size(), 2u);
    clip->setTimeScale(2);
    step(15);
    EXPECT_EQ(completions.size(), 3u);
}

TEST_F(ClipTest, TracksPlayTogetherHoldTheirEndAndAreUndoneByTheSetupPose) {
    clip->play("grow");
    clip->play("turn", false, 30);
    wait(2);
    // Completions come in the order in which the animations end, not in which they were started.
    EXPECT_THAT(completions, ElementsAre("turn", "grow"));
    EXPECT_EQ(body->scale(), 4);
    EXPECT_EQ(body->rotation(), 90);
    // The name is the full path: "./art.png" in a track is resolved against the folder of the
    // figure's file.
    EXPECT_EQ(body->picture().name(), "pack/art.png");

    clip->setToSetupPose();
    EXPECT_EQ(body->scale(), 1);
    EXPECT_EQ(body->rotation(), 5);
    EXPECT_FALSE(body->picture());
}

TEST_F(ClipTest, AnUnknownAnimationCompletesOnceAndAHandlerMayChainOrRemove) {
    clip->onComplete(call([this](const std::string& name) {
        completions.push_back(name);
        // Both answers act on the clip from inside its own handler: the first starts another
        // animation, the second removes the clip.
        name == "absent" ? clip->play("turn") : clip->removeFromParent();
    }));
    clip->play("absent", true);
    // The completion comes in a later step, never inside play(), so a caller can finish its own
    // work first. It comes once, although a loop was asked for.
    EXPECT_THAT(completions, IsEmpty());
    wait(1);
    EXPECT_THAT(completions, ElementsAre("absent", "turn"));
    EXPECT_FALSE(clip);
    EXPECT_THAT(takeProblems(), ElementsAre("missing pack/figure.json#absent"));
}

}
}
