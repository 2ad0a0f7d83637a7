#pragma once

#include "engine/Node.h"

#include <span>
#include <vector>

namespace platform {

/// Plain shapes in the node's own coordinates, drawn in the order in which they were added.
class DrawNode : public Node {
public:
    void drawRect(const Rect& rect, Color fill);
    void drawDot(Vec2 center, double radius, Color color);
    /// A line with round ends, reaching `radius` to either side.
    void drawSegment(Vec2 from, Vec2 to, double radius, Color color);
    /// The outline may be concave but must not cross itself. The border reaches `borderWidth` to either side of it.
    void drawPolygon(std::span<const Vec2> points, Color fill, double borderWidth = 0, Color border = {});
    void clear() { shapes_.clear(); }

    NodeInfo describe() const override;

protected:
    void draw(Canvas& canvas, const Pen& pen) const override;

private:
    struct Shape {
        Color color;
        std::vector<Vec2> triangles;
    };

    std::vector<Shape> shapes_;
};

}
