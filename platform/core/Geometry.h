/*
 * Small value types for positions, extents, boxes and colours. Arithmetic returns new values, and
 * nearly all of it can run in constant expressions. A box is tested with its edges included, and
 * comparisons are exact, member by member.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace platform {

// All measures are doubles, so that a braced literal like {x * 0.5, 30} needs no suffix or cast.

/// A point or an offset; y is up.
struct Vec2 {
    double x = 0;
    double y = 0;

    constexpr Vec2() = default;
    /// Takes any two numbers, so that {column * 110, 40} is no narrowing error.
    template <class X, class Y>
        requires requires(X a, Y b) { a * 1.0 + b * 1.0 < 1.0; }
    // The constraint admits types that mix with doubles in arithmetic, and the casts then convert
    // them: {3, 0.5} stores 3.0 and 0.5.
    constexpr Vec2(X a, Y b) : x(static_cast<double>(a)), y(static_cast<double>(b)) {}

    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(double factor) const { return {x * factor, y * factor}; }
    // A zero divisor does not throw; it gives infinities or NaN, as usual for doubles.
    constexpr Vec2 operator/(double divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
    // There is no tolerance here: a sum of 0.1 and 0.2 differs from 0.3.
    constexpr bool operator==(const Vec2&) const = default;
    double length() const { return std::hypot(x, y); }
};

struct Size {
    double width = 0;
    double height = 0;

    constexpr Size() = default;
    template <class W, class H>
        requires requires(W a, H b) { a * 1.0 + b * 1.0 < 1.0; }
    constexpr Size(W w, H h) : width(static_cast<double>(w)), height(static_cast<double>(h)) {}

    constexpr Size operator*(double factor) const { return {width * factor, height * factor}; }
    // Measured from the bottom left corner of the area itself, so a size of 100 by 40 gives {50,
    // 20}.
    constexpr Vec2 center() const { return {width / 2, height / 2}; }
    constexpr bool operator==(const Size&) const = default;
};

/// x and y are the bottom left corner.
struct Rect {
    // Without a constructor this stays an aggregate, so braces fill x, y, width and height in that
    // order, and an int variable among them needs a cast.
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    constexpr Vec2 origin() const { return {x, y}; }
    constexpr Size size() const { return {width, height}; }
    constexpr double right() const { return x + width; }
    constexpr double top() const { return y + height; }
    constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
    // All four edges belong to the box, so a point on the border between two neighbours is in
    // both.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= right() && p.y >= y && p.y <= top(); }
    constexpr bool intersects(const Rect& other) const {
        // Touching is enough: boxes of width 10 at x = 0 and x = 10 meet because 10 <= 10, if
        // their heights overlap too.
        return x <= other.right() && other.x <= right() && y <= other.top() && other.y <= top();
    }
    constexpr bool operator==(const Rect&) const = default;
};

struct Color {
    // The defaults make opaque white, which white() relies on.
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    static constexpr Color white() { return {}; }
    static constexpr Color black(std::uint8_t alpha = 255) { return {0, 0, 0, alpha}; }
    static constexpr Color grey(std::uint8_t level) { return {level, level, level}; }
    constexpr bool operator==(const Color&) const = default;
};

}
