/*
 * Reshapes progress between 0 and 1. `easeIn` holds the formula of every curve as its `In` side;
 * the call operator gets the other sides by turning that curve round, or by joining two halves.
 */
#include "engine/Easing.h"

#include <cmath>
#include <numbers>

namespace platform {
namespace {

using std::numbers::pi;

constexpr double kBackOvershoot = 1.70158;
constexpr double kTwoSidedBackOvershoot = kBackOvershoot * 1.525;

/// A fall and three ever lower bounces, each a parabola.
double bounceOut(double t) {
    constexpr double kSpan = 2.75;
    // The pieces meet at height 1: at x = 1 the first gives 1, and the second 0.25 + 0.75.
    const auto arc = [x = t * kSpan](double middle, double lowest) { return (x - middle) * (x - middle) + lowest; };
    if (t < 1 / kSpan) return arc(0, 0);
    if (t < 2 / kSpan) return arc(1.5, 0.75);
    if (t < 2.5 / kSpan) return arc(2.25, 0.9375);
    return arc(2.625, 0.984375);
}

double easeIn(const Easing& easing, double t) {
    switch (easing.curve) {
    case Easing::Curve::Linear: return t;
    case Easing::Curve::Rate: return std::pow(t, easing.parameter);
    case Easing::Curve::Sine: return 1 - std::cos(t * pi / 2);
    case Easing::Curve::Back: {
        // Each half of a two-sided curve is drawn at half height, so it gets a larger overshoot.
        const double overshoot = easing.side == Easing::Side::InOut ? kTwoSidedBackOvershoot : kBackOvershoot;
        return t * t * ((overshoot + 1) * t - overshoot);
    }
    case Easing::Curve::Bounce: return 1 - bounceOut(1 - t);
    case Easing::Curve::Elastic: return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * pi / easing.parameter);
    case Easing::Curve::Exponential: return std::exp2(10 * (t - 1));
    }
    return t;
}

}

double Easing::operator()(double t) const {
    // Makes the ends exact: the exponential formula alone would give about 0.001 at 0.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (side) {
    case Side::In: return easeIn(*this, t);
    case Side::Out: return 1 - easeIn(*this, 1 - t);
    case Side::InOut: return t < 0.5 ? easeIn(*this, 2 * t) / 2 : 1 - easeIn(*this, 2 - 2 * t) / 2;
    }
    return t;
}

Easing Easing::mirrored() const {
    // Already symmetric about its middle.
    if (side == Side::InOut) return *this;
    return {curve, side == Side::In ? Side::Out : Side::In, parameter};
}

}
