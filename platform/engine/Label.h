#pragma once

#include "engine/Node.h"
#include "engine/text/Typeface.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

/// A ".fnt" file is a bitmap font, which has its own size; ".ttf" and ".otf" are TrueType; all else is the system font.
struct Font {
    static constexpr double kDefaultSize = 18;

    std::string file = {};
    double size = kDefaultSize;

    static Font system(double size = kDefaultSize) { return {{}, size}; }
    bool isBitmap() const { return file.ends_with(".fnt"); }
};

enum class TextAlign { Left, Center, Right };
enum class VerticalAlign { Top, Center, Bottom };

/// UTF-8 text, anchored at its centre. Its size follows every change at once; `setColor` colours it.
class Label : public Node {
public:
    /// A missing font is reported, and the system font stands in.
    explicit Label(std::string_view text = {}, Font font = {});

    const std::string& text() const { return text_; }
    void setText(std::string_view text);
    const Font& font() const { return font_; }
    void setFont(Font font);
    void setFontSize(double size);

    void setAlignment(TextAlign horizontal, VerticalAlign vertical = VerticalAlign::Top);
    /// Wraps lines that are wider; 0 for no limit. The label stays only as wide as its longest line.
    void setMaxLineWidth(double width);
    /// Wraps and aligns in a box that becomes the label's size; a side of 0 follows the text.
    void setDimensions(Size box);
    /// 0 for the font's own.
    void setLineHeight(double height);
    double lineHeight() const;
    int lineCount() const { return lineCount_; }
    void setLetterSpacing(double spacing);

    /// Not for bitmap fonts. Neither changes the label's size.
    void setOutline(Color color, double width);
    void setShadow(Color color, Vec2 offset);

    NodeInfo describe() const override;

    /// Glyphs of scalable fonts that a draw had to upload, in this process, where they hold up its frame.
    static int lateUploads();

protected:
    void draw(Canvas& canvas, const Pen& pen) const override;
    void onEnter() override;

private:
    friend class FontCache;

    struct PlacedGlyph {
        char32_t code;
        /// The left end of the glyph's advance, on its baseline.
        Vec2 origin;
    };

    /// The glyphs that a frame will draw and the styles they were made in, as of a round of `FontCache`.
    struct Prepared {
        GlyphStyle plain;
        GlyphStyle outlined;
        std::int64_t round = -1;

        bool operator==(const Prepared&) const = default;
    };

    /// What the font cache tells the labels before a frame.
    struct Frame {
        double pixelsPerDesignUnit;
        std::int64_t round;
        /// The count of frames of play, in one; none for a screenshot.
        std::optional<std::int64_t> live;
    };

    void arrange();
    double glyphScale() const;
    void drawGlyphs(Canvas& canvas, const Pen& pen, double outline) const;
    /// Makes ahead the glyphs that the next frame will draw, and for a number those of any other number.
    void prepareGlyphs(const Frame& frame);
    /// The size in pixels to render glyphs at: that of the moment, or, while the label grows or shrinks in play, a
    /// step that covers the sizes it passes through.
    int wantedSize(int size, std::optional<std::int64_t> liveFrame);
    /// All the glyphs that the label draws at this size in pixels are made.
    bool isReadyAt(int size, const Transform& world, double pixelsPerDesignUnit) const;

    std::string text_;
    Font font_;
    Owned<Typeface> face_;
    std::vector<PlacedGlyph> glyphs_;
    TextAlign horizontal_ = TextAlign::Left;
    VerticalAlign vertical_ = VerticalAlign::Top;
    Size box_;
    double maxLineWidth_ = 0;
    double lineHeight_ = 0;
    double letterSpacing_ = 0;
    int lineCount_ = 0;
    Color outlineColor_;
    double outlineWidth_ = 0;
    Color shadowColor_{0, 0, 0, 0};
    Vec2 shadowOffset_;
    Prepared prepared_;
    /// The size in pixels that its glyphs are drawn at; 0 for that of the moment.
    int drawnSize_ = 0;
    /// A step that covers the sizes the label passes through, while it grows or shrinks; 0 when it is still.
    int coverSize_ = 0;
    int lastSize_ = 0;
    std::int64_t sizeChangedAt_ = 0;
    bool moving_ = false;
    /// Known to the font cache.
    bool watched_ = false;
};

}
