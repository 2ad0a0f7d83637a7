#pragma once

namespace platform {

/// A curve from (0, 0) to (1, 1) that reshapes the progress of an action or a key frame.
struct Easing {
    enum class Curve : unsigned char { Linear, Rate, Sine, Back, Bounce, Elastic, Exponential };
    enum class Side : unsigned char { In, Out, InOut };

    Curve curve = Curve::Linear;
    Side side = Side::In;
    /// The exponent of `Rate`, the period of `Elastic`.
    double parameter = 0;

    double operator()(double t) const;
    /// The curve that retraces this one backwards.
    Easing mirrored() const;
};

namespace ease {

inline constexpr Easing linear{};

/// t to the power of `rate`.
constexpr Easing in(double rate) {
    return {Easing::Curve::Rate, Easing::Side::In, rate};
}
/// t to the power of 1 / `rate`: leaves at once and slows down, but still arrives with some speed.
constexpr Easing out(double rate) {
    return {Easing::Curve::Rate, Easing::Side::In, 1 / rate};
}
/// The mirror image of `in`, which comes to rest: quadratic for a rate of 2, cubic for 3.
constexpr Easing powerOut(double rate) {
    return {Easing::Curve::Rate, Easing::Side::Out, rate};
}
constexpr Easing inOut(double rate) {
    return {Easing::Curve::Rate, Easing::Side::InOut, rate};
}

inline constexpr Easing sineIn{Easing::Curve::Sine, Easing::Side::In};
inline constexpr Easing sineOut{Easing::Curve::Sine, Easing::Side::Out};
inline constexpr Easing sineInOut{Easing::Curve::Sine, Easing::Side::InOut};
inline constexpr Easing backIn{Easing::Curve::Back, Easing::Side::In};
inline constexpr Easing backOut{Easing::Curve::Back, Easing::Side::Out};
inline constexpr Easing backInOut{Easing::Curve::Back, Easing::Side::InOut};
inline constexpr Easing bounceIn{Easing::Curve::Bounce, Easing::Side::In};
inline constexpr Easing bounceOut{Easing::Curve::Bounce, Easing::Side::Out};
inline constexpr Easing bounceInOut{Easing::Curve::Bounce, Easing::Side::InOut};
inline constexpr Easing exponentialIn{Easing::Curve::Exponential, Easing::Side::In};
inline constexpr Easing exponentialOut{Easing::Curve::Exponential, Easing::Side::Out};
inline constexpr Easing exponentialInOut{Easing::Curve::Exponential, Easing::Side::InOut};

constexpr Easing elasticIn(double period = 0.3) {
    return {Easing::Curve::Elastic, Easing::Side::In, period};
}
constexpr Easing elasticOut(double period = 0.3) {
    return {Easing::Curve::Elastic, Easing::Side::Out, period};
}
constexpr Easing elasticInOut(double period = 0.3) {
    return {Easing::Curve::Elastic, Easing::Side::InOut, period};
}

}

}
