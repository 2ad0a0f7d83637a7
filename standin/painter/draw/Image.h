#pragma once

#include "painter/draw/Shapes.h"

#include <cairo.h>
#include <cstdint>
#include <memory>
#include <span>

namespace standin::paint {

/// Pixels with a density (pixels per design unit). Copies share the pixels.
class Image {
public:
    Image() = default;
    Image(int width, int height, double density, cairo_format_t format = CAIRO_FORMAT_ARGB32);

    cairo_surface_t* surface() const { return surface_.get(); }
    int width() const { return cairo_image_surface_get_width(surface()); }
    int height() const { return cairo_image_surface_get_height(surface()); }
    double density() const { return density_; }
    Extent size() const { return {width() / density_, height() / density_}; }

    std::uint8_t* bytes(int y) const;
    /// One row of premultiplied ARGB.
    std::span<std::uint32_t> pixels(int y) const;

    /// The same pixels at another size on screen.
    Image withDensity(double density) const;
    /// The least rectangle, in pixels, that holds everything visible.
    Box inkBounds() const;
    void desaturate();

private:
    std::shared_ptr<cairo_surface_t> surface_;
    double density_ = 1;
};

/// Coverage of a part of an image, from which shadows, outlines and bevels are made.
struct Mask {
    Image alpha;
    int x = 0;
    int y = 0;

    Mask blurred(double radius) const;
    /// The shape grown by about `radius` pixels, with a crisp edge.
    Mask grown(double radius) const;
    /// The slopes of the shape's edge that face the light, or with a negative strength those that face away.
    Mask lit(const Mask& relief, double strength) const;
};

}
