#include "engine/Label.h"

#include "engine/Engine.h"
#include "engine/render/Texture.h"
#include "engine/text/FontCache.h"
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform {
namespace {

int lateUploadCount = 0;

/// Up to this size every size has glyphs of its own, which are drawn pixel for pixel.
constexpr int kLargestExactSize = 48;
constexpr int kCoarseSizeStep = 8;
constexpr double kLargestRasterSize = 256;

int rasterSize(double pixels) {
    if (!(pixels > 1)) return 1;
    if (pixels <= kLargestExactSize) return static_cast<int>(std::lround(pixels));
    return static_cast<int>(std::ceil(std::min(pixels, kLargestRasterSize) / kCoarseSizeStep)) * kCoarseSizeStep;
}

/// How the glyphs of a pen are rasterised.
struct Raster {
    GlyphStyle style;
    /// Drawn pixel for pixel.
    bool exact;
    double unitsPerPixel;
};

/// None when the text is too small to be seen. Glyphs rendered at another size than that of the moment, `drawnSize`,
/// are stretched to it.
std::optional<Raster> rasterFor(double fontSize, const Transform& transform, double pixelsPerDesignUnit, double outline,
                                int drawnSize = 0) {
    const double pixelsPerUnit = transform.stretch() * pixelsPerDesignUnit;
    if (!(fontSize * pixelsPerUnit >= 1)) return std::nullopt;
    const int now = rasterSize(fontSize * pixelsPerUnit);
    const int size = drawnSize > 0 ? drawnSize : now;
    const bool exact = size == now && size <= kLargestExactSize && transform.isUpright();
    const double unitsPerPixel = exact ? 1 / pixelsPerUnit : fontSize / size;
    return Raster{{size, outline > 0 ? std::min(size, rasterSize(outline / unitsPerPixel)) : 0}, exact, unitsPerPixel};
}

/// A label that changes size in this many frames of play after its last change is taken to be growing or shrinking.
constexpr std::int64_t kMovingFrames = 10;
/// The steps of size that moving text is rendered at: each covers the sizes up to this much below it, which it is
/// drawn down to without shimmering.
constexpr double kCoverStep = 1.25;
constexpr double kMostShrunk = 1.5;

int coverFor(int size) {
    int step = 1;
    while (step < size)
        step = std::max(step + 1, static_cast<int>(std::ceil(step * kCoverStep)));
    return rasterSize(step);
}

bool covers(int cover, int size) {
    return cover >= size && cover <= size * kMostShrunk;
}

/// A label that shows a number may soon show any other.
constexpr std::u32string_view kNumberCharacters = U"0123456789,.";

bool showsNumber(std::string_view text) {
    return std::ranges::any_of(text, [](char each) { return each >= '0' && each <= '9'; });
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
    prepared_ = {};
}

void Label::setShadow(Color color, Vec2 offset) {
    shadowColor_ = color;
    shadowOffset_ = offset;
}

int Label::lateUploads() {
    return lateUploadCount;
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
    prepared_ = {};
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

void Label::onEnter() {
    Node::onEnter();
    if (!std::exchange(watched_, true)) engine().fonts().watch(*this);
}

// What a label that is hidden, or faded out, will show is made too, so that it is ready when it appears. In play a
// label goes on drawing what it has until the glyphs of its new size have come.
void Label::prepareGlyphs(const Frame& frame) {
    if (!face_->isScalable() || glyphs_.empty()) return;
    const Transform world = toWorldTransform();
    const std::optional<Raster> now = rasterFor(font_.size, world, frame.pixelsPerDesignUnit, 0);
    if (!now) return;
    const int size = wantedSize(now->style.size, frame.live);
    const std::optional<Raster> plain = rasterFor(font_.size, world, frame.pixelsPerDesignUnit, 0, size);
    const std::optional<Raster> outlined =
        outlineWidth_ > 0 ? rasterFor(font_.size, world, frame.pixelsPerDesignUnit, outlineWidth_, size) : std::nullopt;
    const Prepared wanted{plain->style, outlined ? outlined->style : GlyphStyle(), frame.round};
    if (std::exchange(prepared_, wanted) != wanted) {
        const auto prepare = [&](char32_t code) {
            face_->prepare(code, plain->style);
            if (outlined) face_->prepare(code, outlined->style);
        };
        for (const PlacedGlyph& placed : glyphs_)
            prepare(placed.code);
        if (showsNumber(text_))
            for (const char32_t code : kNumberCharacters)
                if (face_->advance(code)) prepare(code);
    }
    const bool keepsDrawn = frame.live && drawnSize_ != size && drawnSize_ > 0 &&
                            !isReadyAt(size, world, frame.pixelsPerDesignUnit) &&
                            isReadyAt(drawnSize_, world, frame.pixelsPerDesignUnit);
    if (!keepsDrawn) drawnSize_ = size;
}

int Label::wantedSize(int size, std::optional<std::int64_t> liveFrame) {
    // A screenshot waits for its glyphs, and has them at the size of the moment.
    if (!liveFrame) {
        lastSize_ = size;
        coverSize_ = 0;
        return size;
    }
    if (size != lastSize_) {
        moving_ = lastSize_ > 0 && *liveFrame - sizeChangedAt_ <= kMovingFrames;
        lastSize_ = size;
        sizeChangedAt_ = *liveFrame;
    }
    if (*liveFrame - sizeChangedAt_ > kMovingFrames) moving_ = false;
    if (!moving_)
        coverSize_ = 0;
    else if (!covers(coverSize_, size))
        coverSize_ = coverFor(size);
    return coverSize_ > 0 ? coverSize_ : size;
}

bool Label::isReadyAt(int size, const Transform& world, double pixelsPerDesignUnit) const {
    const std::optional<Raster> plain = rasterFor(font_.size, world, pixelsPerDesignUnit, 0, size);
    const std::optional<Raster> outlined =
        outlineWidth_ > 0 ? rasterFor(font_.size, world, pixelsPerDesignUnit, outlineWidth_, size) : std::nullopt;
    return std::ranges::all_of(glyphs_, [&](const PlacedGlyph& placed) {
        return face_->isReady(placed.code, plain->style) && (!outlined || face_->isReady(placed.code, outlined->style));
    });
}

void Label::drawGlyphs(Canvas& canvas, const Pen& pen, double outline) const {
    const Vec2 pixelScale = canvas.pixelScale();
    const std::optional<Raster> raster = rasterFor(font_.size, pen.transform, pixelScale.y, outline, drawnSize_);
    if (pen.tint.a == 0 || !raster) return;
    const auto [style, exact, unitsPerPixel] = *raster;

    // The label and its letters snap to pixels separately, so that moving text keeps its spacing.
    Pen aligned = pen;
    if (exact) {
        aligned.transform.tx = snap(pen.transform.tx, 1 / pixelScale.x);
        aligned.transform.ty = snap(pen.transform.ty, 1 / pixelScale.y);
    }
    const int uploadsBefore = Texture::drawUploads();
    for (const PlacedGlyph& placed : glyphs_) {
        const Glyph& glyph = face_->glyph(placed.code, style);
        const Vec2 origin =
            exact ? Vec2{snap(placed.origin.x, unitsPerPixel), snap(placed.origin.y, unitsPerPixel)} : placed.origin;
        canvas.drawPicture(aligned, glyph.picture,
                           Transform::of(origin, 0, unitsPerPixel, unitsPerPixel).apply(glyph.area));
    }
    lateUploadCount += Texture::drawUploads() - uploadsBefore;
}

}
