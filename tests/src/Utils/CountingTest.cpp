/*
 * Checks how numbers on labels count up, down and roll, from the bare step lists to what a label
 * shows in each frame. The step lists hold offsets from the start value; the label functions add
 * them to it and show one after the other as frames pass. The fixture makes one label, and its
 * watch methods step the game and collect each new text, so the tests compare whole sequences.
 * Jackpot counters, countdowns, cut texts and replaced fonts are checked by their state after a
 * wait.
 */
#include "ExpandClass/LabelNumRoll.h"
#include "UI/Screen.h"
#include "Utils/JackpotCounters.h"
#include "harness/GameTest.h"

namespace casino {
namespace {

using Texts = std::vector<std::string>;

class CountingTest : public tools::GameTest {
protected:
    void SetUp() override {
        game.startBare();
        label = quor::scene()->add<Label>();
    }

    /// The label's texts over the next seconds, without repeats.
    Texts watch(double seconds) {
        // The game runs 60 frames a second, so 0.1 s means six steps.
        return watchWhile([&](int frame) { return frame < seconds * 60; });
    }
    Texts watchFrames(int frames) {
        return watchWhile([&](int frame) { return frame < frames; });
    }
    Texts watchWhile(const std::function<bool(int frame)>& going) {
        Texts seen;
        for (int frame = 0; going(frame); ++frame) {
            // The text is read just before and just after each step. What was set before watching
            // began is left out, and so is a step that writes the same text again.
            const std::string before = label->text();
            game.step();
            if (label->text() != before) seen.push_back(label->text());
        }
        return seen;
    }

