#pragma once

#include "painter/brushes/Brush.h"

namespace standin::paint {

/// A line of the kit with its size and place worked out. Pictures, layouts and clips are all made from these.
struct Element {
    enum class Kind {
        Picture,
        Group,
        Gap,
        Text,
        Amount,
        Box,
        Shade,
        Scroll,
        Pages,
        Slider,
        Check,
        Field,
        Image,
        Layout,
        Clip,
        Particles,
        Event
    };

    Line line;
    Kind kind = Kind::Group;
    const Brush* brush = nullptr;

    Extent size;
    /// The box in which its children are placed. It is larger than `size` in a scroll view, and it is empty for a
    /// group without a size, whose children count from its middle.
    Extent content;
    /// Its middle, from the middle of its parent, y up.
    Point centre;
    Point anchor{0.5, 0.5};
    double zoom = 1;
    /// The lines of a text, and the width at which they were wrapped (0 when they were not).
    std::vector<std::string> text;
    double wrap = 0;

    std::vector<Element> children;

    double fontSize() const;
    Extent footprint() const { return size * zoom; }
    /// From its middle to its anchor.
    Point pivot() const;
};

/// Builds the tree under a file's line. Without a size of its own the root takes `usualSize`, or when that is absent
/// the size of its largest child. A centred root has its origin in the middle.
Element arrange(const Item& file, const Style& style, std::optional<Extent> usualSize, bool centred = false);

/// The picture of a brush that the kit itself asks for, such as a slider's thumb.
Image paintLine(const std::string& text, const Origin& origin, const Style& style);

}
