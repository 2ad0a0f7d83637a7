#pragma once

#include "painter/draw/Image.h"
#include "painter/draw/Ink.h"

#include <utility>
#include <vector>

namespace standin::paint {

/// Drawing in design units, y down. A shape call sets the current shape; the paint calls leave it in place, so that
/// they chain: `canvas.circle(box).shadow(3).fill(metal(gold)).bevel(2)`.
class Canvas {
public:
    Canvas(Extent size, double density);

    const Image& image() const { return image_; }
    double density() const { return image_.density(); }
    Box box() const { return {0, 0, size_.w, size_.h}; }
    cairo_t* cairo() const { return cairo_.get(); }

    Canvas& rect(Box box, double radius = 0);
    Canvas& oval(Box box);
    Canvas& circle(Point centre, double radius) { return oval(Box::around(centre, 2 * radius)); }
    Canvas& polygon(const std::vector<Point>& corners);
    Canvas& polyline(const std::vector<Point>& points);
    /// `inner` is the radius of the notches as a share of that of the tips.
    Canvas& star(Box box, int tips, double inner, double turn = 0);
    Canvas& wedge(Point centre, double radius, double from, double to);
    /// Starts an empty shape, for drawing straight through `cairo()`.
    Canvas& begin();
    /// The next shape is cut out of the current one.
    Canvas& minus();

    Canvas& fill(Ink ink);
    /// From the top of the shape to its bottom.
    Canvas& fill(const Ramp& ramp);
    Canvas& fill(const Ramp& ramp, Point from, Point to);
    /// From the middle of `reach` to its rim.
    Canvas& fillRadial(const Ramp& ramp, Box reach);
    Canvas& stroke(Ink ink, double width);
    Canvas& stroke(const Ramp& ramp, double width);
    Canvas& shadow(double blur, double opacity = 0.55);
    Canvas& glow(Ink ink, double blur);
    /// Darkens the inside of the shape's edge, as if it were sunk.
    Canvas& innerShadow(double width, Ink ink = ink::black.alpha(0.6));
    Canvas& bevel(double width, double strength = 1);

    void light(Box reach, Ink ink) { oval(reach).fillRadial(halo(ink), reach); }
    void draw(const Image& image, Box into, double opacity = 1);
    void paintMask(const Mask& mask, Ink ink, Point shift = {});
    void bevel(const Mask& mask, double width, double strength);

    /// Undoes clips, transforms and blend modes when it ends.
    class [[nodiscard]] Scope {
    public:
        explicit Scope(cairo_t* cairo) : cairo_(cairo) { cairo_save(cairo_); }
        Scope(Scope&& other) noexcept : cairo_(std::exchange(other.cairo_, nullptr)) {}
        ~Scope() {
            if (cairo_) cairo_restore(cairo_);
        }

    private:
        cairo_t* cairo_;
    };
    Scope scope() { return Scope(cairo()); }
    /// Confines drawing to the current shape.
    Scope clip();
    Scope blend(cairo_operator_t mode);
    Scope shift(Point by);

private:
    Box shapeBounds() const;
    Mask shapeMask(double margin) const;
    void setSource(cairo_pattern_t* gradient, const Ramp& ramp);

    Extent size_;
    Image image_;
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cairo_;
    bool cutting_ = false;
};

}
