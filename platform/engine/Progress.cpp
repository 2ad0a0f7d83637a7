/*
 * Draws the share of a picture that a percentage uncovers. The straight sweeps cut one rectangle
 * from the unit square; the radial ones build a fan of triangles around its centre.
 */
#include "engine/Progress.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr double kFull = 100;
constexpr double kEighthTurn = 45;

/// Where a ray from the centre of the unit square, turned clockwise from straight up, leaves it.
Vec2 rim(double degrees) {
    const Vec2 ray{std::sin(radians(degrees)), std::cos(radians(degrees))};
    // Stretches the ray until its longer component is 0.5: at 45 degrees it ends in the corner (1,
    // 1).
    return anchors::center + ray * (0.5 / std::max(std::abs(ray.x), std::abs(ray.y)));
}

}

Progress::Progress(std::string_view picture, Sweep sweep) : sweep_(sweep) {
    setAnchor(anchors::center);
    setPicture(picture);
}

void Progress::setPicture(std::string_view picture) {
    picture_ = Picture::load(picture);
    setSize(picture_.size());
}

void Progress::setPercent(double percent) {
    // Written so that NaN, which fails the comparison, also becomes 0.
    percent_ = percent > 0 ? std::min(percent, kFull) : 0;
}

NodeInfo Progress::describe() const {
    return {.kind = "progress", .picture = picture_.name()};
}

void Progress::draw(Canvas& canvas, const Pen& pen) const {
    const double share = percent_ / kFull;
    Rect part;
    switch (sweep_) {
    case Sweep::Clockwise:
    case Sweep::CounterClockwise: return drawRadial(canvas, pen);
    case Sweep::LeftToRight: part = {0, 0, share, 1}; break;
    case Sweep::RightToLeft: part = {1 - share, 0, share, 1}; break;
    case Sweep::BottomToTop: part = {0, 0, 1, share}; break;
    case Sweep::TopToBottom: part = {0, 1 - share, 1, share}; break;
    }
    // The same part serves for the node's area and the picture's, so the picture is uncovered, not
    // squeezed.
    canvas.drawPicture(pen, picture_, Transform::of({}, 0, width(), height()).apply(part), part);
}

void Progress::drawRadial(Canvas& canvas, const Pen& pen) const {
    const double end = percent_ / kFull * 360;
    const double direction = sweep_ == Sweep::Clockwise ? 1 : -1;
    std::vector<TexturedPoint> points;
    // Steps of 45 degrees put a point on every corner passed, so no triangle cuts one off. At 30
    // percent the end is 108 degrees: triangles to 45, 90 and 108.
    for (int eighth = 0; eighth * kEighthTurn < end; ++eighth) {
        const double from = eighth * kEighthTurn;
        for (const Vec2 source :
             {anchors::center, rim(from * direction), rim(std::min(from + kEighthTurn, end) * direction)})
            points.push_back({{source.x * width(), source.y * height()}, source});
    }
    canvas.drawTriangles(pen, picture_, points);
}

}
