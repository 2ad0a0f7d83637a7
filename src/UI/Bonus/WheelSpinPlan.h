#pragma once

#include "Prelude.h"

namespace casino {

/// The numbers of one spin of the multiplier wheel. The wheel turns in steps of one segment: up to a peg, past it, and
/// on. The last step may stop short of the segment's middle or overshoot it, even so far that the next peg throws it
/// back.
struct WheelSpinPlan {
    static constexpr int kSegments = 18;
    /// In degrees.
    static constexpr double kSegment = 20, kLead = 8, kTick = 4;

    /// The segment to stop on, from 1.
    int target = 1;
    int rounds = 3;
    /// The seconds of one round at full speed.
    double turnTime = 1;
    /// How far the last step turns.
    int finalAngle = 20;
    /// How many times slower than at full speed the last step is.
    int slowFactor = 14;

    static WheelSpinPlan draw(int target);

    int steps() const { return rounds * kSegments + target - 1; }
    bool isSlowingDown(int step) const;
    double getDurationMul(int step) const;
    double stepTime(int step) const { return getDurationMul(step) * turnTime / kSegments; }
    /// The seconds that the overshoot takes for so many degrees.
    double overshootTime(double degrees) const { return slowFactor * turnTime / kSegments * degrees / kSegment; }
    /// The degrees past the segment's middle, and those by which it climbs the next peg.
    double overshoot() const { return std::max(finalAngle - kSegment, 0.0); }
    double bounce() const { return std::max(overshoot() - kLead, 0.0); }
    /// Where the wheel comes to rest, from the segment's middle.
    double tipOffset() const;
};

}
