/*
 * Checks how touches, keys and events reach their listeners, and that the queries `tapTargets`,
 * `isTapTarget` and `nodesAt` agree with what a tap would do. Most tests stack boxes whose
 * listeners write to `notes`, drive `input` and compare the order of the words. Among siblings the
 * box added later lies on top, and a child lies above its parent, so the order of the adds decides
 * who hears a touch first.
 */
#include "EngineFixture.h"
#include "engine/TextMenu.h"

#include <fmt/core.h>

namespace platform {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class InputTest : public EngineFixture {
protected:
    // The position is the lower left corner within the parent, so a box at {50, 50} covers 50 to
    // 150 on both axes.
    static Ref<Node> addBox(const Ref<Node>& parent, std::string_view name, Vec2 position = {}) {
        return parent->add<ColorLayer>({.position = position, .name = name}, Color::white(), Size{100, 100});
    }
    // A finished touch is noted as the bare name, other phases as the name and a word. No `began`
    // is set, and the listener then accepts a touch; a test that wants a refusal sets one on the
    // listener returned.
    Ref<TouchListener> listen(const Ref<Node>& node) {
        const std::string& name = node->name();
        return node->addTouchListener({.moved = note(name + " moved"),
                                       .ended = note(name),
                                       .cancelled = note(name + " cancelled"),
                                       .insideOnly = true});
    }