    Ref<Label> label;
};

TEST(CountSteps, Schedules) {
    EXPECT_EQ(steps::chunked(5), (CountSteps{1, 2, 3, 4, 5}));
    // The pattern 1, 2, 3, 5, 8, 10 repeats on top of each ten, and the amount itself closes the
    // list: 20, 21, 22, 23, 25.
    EXPECT_EQ(steps::chunked(25), (CountSteps{1, 2, 3, 5, 8, 10, 11, 12, 13, 15, 18, 20, 21, 22, 23, 25}));
    EXPECT_EQ(steps::even(1'000'000, 30, 2).size(), 80U);
    // 100 a second for 2 s makes 200 steps of 5,000, and the 18 Fibonacci numbers below 5,000 come
    // before them: 218. At 30 a second the step is about 16,667, with 20 numbers below it and 60
    // steps: 80.
    EXPECT_EQ(steps::even(1'000'000, 100, 2).size(), 218U);
    // The largest amount must be reached exactly; a running sum that went one step past it would
    // overflow.
    EXPECT_EQ(steps::even(INT64_MAX, 1e4, 2).back(), INT64_MAX);
    EXPECT_EQ(steps::even(INT64_MAX, 0.5, 2).back(), INT64_MAX);
    EXPECT_EQ(steps::even(1'000'000, 30, 5).back(), 1'000'000);
    EXPECT_EQ(steps::incremental(3400, 34, 2).size(), 69U);
    EXPECT_EQ(steps::incremental(INT64_MAX, 1e4, 2).back(), INT64_MAX);
    EXPECT_EQ(steps::fibonacci(INT64_MAX).back(), INT64_MAX);

    EXPECT_TRUE(quor::getSubSteps(-299, 29).empty());
    const CountSteps down = quor::getSubSteps(-300, 29);
    // -300 / 29 is rounded down to -11, so after 28 steps the count stands at -308, beyond the
    // goal. The last step is therefore the amount itself and not another multiple.
    EXPECT_EQ((CountSteps{down[0], down[27], down[28]}), (CountSteps{-11, -308, -300}));
}

TEST_F(CountingTest, ACountWithoutDurationMovesEveryFrame) {
    LABEL::update(label, 1000, 10, {.text = FONTS::formatFull});
    // The second argument is the start and the third the amount to add: 1000 plus the chunked
    // steps of 10, one in each frame.
    EXPECT_EQ(watch(0.1), (Texts{"1,001", "1,002", "1,003", "1,005", "1,008", "1,010"}));
    EXPECT_TRUE(watch(1).empty());
}

TEST_F(CountingTest, StepsAreSpreadOverTheDuration) {
    LABEL::update(label, 5, 20, {.duration = 1, .steps = {10, 20}});
    // Two steps in one second are 0.5 s apart, and the first comes after an interval, not at once:
    // 15 at 0.5 s and 25 at 1 s.
    EXPECT_TRUE(watch(0.45).empty());
    EXPECT_EQ(watch(0.1), Texts{"15"});
    EXPECT_EQ(watch(0.5), Texts{"25"});
}

TEST_F(CountingTest, EachStepWaitsItsWholeIntervalSoShortStepsOutlastTheDuration) {
    // 3400 at 34 a second over 2 s: 1, 51, ..., 3351 and 3400, 2/69 s apart, which is less than two frames.
    LABEL::updateLongTimeNew(label, 0, 3400, 34, 2);
    // 2/69 s is 1.74 frames, which becomes two whole ones. The 68 steps up to 3351 take 136
    // frames, and 3400 arrives in frame 138, at 2.3 s instead of 2.
    Texts seen = watchFrames(2 * 68);
    EXPECT_EQ(seen.size(), 68U);
    EXPECT_EQ(seen.back(), "3351");
    EXPECT_EQ(watchFrames(1), Texts{}) << "two frames a step";
    EXPECT_EQ(watchFrames(1), Texts{"3400"});

    // 1,000,000 at most 100 a second over 2 s: 18 Fibonacci numbers, then 5,000 apart, 2/219 s each: one a frame.
    LABEL::updateLongTime(label, 0, 1'000'000, 100, 2);
    seen = watchFrames(120);
    EXPECT_EQ(seen.size(), 120U);
    EXPECT_EQ(seen[18], "5,000");
    // 18 frames went to the Fibonacci numbers and 102 to steps of 5,000, which makes 510,000.
    EXPECT_EQ(seen.back(), "510,000") << "still counting when the two seconds are up";
    seen = watchFrames(99);
    EXPECT_EQ(seen.back(), "1,000,000");
    // The remaining 490,000 takes 98 frames. The 99th writes the same text again, which watchWhile
    // does not collect.
    EXPECT_EQ(seen.size(), 98U) << "the amount twice at the end";
}

TEST_F(CountingTest, ANewCountReplacesTheRunningOne) {
    LABEL::update(label, 0, 900'000, {.duration = 2});
    game.wait(0.5);
    LABEL::update(label, 0, 7);
    // Three seconds reach past the end of the first count, which would have left 900,000 on the
    // label if it were still running.
    EXPECT_EQ(watch(3).back(), "7");
}

TEST_F(CountingTest, NothingToCountOrNoTimeShowsTheEndValue) {
    LABEL::updateLongTime(label, 40, 0, 100, 0.1);
    // Even a count of nothing writes its end value in a later frame, not inside the call, or watch
    // would not see the change.
    EXPECT_EQ(watch(0.2), Texts{"40"});
    LABEL::updateLongTime(label, 40, 5000, 100, 0);
    EXPECT_EQ(watch(0.1), Texts{"5,040"});
    LABEL::updateLongTimeNew(label, 1, 70, 34, 0);
    EXPECT_EQ(watch(0.1), Texts{"71"});

    LabelNumRoll roll;
    roll.nrInit(label);
    roll.nrStartRoll(0, 1234, 0);
    // Read without a step in between: a roll of no duration sets its text inside the call.
    EXPECT_EQ(label->text(), "1,234");
}

TEST_F(CountingTest, ANumberFontKeepsItsPrefixAndStyle) {
    const auto number = quor::scene()->add<NumberFont>(2, 0, NumberStyle::Full, "$");
    LABEL::update(number, 0, 12'000);
    game.wait(1);
    EXPECT_EQ(number->font->text(), "$12,000");
}

TEST_F(CountingTest, Countdown) {
    std::int64_t left = 200'000;
    int zeroCalls = 0;
    // The lambda reads `left` by reference at each tick, so the loop below can change the
    // remaining time under a running countdown.
    quor::configCountDownLabel(label, label->call([&] { return left; }),
                               {.onZero = label->call([&] { ++zeroCalls; }), .prefix = "ENDS ", .useDays = true});
    // Days are shown, without the prefix, only above 86,400 seconds: 90,061 is "1 DAY", while
    // exactly one day is still "24:00:00". A negative value leaves the last text standing.
    const std::pair<std::int64_t, std::string> ticks[] = {
        {200'000, "2 DAYS"}, {90'061, "1 DAY"}, {86'400, "ENDS 24:00:00"}, {-1, "ENDS 24:00:00"}, {0, "ENDS 00:00:00"}};
    for (const auto& [seconds, text] : ticks) {
        left = seconds;
        game.wait(1);
        EXPECT_EQ(label->text(), text);
    }
    game.wait(2);
    // onZero is called at each tick that finds zero, not just at the first: once in the loop and
    // twice in these two seconds. The tick at -1 does not count.
    EXPECT_EQ(zeroCalls, 3);
}

TEST_F(CountingTest, ANumberRollEndsExactlyAndCanBeSteered) {
    LabelNumRoll roll;
    roll.nrInit(label);
    roll.nrStartRoll(0, 1000, 1.5);
    game.wait(0.75);
    EXPECT_NEAR(roll.nrCurValue(), 480, 80);
    // Starts while the first roll is under way and leads it down to a lower goal.
    roll.nrStartRoll({}, 100, 0.5);
    EXPECT_EQ(watch(1).back(), "100");
}

TEST_F(CountingTest, ALongTextIsCutBetweenCharacters) {
    label->setText("éééééééé");
    const double eight = label->width();
    // Each é takes two bytes in UTF-8, so a cut by bytes could split one. The limit leaves room
    // for eight characters but not nine; the dots are added on top of that width.
    quor::setLabelWithMaxWidth(label, "éééééééééééé", eight + 1, eight + 1);
    EXPECT_EQ(label->text(), "éééééééé...");
    // Not even one W fits into 15, so the dots stand alone.
    quor::setLabelWithMaxWidth(label, "WWWWWWWW", 20, 15);
    EXPECT_EQ(label->text(), "...");
}

TEST(JackpotRoll, JumpsToJustBelowTheTargetAndCreeps) {
    const struct {
        Coins target;
        Texts firstTicks;
    } cases[] = {{50, {"$6", "$7", "$8"}},
                 {5'000, {"$4,003", "$4,006", "$4,009"}},
                 {1'000'000, {"$990,007", "$990,014", "$990,021"}},
                 {5'000'000, {"$4.97M", "$4.98M", "$5.00M"}}};
    for (const auto& [target, firstTicks] : cases) {
        JackpotRoll roll{.aimValue = target, .shortenFrom = 7};
        for (const std::string& text : firstTicks) {
            // The test stores each step in showValue itself, because the next step is reckoned
            // from there. For 5,000 the steps are 3 apart, which puts the jump at 4,000.
            roll.showValue = roll.nextStep().value().value;
            EXPECT_EQ(roll.text(roll.showValue), text);
        }
    }
}

TEST_F(CountingTest, AJackpotCounterRollsDropsAndRestarts) {
    // 997 takes the scale listed under 1. 1,002 already takes the one listed under 5, though it
    // has only four digits.
    const auto counter = quor::scene()->addChild(quor::newJackpotRollBumber(40, 2, 20, {{1, 0.6}, {5, 0.5}}));
    game.wait(1);
    EXPECT_EQ(counter->text(), "");

    counter->setNumber(997);
    EXPECT_EQ(counter->scale(), 0.6);
    counter->toNumber(1002.9);
    game.wait(2);
    // The fraction is cut off, not rounded: 1002.9 shows as 1,002.
    EXPECT_EQ(counter->text(), "$1,002");
    EXPECT_EQ(counter->scale(), 0.5);
    EXPECT_EQ(counter->children().front()->childCount(), 6) << "digits that have slid out must be gone";

    counter->toNumber(300);
    // A lower number is not rolled down to; the counter shows it after a third of a second.
    game.wait(0.34);
    EXPECT_EQ(counter->text(), "$300");
    counter->setNumber(500, true);
    game.wait(0.33);
    EXPECT_EQ(counter->text(), "$351");
}

TEST_F(CountingTest, APictureCounterFindsItsSignsByCode) {
    game.install("res/meter");
    const auto counter = quor::scene()->addChild(quor::spritesRollNumber("meter/digits"));
    counter->setNumber(123'456'789);
    std::string codes;
    // The last part of each picture's path is its code, and the codes are joined in the order of
    // the children.
    for (const Ref<Node>& character : counter->children().front()->children())
        codes += quor::splitStr(character.as<Sprite>()->picture().name(), "/").back() + " ";
    // The digits read 1, 2, 3, 4, 6: the number is shortened to 123.46 million, with the last
    // figure rounded up.
    EXPECT_EQ(codes, "20.png 1.png 2.png 3.png 22.png 4.png 6.png 25.png ");
}

using FontsTest = tools::GameTest;

TEST_F(FontsTest, WindowsReplacesSomeNumberedFontsWithItsOwn) {
    game.options.edition = "windows";
    game.startBare();
    const auto replaced = FONTS::newLabel(3, "1");
    // At scale 0.5 the font itself is 48 high, which shows as 24.
    EXPECT_EQ(replaced->font().size * replaced->scale(), 24);
    EXPECT_EQ(replaced->scale(), 0.5) << "at the bitmap font's scale, which callers measure from";
    EXPECT_EQ(replaced->color(), (Color{87, 27, 0}));
    EXPECT_EQ(FONTS::newLabel(7)->font().size, 12) << "in place of a font that has no scale of its own";
    EXPECT_EQ(FONTS::newLabel(6)->scale(), 0.5);
    EXPECT_EQ(FONTS::newLabel(12, "1", 15)->font().file, "fonts/ARLRDBD_new.ttf");
    EXPECT_EQ(FONTS::newLabel(14)->font().file, "");
}

}
}
