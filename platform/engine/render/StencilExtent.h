#pragma once

#include "engine/Canvas.h"

namespace platform {

/// A canvas that only measures what is drawn on it, so that a stencil costs no more than the area it covers.
class StencilExtent final : public Canvas {
public:
    StencilExtent(Vec2 pixelScale, StencilRule rule) : pixelScale_(pixelScale), rule_(rule) {}

    const Rect& box() const { return box_; }
    /// Whether the shape is just its box, for which the cheaper scissor test will do.
    bool fillsBox() const;

    using Canvas::drawPicture;
    void drawPicture(const Pen& pen, const Picture& picture, const Rect& area, const Rect& part) override;
    void drawTriangles(const Pen& pen, const Picture& picture, std::span<const TexturedPoint> points) override;
    void fillRect(const Pen& pen, const Rect& area) override;
    void fillTriangles(const Pen& pen, std::span<const Vec2> points) override;
    void pushClip(const Pen&, const Rect&) override { irregular_ = true; }
    void pushClip(const Pen&, const Node&, StencilRule) override { irregular_ = true; }
    void popClip() override {}
    Vec2 pixelScale() const override { return pixelScale_; }

private:
    void include(Vec2 point);

    Vec2 pixelScale_;
    StencilRule rule_;
    Rect box_;
    int points_ = 0;
    double area_ = 0;
    bool irregular_ = false;
};

}
