#pragma once

#include "core/Geometry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// What the start of a picture file says.
struct ImageHeader {
    int width = 0;
    int height = 0;
    /// Pixels to a design unit.
    double density = 1;

    /// Absent for anything but a PNG or JPEG of a sane size.
    static std::optional<ImageHeader> read(std::string_view bytes);
};

/// Pixels in memory, in rows from the top.
class Image {
public:
    Image() = default;
    Image(int width, int height, Color fill = {0, 0, 0, 0});
    /// Absent for a damaged file.
    static std::optional<Image> decode(std::string_view bytes);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }
    Color& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    const Color& at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    Color* data() { return pixels_.data(); }
    const Color* data() const { return pixels_.data(); }

    /// The bytes of a PNG file; empty on failure.
    std::string toPng(double density = 1) const;

    void premultiply();
    void flipVertically();
    /// Half the size, rounded up.
    Image halved() const;
    /// With the outermost pixels repeated once all round, so that filtering reaches no neighbour on a shared page.
    Image padded() const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Color> pixels_;
};

}
