/*
 * Builds, inverts and measures affine maps, and finds the overlap of two rectangles.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

namespace platform {

Transform Transform::of(Vec2 position, double degrees, double scaleX, double scaleY) {
    // Keeps b and c exactly 0, so that `isUpright` holds; rounding in the sine would spoil that.
    if (degrees == 0) return {scaleX, 0, 0, scaleY, position.x, position.y};
    const double sine = std::sin(radians(degrees));
    const double cosine = std::cos(radians(degrees));
    // Clockwise with y up: 90 degrees takes (1, 0) to (0, -1).
    return {cosine * scaleX, -sine * scaleX, sine * scaleY, cosine * scaleY, position.x, position.y};
}

std::optional<Transform> Transform::inverse() const {
    const double det = a * d - b * c;
    // Turns away NaN, infinite and subnormal determinants as well as 0.
    if (!std::isnormal(det)) return std::nullopt;
    return Transform{d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

double Transform::stretch() const {
    return std::sqrt(std::max(a * a + b * b, c * c + d * d));
}

Rect intersection(const Rect& first, const Rect& second) {
    const double left = std::max(first.x, second.x);
    const double bottom = std::max(first.y, second.y);
    // Rectangles 5 apart get a width of 0, not -5.
    return {left, bottom, std::max(0.0, std::min(first.right(), second.right()) - left),
            std::max(0.0, std::min(first.top(), second.top()) - bottom)};
}

}
