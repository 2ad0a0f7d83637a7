/*
 * Drives widgets with simulated touches and keys and checks the events they raise, the pixels they
 * show and the state they keep. The button tests share one button whose three pictures differ in
 * colour, so a single pixel tells which one is drawn. Its touch phases gather in a list, in the
 * order they arrive. The other tests build a text field, a check box and a slider of their own.
 */
#include "platform/widgets/StageFixture.h"

namespace platform {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using enum TouchPhase;

class ButtonTest : public StageFixture {
protected:
    ButtonTest() {
        addPicture("normal.png", 100, 40, kRed);
        addPicture("pressed.png", 100, 40, kGreen);
        addPicture("disabled.png", 100, 40, kBlue);
        // The position is the button's centre, so it covers x from 150 to 250 and y from 180 to
        // 220. kOutside is well clear of it.
        button = scene->add<Button>({.position = kMiddle}, "normal.png", "pressed.png", "disabled.png");
        button->onTouch(call([this](TouchPhase phase) { phases.push_back(phase); }));
    }

    static constexpr Vec2 kMiddle{200, 200};
    static constexpr Vec2 kOutside{400, 200};
    Ref<Button> button;
    std::vector<TouchPhase> phases;
};

TEST_F(ButtonTest, APressFollowsTheFingerOffAndOnAgain) {
    input().press(kMiddle);
    EXPECT_EQ(pixelAt(200, 200), kGreen);
    input().move(kOutside);
    // Off the button the normal picture returns, yet the press is not over: moving back highlights
    // it again and the release still counts as Ended.
    EXPECT_EQ(pixelAt(200, 200), kRed);
    input().move(kMiddle);
    EXPECT_TRUE(button->isHighlighted());
    input().release();
    EXPECT_THAT(phases, ElementsAre(Began, Moved, Moved, Ended));
    EXPECT_FALSE(button->isHighlighted());
}

TEST_F(ButtonTest, AReleaseOutsideOrAfterTouchWasSwitchedOffIsNoClick) {
    drag(kMiddle, kOutside - kMiddle, 1);
    input().release();
    input().press(kMiddle);
    // Switching touch off cancels the running press at once, and the release that follows adds no
    // further phase.
    button->setTouchEnabled(false);
    input().release();
    EXPECT_THAT(phases, ElementsAre(Began, Moved, Cancelled, Began, Cancelled));
}

TEST_F(ButtonTest, BrightnessAndTouchAreSeparate) {
    button->setBright(false);
    EXPECT_EQ(pixelAt(200, 200), kBlue);
    tap(kMiddle);
    // Exchanging the list for an empty one lets the next check see new phases only.
    EXPECT_THAT(std::exchange(phases, {}), ElementsAre(Began, Ended));

    button->setBright(true);
    button->setTouchEnabled(false);
    EXPECT_EQ(pixelAt(200, 200), kRed);
    tap(kMiddle);
    EXPECT_THAT(phases, IsEmpty());
    EXPECT_THAT(input().tapTargets(), IsEmpty());
}

TEST_F(ButtonTest, APressSurvivesNewPictures) {
    addPicture("stop.png", 60, 60);
    input().press(kMiddle);
    // The finger is still inside the smaller 60 x 60 picture, so the press goes on and ends as a
    // click.
    button->setPictures("stop.png");
    input().release();
    EXPECT_THAT(phases, ElementsAre(Began, Ended));
    EXPECT_EQ(button->size(), Size(60, 60));
}

TEST_F(ButtonTest, PressZoomShrinksThePictureButNotTheTouchArea) {
    // The picture shrinks to half its width while pressed and covers x from 175 to 225. So 180 and
    // 220 are green and 230 is not, while the finger at 245 still counts as inside.
    button->setPressZoom(-0.5);
    input().press({245, 200});
    EXPECT_EQ(pixelAt(220, 200), kGreen);
    EXPECT_EQ(pixelAt(180, 200), kGreen);
    EXPECT_NE(pixelAt(230, 200), kGreen);
    input().release();
    EXPECT_THAT(phases, ElementsAre(Began, Ended));
}

TEST_F(ButtonTest, OnlyASwallowingControlOnTopKeepsTheTouch) {
    const auto cover = scene->add<Panel>(Size(800, 450));
    tap(kMiddle);
    EXPECT_THAT(std::exchange(phases, {}), ElementsAre(Began, Ended));
    // Until now the panel let the tap through although it lay on top. With touch enabled it
    // swallows touches unless told otherwise.
    cover->setTouchEnabled(true);
    tap(kMiddle);
    EXPECT_THAT(phases, IsEmpty());
    cover->setSwallowsTouches(false);
    tap(kMiddle);
    EXPECT_THAT(phases, ElementsAre(Began, Ended));
}

TEST_F(ButtonTest, OfTwoButtonsThatLetTheTouchPassOnlyTheUpperOneActs) {
    button->setSwallowsTouches(false);
    // The upper button covers x from 200 to 300, the lower one 150 to 250. The tap at 230 hits
    // both, the one at 170 only the lower.
    const auto upper = scene->add<Button>({.position = kMiddle + Vec2{50, 0}}, "normal.png", "pressed.png");
    upper->setSwallowsTouches(false);
    std::vector<TouchPhase> upperPhases;
    upper->onTouch(call([&](TouchPhase phase) { upperPhases.push_back(phase); }));
    // A panel that waits for the tap on the button it covers still hears it, and keeps it from neither.
    const auto watcher = scene->add<Panel>(Size(800, 450));
    watcher->setTouchEnabled(true);
    watcher->setSwallowsTouches(false);
    // Without this the panel would count as a button itself, and as the topmost one it would
    // compete for the tap.
    watcher->setActsAsButton(false);
    int watched = 0;
    watcher->onClick(call([&] { ++watched; }));

    tap(kMiddle + Vec2{30, 0});
    EXPECT_THAT(upperPhases, ElementsAre(Began, Ended));
    EXPECT_THAT(std::exchange(phases, {}), IsEmpty()) << "the button beneath neither presses nor clicks";
    EXPECT_EQ(watched, 1);
    tap(kMiddle - Vec2{30, 0});
    EXPECT_THAT(phases, ElementsAre(Began, Ended));
    EXPECT_EQ(watched, 2);
}

TEST_F(ButtonTest, ItMayRemoveItselfInItsClick) {
    // The handler removes the button while its own click is still being handled. The Ref must then
    // turn empty instead of dangling.
    button->onClick(call([this] { button->removeFromParent(); }));
    tap(kMiddle);
    step();
    EXPECT_FALSE(button);
}

TEST_F(ButtonTest, ItsTapDetachesTheKeyboardBeforeItActs) {
    const auto field = scene->add<TextField>({.position = kOutside}, Size(100, 30));
    std::string taken;
    std::string sent;
    field->onEdit(call([&](TextField::Event event) {
        if (event == TextField::Event::Detached) taken = field->text();
    }));
    // Copies what the field has handed over so far. If the click ran before the field was
    // detached, sent would stay empty.
    button->onClick(call([&] { sent = taken; }));
    tap(kOutside);
    input().type("a@b.c");
    tap(kMiddle);
    EXPECT_EQ(sent, "a@b.c");
}

using WidgetTest = StageFixture;

TEST_F(WidgetTest, ATextFieldEditsWholeCharacters) {
    using enum TextField::Event;
    const auto field = scene->add<TextField>({.position = {200, 200}}, Size(100, 30));
    field->setPlaceholder("name");
    // The limit counts characters, not bytes: é and ü take two bytes each in UTF-8. Of the text
    // typed below, the line break is dropped, é, x and ü fill the field, and z no longer fits.
    field->setMaxLength(3);
    std::vector<TextField::Event> events;
    field->onEdit(call([&](TextField::Event event) { events.push_back(event); }));

    // Nothing has the keyboard yet, so this text goes nowhere and the placeholder still shows.
    input().type("ignored");
    EXPECT_EQ(field->describe().text, "name");
    tap({200, 200});
    input().type("é\nxüz");
    EXPECT_EQ(field->text(), "éxü");
    // The field is full, so nothing is inserted and no event is raised. Backspace then removes
    // both bytes of ü, and Enter gives up the keyboard.
    input().type("full");
    input().key(Key::Backspace);
    input().key(Key::Enter);
    EXPECT_EQ(field->describe().text, "éx");
    EXPECT_THAT(events, ElementsAre(Attached, Inserted, Deleted, Detached));
}

TEST_F(WidgetTest, ACheckBoxTellsOfTapsOnly) {
    addPicture("box.png", 30, 30, kRed);
    addPicture("mark.png", 10, 10, kGreen);
    const auto box = scene->add<CheckBox>({.position = {50, 50}}, "box.png", "mark.png");
    std::vector<bool> changes;
    box->onChange(call([&](bool selected) { changes.push_back(selected); }));
    // A change made by code shows on screen but is not reported. Only the tap below adds to the
    // list.
    box->setSelected(true);
    EXPECT_EQ(pixelAt(50, 50), kGreen);
    tap({50, 50});
    EXPECT_EQ(pixelAt(50, 50), kRed);
    EXPECT_THAT(changes, ElementsAre(false));
}

TEST_F(WidgetTest, AnUprightSliderFollowsItsThumbAndStopsAtTheEnds) {
    addPicture("track.png", 200, 4);
    addPicture("thumb.png", 30, 30);
    const auto slider = scene->add<SliderBar>({.position = {100, 200}}, "track.png", "", "thumb.png");
    // Turned upright, the track runs from y = 300 at 0 percent to y = 100 at 100 percent.
    slider->setRotation(90);
    std::vector<double> changes;
    slider->onChange(call([&](double percent) { changes.push_back(std::round(percent)); }));
    slider->setPercent(25);
    // The finger lands on the thumb at y = 240, which is 30 percent. Two moves of 90 lead to 150,
    // or 75 percent, and to 60, which is past the end and stops at 100.
    drag({112, 240}, {0, -180}, 2);
    EXPECT_THAT(changes, ElementsAre(30, 75, 100));
}

}
}
