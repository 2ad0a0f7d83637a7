/*
 * Sends presses, moves, releases and back presses to nodes and counts which callbacks fire. The
 * touch tests share two points: one at the centre of the button or coin, one well outside it.
 * Callbacks raise plain counters, so the expected values add up over the steps of a test.
 */
#include "UI/Screen.h"
#include "engine/audio/Audio.h"
#include "harness/GameTest.h"

namespace casino {
namespace {

constexpr Vec2 kOn{400, 225};
constexpr Vec2 kOff{100, 100};

class TouchTest : public tools::GameTest {
protected:
    void SetUp() override {
        game.startBare();
        game.wait(0.5);
    }

    Ref<Button> addButton() { return quor::scene()->add<Button>({.position = kOn}, "coin.png"); }
    Callback<> count(int& calls) {
        // The callback holds a reference, so the counter must live as long as touches can still
        // reach it.
        return quor::scene()->call([&calls] { ++calls; });
    }

    int clicks = 0;
};

TEST_F(TouchTest, HitAreas) {
    const auto node = quor::scene()->add<Node>({.scale = 0.5});
    node->setSize({200, 200});
    // At scale 0.5 the 200 wide node reaches 50 from its centre, so 45 is inside and 55 is
    // outside.
    EXPECT_TRUE(quor::containsPoint(Vec2{45, 45}, node));
    EXPECT_FALSE(quor::containsPoint(Vec2{55, 45}, node));
    // This variant ignores the node's scale and reaches the full 100.
    EXPECT_TRUE(quor::containsPointByRepair(Vec2{95, 95}, node));
    EXPECT_FALSE(quor::containsPointByRepair(Vec2{105, 95}, node));

    node->setScale(1);
    // The area of this variant lies around (100, 100) instead of the node's centre at the origin.
    EXPECT_TRUE(quor::containsPointWithScale(Vec2{100, 100}, node));
    EXPECT_FALSE(quor::containsPointWithScale(Vec2{100, 40}, node));
    EXPECT_FALSE(quor::containsPointWithScale(Vec2{160, 100}, node));
    EXPECT_TRUE(quor::containsPointWithAncor(Vec2{-90, -90}, node));
    EXPECT_FALSE(quor::containsPointWithAncor(Vec2{110, 0}, node));
}

TEST_F(TouchTest, AButtonShrinksWhileTheTouchIsOnItAndSoundsOnce) {
    const auto button = addButton();
    // The scale of 2 shows that the shrink is relative: 2 * 0.95 = 1.9, and the icon must return
    // to 2, not 1.
    const auto icon = button->add<Node>({.scale = 2});
    quor::addBtnClickEvent(button, count(clicks));
    const auto scaleAfterMoving = [&](Vec2 point) {
        game.move(point);
        // Gives the scale animation time to finish before the value is read.
        game.wait(0.1);
        return icon->scale();
    };

    game.press(kOn);
    EXPECT_DOUBLE_EQ(scaleAfterMoving(kOn), 1.9);
    EXPECT_DOUBLE_EQ(scaleAfterMoving(kOff), 2);
    EXPECT_DOUBLE_EQ(scaleAfterMoving(kOn), 1.9);
    scaleAfterMoving(kOff);
    game.release();
    EXPECT_EQ(clicks, 0);
    // The touch came back onto the button once, yet the sound was started a single time.
    EXPECT_EQ(audio().takeStarted(), std::vector<std::string>{"audio/game2.mp3"});

    game.tap(kOn);
    game.wait(0.1);
    EXPECT_EQ(clicks, 1);
    EXPECT_DOUBLE_EQ(icon->scale(), 2);

    game.press(kOn);
    // A button hidden during the press must not click on release.
    button->setVisible(false);
    game.release();
    EXPECT_EQ(clicks, 1);
}

// They pass to what lies beneath, such as a scrolling list, but not to a button there: one tap acts on one button.
TEST_F(TouchTest, TheSixthMoveBlocksAClickAndTouchesPassThrough) {
    int beneath = 0;
    int buttonBeneath = 0;
    quor::scene()->add<Layer>()->addTouchListener({.ended = quor::scene()->call([&] { ++beneath; })});
    quor::scene()->add<Layer>()->addTapListener(count(buttonBeneath));
    quor::addBtnEventBlockMoved(addButton(), count(clicks));
    // The expected clicks are running totals: five moves still click, six do not, and the last
    // touch clicks again because the move count starts anew.
    for (const auto& [moves, expected] : {std::pair{5, 1}, {6, 1}, {0, 2}}) {
        game.press(kOn);
        for (int move : range(1, moves))
            game.move(kOn + Vec2{move, 0});
        game.release();
        EXPECT_EQ(clicks, expected) << moves;
    }
    // The layer also hears the touch whose click was blocked.
    EXPECT_EQ(beneath, 3);
    EXPECT_EQ(buttonBeneath, 0);
}

TEST_F(TouchTest, ATouchThatDoesNotBeginAndEndInsideIsAMiss) {
    int misses = 0;
    int presses = 0;
    const auto coin = quor::scene()->add<Sprite>({.position = kOn}, "coin.png");
    quor::addClickEvent(coin, count(clicks), {.down = coin->call([&] { ++presses; }), .onMiss = count(misses)});
    // Only the first pair clicks. The two touches that start on the coin count as presses, and the
    // three others that miss at either end count as misses.
    for (const auto& [from, to] : {std::pair{kOn, kOn}, {kOff, kOff}, {kOff, kOn}, {kOn, kOff}}) {
        game.press(from);
        game.move(to);
        game.release();
    }
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(misses, 3);
    EXPECT_EQ(presses, 2);
}

TEST_F(TouchTest, OneBackPressReachesOnlyTheTopmostScreen) {
    int lower = 0;
    int upper = 0;
    quor::addKeyboardEvent(quor::scene()->add<Node>(), count(lower), {.once = false});
    // By default a handler is used up by one press, after which the lower one gets its turn.
    quor::addKeyboardEvent(quor::scene()->add<Node>(), count(upper));
    const auto pressAfter = [&](double seconds) {
        game.wait(seconds);
        game.back();
        return std::pair{lower, upper};
    };
    EXPECT_EQ(pressAfter(0.4), std::pair(0, 1));
    // A press 0.2 seconds after the last one is ignored; 0.4 seconds is enough.
    EXPECT_EQ(pressAfter(0.2), std::pair(0, 1));
    EXPECT_EQ(pressAfter(0.4), std::pair(1, 1));
    EXPECT_EQ(pressAfter(0.4), std::pair(2, 1));

    // Without a callback the handler still swallows presses and is not used up, so both counters
    // stand still.
    quor::addKeyboardEvent(quor::scene()->add<Node>());
    EXPECT_EQ(pressAfter(0.4), std::pair(2, 1));
    EXPECT_EQ(pressAfter(0.4), std::pair(2, 1));
}

}
}
