#pragma once

#include "painter/draw/Image.h"

#include <string>
#include <vector>

namespace standin::paint {

enum class Weight { Bold, Black };

/// The height of a capital, and of a line, at font size 1.
inline constexpr double kCapHeight = 0.66, kLineHeight = 1.16;

/// One line of text as outlines at font size 1, starting on the baseline at the origin.
struct Glyphs {
    std::vector<cairo_path_data_t> path;
    double advance = 0;
};

const Glyphs& glyphsOf(const std::string& text, Weight weight);

/// A colour emoji, cropped to its ink.
const Image& emojiImage(const std::string& emoji);

/// The house font as a file for the client, with its capitals centred on the line.
std::string fontFile(Weight weight);

}
