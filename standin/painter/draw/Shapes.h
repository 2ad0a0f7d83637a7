/*
 * Supplies the plane geometry that drawing code uses to place things. The types are plain values:
 * their methods return new ones and change nothing in place. Most box operations reduce to a
 * centre and a size, or to fractions of the sides.
 */
#pragma once

#include <algorithm>
#include <numbers>

namespace standin::paint {

inline constexpr double kTurn = 2 * std::numbers::pi;

struct Point {
    double x = 0;
    double y = 0;

    Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    Point operator*(double factor) const { return {x * factor, y * factor}; }
    bool operator==(const Point&) const = default;
};

struct Extent {
    double w = 0;
    double h = 0;

    double least() const { return std::min(w, h); }
    double most() const { return std::max(w, h); }
    Point middle() const { return {w / 2, h / 2}; }
    Extent operator*(double factor) const { return {w * factor, h * factor}; }
};

/// A rectangle on a canvas, where y runs down.
struct Box {
    // The top left corner.
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;

    static Box around(Point centre, Extent size) {
        return {centre.x - size.w / 2, centre.y - size.h / 2, size.w, size.h};
    }
    static Box around(Point centre, double side) { return around(centre, Extent{side, side}); }

    double right() const { return x + w; }
    double bottom() const { return y + h; }
    double least() const { return std::min(w, h); }
    Extent size() const { return {w, h}; }
    Point centre() const { return at(0.5, 0.5); }
    // Fractions run from the top left at 0, 0 to the bottom right at 1, 1; values beyond that give
    // points outside the box.
    Point at(double across, double down) const { return {x + w * across, y + h * down}; }
    Box inset(double by) const { return inset(by, by); }
    // A negative amount grows the box. Too large an amount is not clamped: a width of 10 inset by
    // 6 becomes -2.
    Box inset(double dx, double dy) const { return {x + dx, y + dy, w - 2 * dx, h - 2 * dy}; }
    Box moved(double dx, double dy) const { return {x + dx, y + dy, w, h}; }
    // The centre stays put: a box at x 0 and 10 wide, scaled by 0.5, starts at 2.5 and is 5 wide.
    Box scaled(double factor) const { return around(centre(), size() * factor); }
    Box square() const { return around(centre(), least()); }
    /// The horizontal strip between two fractions of the height.
    Box band(double from, double to) const { return {x, y + h * from, w, h * (to - from)}; }
    /// The upright strip between two fractions of the width.
    Box strip(double from, double to) const { return {x + w * from, y, w * (to - from), h}; }
};

}
