/*
 * Turns each shape into triangles when it is added, so that drawing just hands the stored lists to
 * the canvas, each with its own colour. Segments are a quad with two half discs, and dots are
 * segments of no length. Polygons are first brought into counter-clockwise order without repeated
 * points, which both the filling and the border build on.
 */
#include "engine/DrawNode.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

using Points = std::vector<Vec2>;

// Each triangle of a half disc spans 180 / 16 = 11.25 degrees.
constexpr int kHalfCircleSteps = 16;
constexpr double kSamePoint = 1e-6;
/// A sharp corner of a border reaches out at most this many widths.
constexpr double kMitreLimit = 3;

// Positive when `b` points to the left of `a`, which means a counter-clockwise turn.
double cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Of length 1. No direction gives (0, 1), so that a dot still has a spoke to sweep.
Vec2 leftNormal(Vec2 direction) {
    const double length = direction.length();
    return length > 0 ? Vec2{-direction.y, direction.x} / length : Vec2{0, 1};
}

void addQuad(Points& triangles, Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    triangles.insert(triangles.end(), {a, b, c, a, c, d});
}

/// Sweeps clockwise from `center + spoke` to `center - spoke`.
void addHalfDisc(Points& triangles, Vec2 center, Vec2 spoke) {
    const auto rim = [&](int step) { return Transform::of(center, 180.0 * step / kHalfCircleSteps).apply(spoke); };
    for (int step = 0; step < kHalfCircleSteps; ++step)
        triangles.insert(triangles.end(), {center, rim(step), rim(step + 1)});
}

/// Counter-clockwise, without repeated points.
Points normalised(std::span<const Vec2> points) {
    Points outline;
    for (const Vec2 point : points)
        if (outline.empty() || (point - outline.back()).length() > kSamePoint) outline.push_back(point);
    // An outline closed by repeating its first point loses the repeat.
    if (outline.size() > 1 && (outline.front() - outline.back()).length() <= kSamePoint) outline.pop_back();

    double area = 0;
    // Sums to twice the signed area: 2 for a counter-clockwise unit square, -2 for a clockwise
    // one.
    for (std::size_t i = 0; i < outline.size(); ++i)
        area += cross(outline[i], outline[(i + 1) % outline.size()]);
    if (area < 0) std::ranges::reverse(outline);
    return outline;
}

// The corner at `b` can be cut off if it does not turn inwards and no other point lies in the
// triangle or on its edge. Points equal to a corner of the triangle do not count.
bool isEar(const Points& outline, Vec2 a, Vec2 b, Vec2 c) {
    const auto inside = [&](Vec2 p) {
        return p != a && p != b && p != c && cross(b - a, p - a) >= 0 && cross(c - b, p - b) >= 0 &&
               cross(a - c, p - c) >= 0;
    };
    return cross(b - a, c - b) >= 0 && std::ranges::none_of(outline, inside);
}

/// Cuts off one corner after another.
Points triangulate(Points outline) {
    Points triangles;
    // `refused` counts the corners turned down since the last cut. Once it reaches the number
    // left, no ear remains and the loop ends, even for an outline that crosses itself.
    for (std::size_t corner = 0, refused = 0; outline.size() >= 3 && refused < outline.size();) {
        const std::size_t count = outline.size();
        corner %= count;
        const Vec2 a = outline[(corner + count - 1) % count], b = outline[corner], c = outline[(corner + 1) % count];
        if (isEar(outline, a, b, c)) {
            triangles.insert(triangles.end(), {a, b, c});
            // `corner` now names the next point, or the end, which the remainder above wraps to 0.
            outline.erase(outline.begin() + static_cast<std::ptrdiff_t>(corner));
            refused = 0;
        } else {
            ++corner;
            ++refused;
        }
    }
    return triangles;
}

Points borderOf(const Points& outline, double width) {
    const std::size_t count = outline.size();
    const auto mitre = [&](std::size_t i) {
        const Vec2 before = leftNormal(outline[i] - outline[(i + count - 1) % count]);
        const Vec2 after = leftNormal(outline[(i + 1) % count] - outline[i]);
        // One plus the cosine between the normals. On a straight run it is 2 and the offset is one
        // width; at a right angle it is 1 and the offset is 1.41 widths. The floor of 2/9 is where
        // the offset reaches three widths.
        const double agreement = 1 + before.x * after.x + before.y * after.y;
        return (before + after) * (width / std::max(agreement, 2 / (kMitreLimit * kMitreLimit)));
    };
    Points triangles;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t next = (i + 1) % count;
        addQuad(triangles, outline[i] - mitre(i), outline[next] - mitre(next), outline[next] + mitre(next),
                outline[i] + mitre(i));
    }
    return triangles;
}

}

void DrawNode::drawRect(const Rect& rect, Color fill) {
    Points triangles;
    addQuad(triangles, rect.origin(), {rect.right(), rect.y}, {rect.right(), rect.top()}, {rect.x, rect.top()});
    shapes_.push_back({fill, std::move(triangles)});
}

void DrawNode::drawDot(Vec2 center, double radius, Color color) {
    // The quad has no area here, and the two half discs make the circle.
    drawSegment(center, center, radius, color);
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, double radius, Color color) {
    const Vec2 side = leftNormal(to - from) * radius;
    Points triangles;
    addQuad(triangles, from - side, to - side, to + side, from + side);
    // Clockwise from the left side leads round the front of this end; the opposite spoke leads
    // round the back of the other.
    addHalfDisc(triangles, to, side);
    addHalfDisc(triangles, from, -side);
    shapes_.push_back({color, std::move(triangles)});
}

void DrawNode::drawPolygon(std::span<const Vec2> points, Color fill, double borderWidth, Color border) {
    const Points outline = normalised(points);
    shapes_.push_back({fill, triangulate(outline)});
    // Added after the filling, so it covers the filling's edge.
    if (borderWidth > 0) shapes_.push_back({border, borderOf(outline, borderWidth)});
}

NodeInfo DrawNode::describe() const {
    return {"draw"};
}

void DrawNode::draw(Canvas& canvas, const Pen& pen) const {
    for (const Shape& shape : shapes_)
        canvas.fillTriangles(pen.tinted(shape.color), shape.triangles);
}

}
