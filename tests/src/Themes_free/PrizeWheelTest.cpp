#include "Themes_free/features/PrizeWheel.h"

#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace casino {
namespace {

using tools::json;

double wrapped(double degrees) {
    const double rest = std::fmod(degrees, 360);
    return rest < 0 ? rest + 360 : rest;
}

PrizeWheel wheelOf(WheelLook look) {
    return PrizeWheel(std::move(look), {});
}

TEST(PrizeWheel, EvenSectorsRestWhereTheirStopLiesUnderThePointer) {
    // Fifteen sectors numbered from 0, the first resting half a sector on.
    const PrizeWheel big = wheelOf({.segments = 15, .firstSegment = 0, .firstRest = 12});
    const struct {
        int stop;
        double rest;
    } cases[] = {{0, 12}, {1, 348}, {14, 36}};
    for (const auto& [stop, rest] : cases) {
        EXPECT_DOUBLE_EQ(wrapped(big.turnFrom(0, stop)), rest) << stop;
        EXPECT_DOUBLE_EQ(big.turnFrom(0, stop), 2172 - 24 * stop) << stop;
    }
    // Centres of thirty sectors numbered from 1, with the art turned back by the start offset.
    PrizeWheel crazy =
        wheelOf({.segments = 30, .firstRest = -6, .spin = {.motion = WheelMotion::WindUp, .fullTurns = 5}});
    crazy.setOffset(40);
    EXPECT_DOUBLE_EQ(crazy.turnFrom(0, 1), 1800 - 6 + 40);
    EXPECT_DOUBLE_EQ(wrapped(crazy.turnFrom(0, 1) - crazy.offset()), 354);
}

TEST(PrizeWheel, EveryLaterSpinTurnsForwardFromWhereTheDiscStands) {
    const PrizeWheel small = wheelOf({.segments = 7, .restAngles = {0, -42.5, -97.5, -152.5, -207.5, -262.5, -317.5}});
    double angle = 0;
    for (const int stop : {4, 4, 2, 7, 1}) {
        const double c = -small.restAngle(stop);
        const double turn = small.turnFrom(angle, stop);
        EXPECT_DOUBLE_EQ(turn, 2159 - c - wrapped(angle) + 1) << stop;
        EXPECT_GT(turn, 4 * 360) << stop;
        angle += turn;
        EXPECT_NEAR(wrapped(angle), wrapped(-c), 1e-9) << stop;
    }
    // Read literally, a later spin to an absolute angle could turn back; the forward rule never does.
    const PrizeWheel main = wheelOf({.segments = 16, .spin = {.fullTurns = 7}});
    double at = 0;
    for (const int stop : {5, 1, 16, 6, 6}) {
        const double turn = main.turnFrom(at, stop);
        EXPECT_GE(turn, 6 * 360) << stop;
        at += turn;
        EXPECT_NEAR(wrapped(at), wrapped(-22.5 * (stop - 1)), 1e-9) << stop;
    }
}

TEST(PrizeWheel, SpinTimesFollowTheMotion) {
    EXPECT_DOUBLE_EQ(wheelOf({.segments = 15}).spinSeconds(), 7);
    EXPECT_NEAR(wheelOf({.segments = 30, .spin = {.motion = WheelMotion::WindUp, .timeScale = 2}}).spinSeconds(), 18.2,
                1e-9);
    EXPECT_NEAR(wheelOf({.segments = 20, .spin = {.motion = WheelMotion::WindUp}}).spinSeconds(), 9.1, 1e-9);
    const WheelSpinTiming rocking{
        .motion = WheelMotion::Rocking, .seconds = 6, .creep = 6, .creepSeconds = 0.8, .pause = 0.2};
    EXPECT_DOUBLE_EQ(wheelOf({.segments = 4, .spin = rocking}).spinSeconds(), 8);
}

TEST(PegCounter, TicksOncePerPegAcrossTheWrapAndFallsBackIntoStep) {
    PegCounter pegs(20, {.firstPeg = 4, .window = 7});
    int ticks = 0;
    // Two whole turns in steps of 3 degrees: every peg is seen once a turn.
    for (double r = 0; r < 720; r += 3)
        ticks += pegs.passes(r);
    EXPECT_EQ(ticks, 40);

    // A frame that skips past a peg: the counter finds the peg in whose window the disc lies.
    PegCounter skipping(20, {.firstPeg = 4, .window = 7});
    EXPECT_TRUE(skipping.passes(5));
    EXPECT_EQ(skipping.nextPeg(), 2);
    EXPECT_TRUE(skipping.passes(95));
    EXPECT_EQ(skipping.nextPeg(), 7);
    EXPECT_FALSE(skipping.passes(100));
}

TEST(WheelStops, TakesTheListInTurnAndSaysWhenItRunsOut) {
    WheelStops stops(json("[4, 4, 2]"));
    EXPECT_EQ(stops.next(), 4);
    EXPECT_EQ(stops.next(), 4);
    EXPECT_EQ(stops.next(), 2);
    EXPECT_TRUE(stops.empty());
    EXPECT_EQ(stops.next(), std::nullopt);
    EXPECT_EQ(stops.taken(), 3);

    WheelStops resumed(json("[5, 3, 6]"), 2);
    EXPECT_EQ(resumed.next(), 6);
    EXPECT_EQ(WheelStops(Value()).next(), std::nullopt);
}

}
}
