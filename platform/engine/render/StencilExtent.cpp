/*
 * Folds drawing calls into a bounding box, a count of corners and a sum of triangle areas, all
 * taken after the pen's transform. Pictures and rectangles pass down to `fillTriangles`, where the
 * areas are summed. `fillsBox` then compares that sum with the box.
 */
#include "engine/render/StencilExtent.h"

#include <algorithm>
#include <cmath>

namespace platform {

bool StencilExtent::fillsBox() const {
    constexpr int kPointsOfOneQuad = 6;
    constexpr double kRoundingError = 1e-3;
    // A 4 by 3 rectangle gives six corners and area 6 + 6 = 12, like its box; turned by 45
    // degrees, its box grows to about 24.5 and the test fails.
    return !irregular_ && points_ <= kPointsOfOneQuad && std::abs(area_ - box_.width * box_.height) < kRoundingError;
}

void StencilExtent::drawPicture(const Pen& pen, const Picture& picture, const Rect& area, const Rect&) {
    if (!picture) return;
    irregular_ |= rule_.alphaThreshold < 1;
    fillRect(pen, area);
}

void StencilExtent::drawTriangles(const Pen& pen, const Picture&, std::span<const TexturedPoint> points) {
    // No area is added here, as this flag alone settles `fillsBox`.
    irregular_ = true;
    for (const TexturedPoint& point : points)
        include(pen.transform.apply(point.position));
}

void StencilExtent::fillRect(const Pen& pen, const Rect& area) {
    const Vec2 far{area.right(), area.top()};
    const Vec2 triangles[] = {area.origin(), {far.x, area.y}, far, area.origin(), far, {area.x, far.y}};
    fillTriangles(pen, triangles);
}

void StencilExtent::fillTriangles(const Pen& pen, std::span<const Vec2> points) {
    for (; points.size() >= 3; points = points.subspan(3)) {
        const Vec2 a = pen.transform.apply(points[0]), b = pen.transform.apply(points[1]),
                   c = pen.transform.apply(points[2]);
        // Half the cross product; its absolute value keeps a mirroring transform from subtracting
        // area.
        area_ += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
        for (const Vec2 corner : {a, b, c})
            include(corner);
    }
}

void StencilExtent::include(Vec2 point) {
    // The first point replaces the box, or the box's initial corner would be counted as drawn.
    if (points_++ == 0) box_ = {point.x, point.y, 0, 0};
    const double left = std::min(box_.x, point.x), bottom = std::min(box_.y, point.y);
    box_ = {left, bottom, std::max(box_.right(), point.x) - left, std::max(box_.top(), point.y) - bottom};
}

}
