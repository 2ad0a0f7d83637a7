#pragma once

#include "core/Geometry.h"

#include <algorithm>
#include <numbers>
#include <optional>

namespace platform {

/// An affine map of the plane: x' = a x + c y + tx, y' = b x + d y + ty.
struct Transform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    /// Scales, turns clockwise by `degrees`, then moves to `position`.
    static Transform of(Vec2 position, double degrees = 0, double scaleX = 1, double scaleY = 1);

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// The upright box around the mapped rectangle.
    Rect apply(const Rect& rect) const {
        const Vec2 corner = apply(rect.origin());
        const Vec2 across{a * rect.width, b * rect.width};
        const Vec2 up{c * rect.height, d * rect.height};
        return {corner.x + std::min(across.x, 0.0) + std::min(up.x, 0.0),
                corner.y + std::min(across.y, 0.0) + std::min(up.y, 0.0), std::abs(across.x) + std::abs(up.x),
                std::abs(across.y) + std::abs(up.y)};
    }
    /// Absent when the map flattens the plane, as a scale of 0 does.
    std::optional<Transform> inverse() const;
    /// The larger of the factors by which the two axes are stretched.
    double stretch() const;

    /// Neither turned nor sheared.
    bool isUpright() const { return b == 0 && c == 0; }

    /// The map that applies `inner` first.
    Transform operator*(const Transform& inner) const {
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
};

constexpr double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

/// Without width or height when the two do not meet.
Rect intersection(const Rect& first, const Rect& second);

}
