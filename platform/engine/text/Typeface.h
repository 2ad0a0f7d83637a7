#pragma once

#include "core/Object.h"
#include "engine/Picture.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Atlas;
class DecodeQueue;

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
    /// Whether the glyph is made, so that a draw has it at once.
    virtual bool isReady(char32_t, GlyphStyle) { return true; }
    /// Before the glyphs of a frame are prepared; true when glyphs were let go, which may have been prepared. Given a
    /// worker, the frame is one of play: glyphs are rendered there, and one that a draw asks for before it has come is
    /// left out of the frame, which `live` then holds back.
    virtual bool beginFrame(DecodeQueue* /*worker*/, Atlas* /*live*/) { return false; }
    /// The frame is drawn.
    virtual void endFrame() {}

    /// Glyphs that `glyph` had to render, in this process: those asked for by a draw hold up its frame.
    static int lateRenders();
    /// Glyphs rendered on the game's thread in this process, ahead of a draw or inside it, and again after their page
    /// went; those rendered on a worker are not counted.
    static int renders();
    /// Glyphs rendered on a worker in this process, for frames of play.
    static int workerRenders();

protected:
    static void countLateRender();
    static void countRender();
};

/// These give nothing for a damaged font. The page of a bitmap font is looked for beside `path`.
Owned<Typeface> loadBitmapFont(std::string_view path, std::string_view description);
Owned<Typeface> loadTrueTypeFont(std::string bytes);

}
