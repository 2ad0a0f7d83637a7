#pragma once

#include "core/Geometry.h"
#include "engine/Picture.h"
#include "engine/Transform.h"

#include <span>

namespace platform {

class Node;

enum class Blend : unsigned char { Normal, Additive };

/// The product of two colours, channel by channel.
constexpr Color modulate(Color x, Color y) {
    const auto product = [](int p, int q) { return static_cast<std::uint8_t>((p * q + 255) >> 8); };
    return {product(x.r, y.r), product(x.g, y.g), product(x.b, y.b), product(x.a, y.a)};
}

/// Where and how a node's own coordinates are drawn. Copy and change it to draw parts differently.
struct Pen {
    /// From the node's space to design units of the window.
    Transform transform;
    /// Multiplies what is drawn; its alpha is the opacity.
    Color tint;
    Blend blend = Blend::Normal;
    bool grey = false;

    /// This pen with its tint multiplied by `color`.
    Pen tinted(Color color) const { return {transform, modulate(tint, color), blend, grey}; }
};

/// Borders of a picture, in design units.
struct Insets {
    double left = 0, bottom = 0, right = 0, top = 0;

    bool operator==(const Insets&) const = default;
};

struct TexturedPoint {
    Vec2 position;
    /// Fractions of the picture, from its lower-left corner.
    Vec2 source;
};

/// How a stencil cuts.
struct StencilRule {
    /// Below 1, only pixels of the stencil with a greater alpha count; at 1 its whole shapes do.
    double alphaThreshold = 1;
    /// Draw outside the stencil instead.
    bool inverted = false;
};

/// What nodes draw on.
class Canvas {
public:
    virtual ~Canvas() = default;

    /// Stretches `part` (fractions of the picture, from its lower-left corner) over `area`.
    virtual void drawPicture(const Pen& pen, const Picture& picture, const Rect& area, const Rect& part) = 0;
    /// The whole picture, as most sprites draw theirs: a canvas may do it in fewer steps.
    virtual void drawPicture(const Pen& pen, const Picture& picture, const Rect& area) {
        drawPicture(pen, picture, area, {0, 0, 1, 1});
    }
    /// Stretches the picture over `area`, but keeps its borders at their size.
    void drawNineSlice(const Pen& pen, const Picture& picture, const Rect& area, const Insets& borders) {
        // Inline, as most pictures have no borders and every sprite comes this way.
        if (borders == Insets{}) return drawPicture(pen, picture, area);
        drawSlices(pen, picture, area, borders);
    }
    /// Three points to a triangle.
    virtual void drawTriangles(const Pen& pen, const Picture& picture, std::span<const TexturedPoint> points) = 0;

    /// These fill with the pen's tint.
    virtual void fillRect(const Pen& pen, const Rect& area) = 0;
    virtual void fillTriangles(const Pen& pen, std::span<const Vec2> points) = 0;

    /// Confine what is drawn until the matching `popClip`; clips nest.
    virtual void pushClip(const Pen& pen, const Rect& area) = 0;
    virtual void pushClip(const Pen& pen, const Node& stencil, StencilRule rule) = 0;
    virtual void popClip() = 0;

    /// Pixels of the window to one design unit, along each axis.
    virtual Vec2 pixelScale() const = 0;

private:
    void drawSlices(const Pen& pen, const Picture& picture, const Rect& area, const Insets& borders);
};

}