    // Belongs to the engine started by the fixture's constructor. `restart` replaces that engine,
    // so this reference must not be used after it.
    Input& input = engine().input();
};

TEST_F(InputTest, TouchesGoFromTheTopDownUntilSwallowed) {
    listen(addBox(scene, "bottom"));
    const Ref<Node> panel = addBox(scene, "panel");
    listen(panel);
    listen(addBox(panel, "tip"))->swallows = false;
    listen(addBox(panel, "refuses"))->began = call([] { return false; });
    listen(addBox(panel, "elsewhere", {300, 0}));

    // From the top: "elsewhere" starts at x 300 and is missed, "refuses" returns false, "tip"
    // takes the touch but lets it on, and "panel" swallows it before "bottom".
    tap({50, 50});
    EXPECT_THAT(takeNotes(), ElementsAre("tip", "panel"));
    // Hiding the panel takes its children out of reach too, which leaves only "bottom".
    panel->setVisible(false);
    tap({50, 50});
    EXPECT_THAT(takeNotes(), ElementsAre("bottom"));
}

TEST_F(InputTest, AnAncestorMayWatchASwallowedTouchAndCaptureIt) {
    // Watches as the list does, but is no ancestor of the button, so the swallowed touch never
    // reaches it.
    listen(addBox(scene, "unrelated"))->watchesChildren = true;
    const Ref<Node> list = addBox(scene, "list");
    const Ref<TouchListener> watcher = listen(list);
    watcher->watchesChildren = true;
    listen(addBox(list, "button"));

    input.press({50, 50});
    input.move({50, 60});
    // Up to here the button and the list both hear the touch. Capturing cancels it for the button
    // and leaves the list alone to hear the release.
    watcher->captureTouch();
    input.release();
    EXPECT_THAT(notes, ElementsAre("button moved", "list moved", "button cancelled", "list"));
}

// Two icons that let touches pass, one over the other: a tap where they overlap acts on the upper one only, while
// what watches the touch beneath still hears it, and the tools see the lower one only where the upper one is not.
TEST_F(InputTest, OneTapActsOnOneButtonTheTopmostEvenWhereButtonsLetItPass) {
    const Ref<Node> page = addBox(scene, "page");
    listen(page)->swallows = false;
    const Ref<Node> lower = addBox(scene, "lower", {0, 0});
    const Ref<TouchListener> lowerListener = listen(lower);
    lowerListener->swallows = false;
    lowerListener->isButton = true;
    const Ref<Node> upper = addBox(scene, "upper", {50, 50});
    const Ref<TouchListener> upperListener = listen(upper);
    upperListener->swallows = false;
    upperListener->isButton = true;

    // The lower box covers 0 to 100 and the upper 50 to 150, so {75, 75} lies in both and {25, 25}
    // only in the lower. The page is no button and hears both taps.
    tap({75, 75});
    EXPECT_THAT(takeNotes(), ElementsAre("upper", "page"));
    tap({25, 25});
    EXPECT_THAT(takeNotes(), ElementsAre("lower", "page"));
    EXPECT_THAT(input.nodesAt({75, 75}), ElementsAre(upper, page));

    for (const TapTarget& target : input.tapTargets()) {
        if (target.node != lower.get()) continue;
        // The point given for the lower box has to avoid the overlap, or this tap would note
        // "upper".
        tap(target.point);
        EXPECT_THAT(takeNotes(), ElementsAre("lower", "page")) << "the tools' point on the lower one reaches it";
    }
    // A button that refuses the touch leaves it to the one beneath.
    upperListener->began = call([] { return false; });
    tap({75, 75});
    EXPECT_THAT(takeNotes(), ElementsAre("lower", "page"));
}

// A row that taps its cards from its own handlers hears, in every phase, whether a button drawn above it took the
// touch; a touch that no button took is its own.
TEST_F(InputTest, AListenerHearsWhetherAButtonAboveItClaimedTheTouch) {
    std::vector<std::string> heard;
    const auto hears = [&](const Ref<Node>& node) {
        const std::string name = node->name();
        const auto noteAbove = [&heard, name](std::string_view phase) {
            return [&heard, name, phase = std::string(phase)](const Touch& touch) {
                heard.push_back(fmt::format("{} {} {}", name, phase, touch.buttonAbove ? "under" : "free"));
            };
        };
        // Written apart from `noteAbove` because `began` has to return true to take the touch,
        // while the handlers of the other phases return nothing.
        return node->addTouchListener({.began = call([&heard, name](const Touch& touch) {
                                           heard.push_back(
                                               fmt::format("{} began {}", name, touch.buttonAbove ? "under" : "free"));
                                           return true;
                                       }),
                                       .moved = call(noteAbove("moved")),
                                       .ended = call(noteAbove("ended")),
                                       .swallows = false});
    };
    const Ref<Node> beneath = addBox(scene, "beneath");
    hears(beneath);
    const Ref<Node> row = addBox(scene, "row");
    hears(row);
    const Ref<Node> icon = addBox(scene, "icon", {50, 50});
    const Ref<TouchListener> button = hears(icon);
    button->isButton = true;
    // The row and the box beneath have no such limit and would hear a touch anywhere. The icon
    // covers 50 to 150, so the later tap at {25, 25} passes it by and both others hear "free".
    button->insideOnly = true;

    input.press({75, 75});
    input.move({70, 75});
    input.release();
    EXPECT_THAT(heard, ElementsAre("icon began free", "row began under", "beneath began under", "icon moved free",
                                   "row moved under", "beneath moved under", "icon ended free", "row ended under",
                                   "beneath ended under"));
    heard.clear();
    tap({25, 25});
    EXPECT_THAT(heard, ElementsAre("row began free", "beneath began free", "row ended free", "beneath ended free"));
}

TEST_F(InputTest, ATouchEndsWithItsNodeAndIsCancelledByAChangeOfScene) {
    listen(addBox(scene, "stays"));
    const Ref<Node> goes = addBox(scene, "goes");
    // Lets the touch through, so both boxes hold it when one of them is removed.
    listen(goes)->swallows = false;
    input.press({50, 50});
    // The removed box hears neither an end nor a cancel. The scene changes only in `step`, which
    // cancels the touch for "stays", and the release then finds no one to tell.
    goes->removeFromParent();
    engine().pushScene(create<SceneNode>());
    step();
    input.release();
    EXPECT_THAT(notes, ElementsAre("stays cancelled"));
}

TEST_F(InputTest, ToolsLearnWhatATapWouldReachWithoutRunningHandlers) {
    const Ref<Node> under = addBox(scene, "under the modal", {500, 0});
    listen(under);
    const Ref<Node> modal = scene->add<Layer>({.name = "modal"});
    // A bare listener swallows touches over the whole layer, which shuts off "under the modal"
    // although nothing is drawn over it.
    modal->addTouchListener();
    const Ref<Node> ok = addBox(modal, "ok");
    ok->addTapListener(note("ok"));
    // The layer is 800 wide, so a box that starts at x 900 is wholly outside the view.
    const Ref<Node> offScreen = addBox(modal, "off screen", {900, 0});
    listen(offScreen);
    // The clip shows only 10 by 10 at the corner, and the box starts at x 200, so no part of it
    // can be tapped.
    listen(addBox(modal->add<ClipRect>(Rect{0, 0, 10, 10}), "clipped", {200, 0}));
    const Ref<Node> hidden = addBox(modal, "hidden", {100, 200});
    listen(hidden);
    hidden->setVisible(false);
    listen(addBox(modal, "disabled", {200, 200}))->enabled = false;
    // A list that watches its rows is reached under a row that swallows the touch.
    const Ref<Node> list = addBox(modal, "list", {300, 300});
    listen(list)->watchesChildren = true;
    const Ref<Node> row = addBox(list, "row");
    listen(row);

    const std::vector<TapTarget> targets = input.tapTargets();
    // Targets come topmost first: the row above its list, and the list, added later, before "ok".
    // The modal is not among them, though `nodesAt` below does report it.
    ASSERT_EQ(targets.size(), 3U);
    EXPECT_EQ(targets[0].node, row.get());
    EXPECT_EQ(targets[1].node, list.get());
    EXPECT_EQ(targets[2].node, ok.get());
    EXPECT_TRUE(input.isTapTarget(*ok));
    EXPECT_FALSE(input.isTapTarget(*under));
    EXPECT_FALSE(input.isTapTarget(*offScreen));
    EXPECT_THAT(input.nodesAt({550, 50}), ElementsAre(modal));
    EXPECT_THAT(notes, IsEmpty());
    tap(targets[2].point);
    EXPECT_THAT(notes, ElementsAre("ok"));
}

// A search remembers where nodes stand only while it runs: one that has moved since is sought where it is now.
TEST_F(InputTest, EachSearchForTargetsSeesTheNodesWhereTheyStandThen) {
    const Ref<Node> group = scene->add<Node>({.position = {100, 100}});
    const Ref<Node> ok = addBox(group, "ok");
    ok->addTapListener(note("ok"));
    ASSERT_EQ(input.tapTargets().size(), 1U);
    // The middle of a box of side 100 in a group at {100, 100}. After the move the same sum gives
    // 300 + 50 and 200 + 50.
    EXPECT_THAT(input.tapTargets()[0].point, IsAt(150, 150));

    group->setPosition({300, 200});
    const std::vector<TapTarget> moved = input.tapTargets();
    ASSERT_EQ(moved.size(), 1U);
    EXPECT_THAT(moved[0].point, IsAt(350, 250));
    EXPECT_THAT(input.nodesAt({350, 250}), ElementsAre(ok));
    tap(moved[0].point);
    EXPECT_THAT(takeNotes(), ElementsAre("ok"));

    // A layer over it that lets touches pass hides it from no search; one that swallows them does.
    const Ref<Node> glass = addBox(scene, "glass", {300, 200});
    glass->addTouchListener({.ended = note("glass"), .swallows = false});
    EXPECT_TRUE(input.isTapTarget(*ok));
    EXPECT_THAT(input.tapTargets(), SizeIs(2));
    // Swallows by default and covers the same square as "glass" and "ok", so neither can be
    // reached any longer.
    addBox(scene, "wall", {300, 200})->addTouchListener();
    EXPECT_FALSE(input.isTapTarget(*ok));
    EXPECT_FALSE(input.isTapTarget(*glass));
    EXPECT_THAT(takeNotes(), IsEmpty());

    // At scale 0 the box has no area to tap. The scale is put back before the move, so that the
    // next check fails only for the place.
    group->setScale(0);
    EXPECT_FALSE(input.isTapTarget(*ok));
    group->setScale(1);
    group->setPosition({2000, 0});
    EXPECT_FALSE(input.isTapTarget(*ok));
    EXPECT_THAT(input.tapTargets(), IsEmpty());
}

TEST_F(InputTest, KeysGoToAllListenersUnlessANodeHasTheKeyboard) {
    scene->addKeyListener(note("scene"));
    const Ref<Node> field = addBox(scene, "field");
    field->addKeyListener(note("field"));
    // While attached, text and Backspace go to these callbacks and not to the key listeners. The
    // first Back only detaches the keyboard, so the text after it is lost and the second Back
    // reaches the listeners, the field's before the scene's.
    input.attachKeyboard(*field, {.inserted = call([&](std::string_view text) { notes.emplace_back(text); }),
                                  .backspace = note("backspace"),
                                  .detached = note("detached")});
    input.type("é");
    input.key(Key::Backspace);
    input.key(Key::Back);
    input.type("unheard");
    input.key(Key::Back);
    EXPECT_THAT(notes, ElementsAre("é", "backspace", "detached", "field", "scene"));
}

TEST_F(InputTest, EventsArriveAtOnceAndFocusOnlyWhenItChanges) {
    EventBus& events = engine().events();
    // Declared ahead of both listeners, since the first captures it by reference and removes the
    // second by it. The value is set before the dispatch, and the removed listener misses even the
    // event under way.
    EventListenerId second{};
    events.listen("won", call([&](const Value& data) {
                      notes.push_back(data.asText());
                      events.remove(second);
                  }));
    second = events.listen("won", note("removed"));
    events.listen(kEnterBackgroundEvent, note("background"));
    events.listen(kEnterForegroundEvent, note("foreground"));

    events.dispatch("won", 500);
    // The engine starts in the foreground, so of the four calls only the second and the last
    // change anything.
    for (const bool foreground : {true, false, false, true})
        engine().setForeground(foreground);
    EXPECT_THAT(notes, ElementsAre("500", "background", "foreground"));
}

TEST_F(InputTest, AMenuItemFiresOnlyWhenReleasedOnIt) {
    const Ref<TextMenu> menu = scene->add<TextMenu>({.position = {400, 225}});
    const Ref<MenuItem> text = menu->addItem("Connection lost");
    const Ref<MenuItem> button = menu->addItem("OK", note("ok"));
    menu->alignVertically();
    // Y grows upwards and the first item is on top, so the gap runs from the lower edge of the
    // text to the top of the button.
    EXPECT_NEAR(text->worldBox().y - button->worldBox().top(), TextMenu::kDefaultPadding, 1e-6);

    // This press slides off the item before it ends and fires nothing; the tap after it ends on
    // the item and gives the only "ok". The last wait gives the item time to return to full scale.
    input.press(button->worldPosition());
    wait(0.5);
    input.move({0, 0});
    input.release();
    tap(button->worldPosition());
    wait(0.5);
    EXPECT_THAT(notes, ElementsAre("ok"));
    EXPECT_EQ(button->scale(), 1);
}

}
}
