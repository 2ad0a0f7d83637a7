/*
 * Draws a picture in up to nine cells: corners keep the size of the borders, edges stretch along
 * one axis, the middle along both. `bands` works out the four cell edges of one axis, and
 * `drawSlices` pairs the two axes and draws each cell that has an area.
 */
#include "engine/Canvas.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {

/// The edges of the three bands along one axis: where they are drawn, and where they lie in the picture.
struct Bands {
    std::array<double, 4> drawn;
    std::array<double, 4> source;
};

Bands bands(double start, double length, double pictureLength, double low, double high) {
    // Borders that do not fit shrink together.
    const double fit = low + high > length && length >= 0 ? length / (low + high) : 1;
    // Borders of 10 and 30 in a length of 20 give a fit of 0.5 and edges at 0, 5, 5 and 20: the
    // middle band is empty and is skipped when drawing.
    return {{start, start + low * fit, start + length - high * fit, start + length},
            {0, std::min(1.0, low / pictureLength), std::max(0.0, 1 - high / pictureLength), 1}};
}

}

void Canvas::drawSlices(const Pen& pen, const Picture& picture, const Rect& area, const Insets& borders) {
    if (!picture) return;
    const Bands x = bands(area.x, area.width, picture.size().width, borders.left, borders.right);
    const Bands y = bands(area.y, area.height, picture.size().height, borders.bottom, borders.top);
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            const auto cell = [&](const std::array<double, 4>& xs, const std::array<double, 4>& ys) {
                return Rect{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            };
            const Rect drawn = cell(x.drawn, y.drawn);
            if (drawn.width > 0 && drawn.height > 0) drawPicture(pen, picture, drawn, cell(x.source, y.source));
        }
    }
}

}
