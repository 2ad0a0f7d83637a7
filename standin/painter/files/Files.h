#pragma once

#include "painter/draw/Image.h"
#include "painter/recipe/Expansion.h"

#include <map>
#include <string>

/// From entries of a recipe to the bytes of the files that the client reads.
namespace standin::paint {

/// Path to bytes.
using Painted = std::map<std::string, std::string>;

/// The entry's own files, and those that go with them, such as the page of a font.
Painted paintEntry(const Entry& entry);

/// The pictures of a file's line, `count` frames of them. Frames that look alike share their pixels.
std::vector<Image> paintFrames(const Item& file, const Style& style, std::size_t count);

// `scale` is that at which the client shows the file: its sizes are divided by it.
Painted paintLayout(const Entry& entry, double scale);
Painted paintClip(const Entry& entry, double scale);
Painted paintBitmapFont(const std::string& path, const Line& font, double scale);
Painted paintParticles(const std::string& path, const Line& line, const Style& style, double scale);
Painted paintSheet(const Entry& entry, double scale);

std::string encodePng(const Image& image, double scale = 1);
std::string md5(std::string_view bytes);
/// The path with another ending.
std::string withEnding(const std::string& path, std::string_view ending);
std::string fileName(const std::string& path);

/// Lays pictures out in rows on one page, two pixels apart. Returns the page and their rectangles in pixels.
std::pair<Image, std::vector<Box>> packPage(const std::vector<Image>& pictures, double density);

}
