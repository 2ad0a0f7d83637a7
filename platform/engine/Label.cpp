#include "engine/Label.h"

#include "engine/Engine.h"
#include "engine/text/FontCache.h"
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

/// Up to this size every size has glyphs of its own, which are drawn pixel for pixel.
constexpr int kLargestExactSize = 48;
constexpr int kCoarseSizeStep = 8;
constexpr double kLargestRasterSize = 256;

int rasterSize(double pixels) {
    if (!(pixels > 1)) return 1;
    if (pixels <= kLargestExactSize) return static_cast<int>(std::lround(pixels));
    return static_cast<int>(std::ceil(std::min(pixels, kLargestRasterSize) / kCoarseSizeStep)) * kCoarseSizeStep;
}

double snap(double value, double step) {
    return std::round(value / step) * step;
}

/// The share of the spare room that goes before the text.
double leadingShare(TextAlign align) {
    return align == TextAlign::Left ? 0 : align == TextAlign::Center ? 0.5 : 1;
}

double leadingShare(VerticalAlign align) {
    return align == VerticalAlign::Top ? 0 : align == VerticalAlign::Center ? 0.5 : 1;
}

}

Label::Label(std::string_view text, Font font) : text_(text) {
    setAnchor(anchors::center);
    setFont(std::move(font));
}

void Label::setText(std::string_view text) {
    if (text_ == text) return;
    text_ = text;
    arrange();
}

void Label::setFont(Font font) {
    face_ = Owned<Typeface>(&engine().fonts().typeface(font));
    font_ = std::move(font);
    arrange();
}

void Label::setFontSize(double size) {
    font_.size = size;
    arrange();
}

void Label::setAlignment(TextAlign horizontal, VerticalAlign vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
    arrange();
}

void Label::setMaxLineWidth(double width) {
    maxLineWidth_ = width;
    arrange();
}

void Label::setDimensions(Size box) {
    box_ = box;
    arrange();
}

void Label::setLineHeight(double height) {
    lineHeight_ = height;
    arrange();
}

double Label::lineHeight() const {
    return lineHeight_ > 0 ? lineHeight_ : face_->lineHeight() * glyphScale();
}

void Label::setLetterSpacing(double spacing) {
    letterSpacing_ = spacing;
    arrange();
}

void Label::setOutline(Color color, double width) {
    outlineColor_ = color;
    outlineWidth_ = width;
}

void Label::setShadow(Color color, Vec2 offset) {
    shadowColor_ = color;
    shadowOffset_ = offset;
}

NodeInfo Label::describe() const {
    return {"label", text_};
}

double Label::glyphScale() const {
    return face_->isScalable() ? font_.size : 1;
}

void Label::arrange() {
    const double scale = glyphScale();
    const std::vector<TextLine> lines =
        breakLines(text_, *face_, {scale, letterSpacing_, box_.width > 0 ? box_.width : maxLineWidth_});
    lineCount_ = static_cast<int>(lines.size());
    const double pitch = lineHeight();

    Size extent{0, lineCount_ * pitch};
    for (const TextLine& line : lines)
        extent.width = std::max(extent.width, line.width());
    const Size box{box_.width > 0 ? box_.width : extent.width, box_.height > 0 ? box_.height : extent.height};

    // Letters stand in the middle of a line that is higher or lower than the font's own.
    double baseline = box.height - (box.height - extent.height) * leadingShare(vertical_) -
                      (pitch - face_->lineHeight() * scale) / 2 - face_->ascent() * scale;
    glyphs_.clear();
    for (const TextLine& line : lines) {
        const double indent = (box.width - line.width()) * leadingShare(horizontal_);
        for (const TextLine::Letter& letter : line.letters)
            glyphs_.push_back({letter.code, {indent + letter.left, baseline}});
        baseline -= pitch;
    }
    setSize(box);
}

void Label::draw(Canvas& canvas, const Pen& pen) const {
    if (!face_->isScalable()) {
        for (const PlacedGlyph& placed : glyphs_) {
            const Glyph& glyph = face_->glyph(placed.code, {});
            canvas.drawPicture(pen, glyph.picture, Transform::of(placed.origin).apply(glyph.area));
        }
        return;
    }

    // The label's colour is that of the letters alone.
    Pen plain = pen;
    plain.tint = {255, 255, 255, pen.tint.a};
    if (shadowColor_.a > 0) {
        Pen shadow = plain.tinted(shadowColor_);
        shadow.transform = pen.transform * Transform::of(shadowOffset_);
        drawGlyphs(canvas, shadow, outlineWidth_);
    }
    if (outlineWidth_ > 0) drawGlyphs(canvas, plain.tinted(outlineColor_), outlineWidth_);
    drawGlyphs(canvas, pen, 0);
}

void Label::drawGlyphs(Canvas& canvas, const Pen& pen, double outline) const {
    const Vec2 pixelScale = canvas.pixelScale();
    const double pixelsPerUnit = pen.transform.stretch() * pixelScale.y;
    if (pen.tint.a == 0 || !(font_.size * pixelsPerUnit >= 1)) return;

    const int size = rasterSize(font_.size * pixelsPerUnit);
    const bool exact = size <= kLargestExactSize && pen.transform.isUpright();
    const double unitsPerPixel = exact ? 1 / pixelsPerUnit : font_.size / size;
    const GlyphStyle style{size, outline > 0 ? std::min(size, rasterSize(outline / unitsPerPixel)) : 0};

    // The label and its letters snap to pixels separately, so that moving text keeps its spacing.
    Pen aligned = pen;
    if (exact) {
        aligned.transform.tx = snap(pen.transform.tx, 1 / pixelScale.x);
        aligned.transform.ty = snap(pen.transform.ty, 1 / pixelScale.y);
    }
    for (const PlacedGlyph& placed : glyphs_) {
        const Glyph& glyph = face_->glyph(placed.code, style);
        const Vec2 origin =
            exact ? Vec2{snap(placed.origin.x, unitsPerPixel), snap(placed.origin.y, unitsPerPixel)} : placed.origin;
        canvas.drawPicture(aligned, glyph.picture,
                           Transform::of(origin, 0, unitsPerPixel, unitsPerPixel).apply(glyph.area));
    }
}

}
