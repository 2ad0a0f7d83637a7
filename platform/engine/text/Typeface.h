#pragma once

#include "core/Object.h"
#include "engine/Picture.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Atlas;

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

    bool operator==(const GlyphStyle&) const = default;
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

    // A draw that has to make its glyphs waits for them; these make them ready before it.

    /// Makes the glyph, if need be, and has it put on the graphics card at the next `uploadPrepared`.
    virtual void prepare(char32_t, GlyphStyle) {}
    virtual void uploadPrepared(Atlas&) {}
    /// Before the glyphs of a frame are prepared; true when glyphs were let go, which may have been prepared.
    virtual bool beginFrame() { return false; }

    /// Glyphs that `glyph` had to render, in this process: those asked for by a draw hold up its frame.
    static int lateRenders();
    /// Every glyph rendered from a font in this process, ahead of a draw or inside it, and again after its page went.
    static int renders();

protected:
    static void countLateRender();
    static void countRender();
};

/// These give nothing for a damaged font. The page of a bitmap font is looked for beside `path`.
Owned<Typeface> loadBitmapFont(std::string_view path, std::string_view description);
Owned<Typeface> loadTrueTypeFont(std::string bytes);

}
