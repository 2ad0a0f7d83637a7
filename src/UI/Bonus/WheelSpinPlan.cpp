/*
 * Draws the random numbers of a spin and works out from them how long a step takes and where the
 * wheel rests.
 */
#include "UI/Bonus/WheelSpinPlan.h"

namespace casino {
namespace {

constexpr int kSpeedUpSteps = 10, kSlowDownSteps = 15;

}

WheelSpinPlan WheelSpinPlan::draw(int target) {
    WheelSpinPlan plan{.target = wrapIndex(target, kSegments),
                       .rounds = rng().between(3, 4),
                       .turnTime = rng().between(100, 130) / 100.0,
                       .finalAngle = rng().between(13, 31),
                       .slowFactor = rng().between(14, 30)};
    // Near misses of the middle look like mistakes.
    if (plan.finalAngle >= 16 && plan.finalAngle <= 24) plan.finalAngle = 20;
    return plan;
}

bool WheelSpinPlan::isSlowingDown(int step) const {
    return step > steps() - kSlowDownSteps;
}

double WheelSpinPlan::getDurationMul(int step) const {
    if (step <= kSpeedUpSteps) return 1 / (0.3 + 0.07 * (step - 1));
    if (!isSlowingDown(step)) return 1;
    // A wheel that is to overshoot keeps some speed for that.
    const double slowest = overshoot() > 0 ? slowFactor - 4 : slowFactor;
    // The speed falls evenly over the 15 steps, so the last one takes `slowest` times as long as
    // at full speed: a slowFactor of 14 with an overshoot gives 10.
    return 1 / (1 - (step - steps() + kSlowDownSteps) * (1 - 1 / slowest) / kSlowDownSteps);
}

double WheelSpinPlan::tipOffset() const {
    // A finalAngle of 15 rests at -5; one of 31 climbs 3 degrees and rests at 7 - 3 * 3 / 4 =
    // 4.75.
    return bounce() > 0 ? 7 - 3 * bounce() / kTick : finalAngle - kSegment;
}

}
