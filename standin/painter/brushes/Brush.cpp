/*
 * Finds brushes by name and runs them. A caller looks a brush up, asks `sizeFor` for the extent
 * and passes that to `picture`, which sets up the canvas, calls the brush's paint function and
 * applies the "pressed" and "disabled" looks that all brushes share.
 */
#include "painter/brushes/Brush.h"

#include <array>
#include <cmath>

namespace standin::paint {
namespace {

/// Larger pictures are painted more coarsely, as they cost time and show little more.
constexpr double kMostPixels = 900'000;

auto families() {
    return std::array{plateBrushes(), emblemBrushes(), effectBrushes(), machineBrushes()};
}

}

// A size in the line wins, then `measure`, then the usual size: 40 by 52 with the number 26
// becomes 20 by 26. A brush without a usual size needs a `measure`, as its height is a divisor
// here.
Extent Brush::sizeFor(const Order& order) const {
    if (order.line.size) return *order.line.size;
    if (measure) return measure(order);
    const Extent size = usualSize * (order.line.number.value_or(usualSize.h) / usualSize.h);
    return {std::round(size.w), std::round(size.h)};
}

Image Brush::picture(const Order& order, Extent size) const {
    // A threshold and not a cap: 500 by 500 at density 2 is 1,000,000 pixels, so it is painted at
    // 1.5 with 562,500.
    const bool large = size.w * size.h * density * density > kMostPixels;
    Canvas canvas(size, large ? density * 0.75 : density);
    if (size.least() > 0) paint(canvas, order);
    if (order.line.has("pressed")) {
        // ATOP darkens only what the brush has painted and leaves transparent parts clear. It
        // applies while `onArt` lives.
        const auto onArt = canvas.blend(CAIRO_OPERATOR_ATOP);
        canvas.rect(canvas.box()).fill(ink::black.alpha(0.25));
    }
    Image image = canvas.image();
    if (order.line.has("disabled")) image.desaturate();
    return image;
}

const Brush* findBrush(std::string_view name) {
    for (const auto family : families())
        for (const Brush& brush : family)
            if (brush.name == name) return &brush;
    return nullptr;
}

std::vector<std::string> brushNames() {
    std::vector<std::string> names;
    for (const auto family : families())
        for (const Brush& brush : family)
            names.emplace_back(brush.name);
    return names;
}

Letters lettersOf(const Line& line) {
    Letters letters = line.has("plain")      ? plain(line.ink(ink::white))
                      : line.has("outlined") ? outlined(Ink::hex(0x2a0c3c), line.ink(ink::white))
                                             : carved(line.ink(ink::gold));
    // A second ink replaces the edge colour of whichever finish was chosen.
    if (line.inks.size() > 1) letters.edge = line.inks[1];
    return letters;
}

}
