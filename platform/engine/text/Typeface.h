#pragma once

#include "core/Object.h"
#include "engine/Picture.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct Glyph {
    /// Empty for a blank.
    Picture picture;
    /// From the glyph's origin on the baseline: design units for a bitmap font, pixels for a scalable one.
    Rect area;
};

/// The size at which a scalable glyph is wanted, in pixels.
struct GlyphStyle {
    int size = 0;
    int outline = 0;
};

/// A loaded font. A bitmap font measures in design units, a scalable one in fractions of the font size.
class Typeface : public Object {
public:
    virtual bool isScalable() const = 0;
    virtual double lineHeight() const = 0;
    /// From the top of a line down to its baseline.
    virtual double ascent() const = 0;
    /// Absent when the font lacks the character.
    virtual std::optional<double> advance(char32_t code) = 0;
    virtual double kerning(char32_t first, char32_t second) = 0;
    virtual const Glyph& glyph(char32_t code, GlyphStyle style) = 0;
};

/// These give nothing for a damaged font. The page of a bitmap font is looked for beside `path`.
Owned<Typeface> loadBitmapFont(std::string_view path, std::string_view description);
Owned<Typeface> loadTrueTypeFont(std::string bytes);

}
