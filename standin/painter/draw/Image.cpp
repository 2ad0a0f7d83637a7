/*
 * Holds pictures as cairo image surfaces and does the per-pixel work on them and on coverage
 * masks. The mask methods build on each other: blurred spreads coverage, grown sharpens a blurred
 * copy into a wider shape, and lit reads the slopes of a blurred relief to find edges facing the
 * light. They write into a fresh mask at the same position, whereas desaturate changes its picture
 * in place. After writing to memory directly, each marks the surface dirty so that cairo notices.
 */
#include "painter/draw/Image.h"

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace standin::paint {
namespace {

constexpr int kLongestSide = 8192;

Image blankLike(const Image& alpha) {
    return {alpha.width(), alpha.height(), alpha.density(), CAIRO_FORMAT_A8};
}

// Clamps first, because converting a float outside the byte's range is undefined in C++.
std::uint8_t toByte(float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

/// A box blur down the columns that also transposes, so that two calls blur both ways.
void blurAndTranspose(std::vector<std::uint16_t>& cells, int width, int height, int radius) {
    std::vector<std::uint16_t> result(cells.size());
    std::vector<int> sums(width);
    const float share = 1.0f / static_cast<float>(2 * radius + 1);
    // Keeps a running sum per column, so the cost per cell does not grow with the radius. Starting
    // above the first row fills the window before any output. Rows outside count as zero: 0, 300,
    // 300 with radius 1 becomes 100, 200, 200. At most 8192 rows of 65535 add up, which fits an
    // int.
    for (int y = -radius; y < height; ++y) {
        if (y + radius < height)
            for (int x = 0; x < width; ++x)
                sums[x] += cells[(y + radius) * width + x];
        if (y - radius > 0)
            for (int x = 0; x < width; ++x)
                sums[x] -= cells[(y - radius - 1) * width + x];
        if (y >= 0)
            for (int x = 0; x < width; ++x)
                result[x * height + y] = static_cast<std::uint16_t>(static_cast<float>(sums[x]) * share);
    }
    cells.swap(result);
}

}

// Sizes of zero or less become one pixel, while a side over 8192 throws before any surface is
// made.
Image::Image(int width, int height, double density, cairo_format_t format) : density_(density) {
    if (std::max(width, height) > kLongestSide) throw std::length_error("the picture is too large");
    surface_.reset(cairo_image_surface_create(format, std::max(width, 1), std::max(height, 1)), cairo_surface_destroy);
}

// Rows are a stride apart, not a width: cairo pads them, so an A8 row of 5 pixels takes 8 bytes.
std::uint8_t* Image::bytes(int y) const {
    return cairo_image_surface_get_data(surface()) + std::ptrdiff_t{y} * cairo_image_surface_get_stride(surface());
}

// Needs a format with four bytes per pixel; a mask's rows hold just one.
std::span<std::uint32_t> Image::pixels(int y) const {
    return {reinterpret_cast<std::uint32_t*>(bytes(y)), static_cast<std::size_t>(width())};
}

Image Image::withDensity(double density) const {
    Image copy = *this;
    copy.density_ = density;
    return copy;
}

// The result is in pixels, and alpha below 8 counts as empty. Right and bottom are exclusive, so a
// lone pixel at 3, 5 gives a box of 1 by 1 there.
Box Image::inkBounds() const {
    int left = width(), top = height(), right = 0, bottom = 0;
    for (int y = 0; y < height(); ++y) {
        const auto row = pixels(y);
        for (int x = 0; x < std::ssize(row); ++x) {
            if (row[x] >> 24 < 8) continue;
            left = std::min(left, x);
            right = std::max(right, x + 1);
            top = std::min(top, y);
            bottom = y + 1;
        }
    }
    if (right == 0) return {};
    return {double(left), double(top), double(right - left), double(bottom - top)};
}

void Image::desaturate() {
    for (int y = 0; y < height(); ++y)
        for (auto& pixel : pixels(y)) {
            // The weights add up to 218 of 256, so white becomes 217. Staying under 256 also keeps
            // the grey within the alpha, as cairo's premultiplied colours require.
            const std::uint32_t luma =
                ((pixel >> 16 & 0xff) * 66 + (pixel >> 8 & 0xff) * 128 + (pixel & 0xff) * 24) >> 8;
            pixel = (pixel & 0xff000000) | luma * 0x010101;
        }
    cairo_surface_mark_dirty(surface());
}

Mask Mask::blurred(double radius) const {
    const int width = alpha.width(), height = alpha.height();
    std::vector<std::uint16_t> cells(static_cast<std::size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* from = alpha.bytes(row);
        // Spreads 255 to 65535, which leaves the passes fractions to work with. The shift by 8 at
        // the end reverses it.
        for (int i = 0; i < width; ++i)
            cells[row * width + i] = static_cast<std::uint16_t>(from[i] * 257);
    }
    const int reach = std::max(1, static_cast<int>(std::lround(radius)));
    // Splits the reach over two box blurs for a softer falloff: 5 becomes 3 and 2. A reach of 1
    // leaves 0 for the second, which would change nothing.
    for (int pass : {(reach + 1) / 2, reach / 2}) {
        if (pass == 0) continue;
        blurAndTranspose(cells, width, height, pass);
        blurAndTranspose(cells, height, width, pass);
    }
    Mask result{blankLike(alpha), x, y};
    for (int row = 0; row < height; ++row) {
        std::uint8_t* to = result.alpha.bytes(row);
        for (int i = 0; i < width; ++i)
            to[i] = static_cast<std::uint8_t>(cells[row * width + i] >> 8);
    }
    cairo_surface_mark_dirty(result.alpha.surface());
    return result;
}

Mask Mask::grown(double radius) const {
    Mask result = blurred(radius * 1.5);
    const int width = alpha.width();
    const auto steepness = static_cast<float>(2 + radius * 1.5);
    for (int row = 0; row < alpha.height(); ++row) {
        std::uint8_t* cells = result.alpha.bytes(row);
        // With radius 4 the factor is 8, so 8 and below turn clear and 40 and above solid. That
        // moves the edge out into the faint rim of the blur.
        for (int i = 0; i < width; ++i)
            cells[i] = toByte(static_cast<float>(cells[i] - 8) * steepness);
    }
    cairo_surface_mark_dirty(result.alpha.surface());
    return result;
}

// The relief must match this mask in size and position, as both are read by the same indices. A
// positive strength lights top and left edges, a negative one bottom and right.
Mask Mask::lit(const Mask& relief, double strength) const {
    Mask result{blankLike(alpha), x, y};
    const int width = alpha.width();
    const auto gain = static_cast<float>(strength / 255);
    // Skips the outermost cells, which lack a neighbour; they stay at zero from the blank mask.
    for (int row = 1; row + 1 < alpha.height(); ++row) {
        const std::uint8_t *above = relief.alpha.bytes(row - 1), *level = relief.alpha.bytes(row),
                           *below = relief.alpha.bytes(row + 1), *cover = alpha.bytes(row);
        std::uint8_t* to = result.alpha.bytes(row);
        for (int i = 1; i + 1 < width; ++i) {
            const float slope = 0.9f * static_cast<float>(below[i] - above[i]) +
                                0.45f * static_cast<float>(level[i + 1] - level[i - 1]);
            // A step of 50 from above to below gives a slope of 45, so strength 4 at full cover
            // yields about 180. The minimum keeps light inside the shape.
            to[i] = std::min(cover[i], toByte(slope * gain * static_cast<float>(cover[i])));
        }
    }
    cairo_surface_mark_dirty(result.alpha.surface());
    return result;
}

}
