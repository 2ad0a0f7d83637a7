/*
 * Draws titles, running text and emoji, and works out the sizes and line breaks they need. Glyph
 * outlines come at font size 1 and are scaled as they are placed, so a measurement at size 1 holds
 * for any size. Fitting chooses the lines, then the size, then draws each line in its finish.
 * Fitting and measuring share one block calculation and therefore agree. Icons are composed on a
 * layer of their own before they reach the canvas.
 */
#include "painter/draw/Lettering.h"

#include "painter/recipe/Words.h"

#include <cmath>

namespace standin::paint {
namespace {

constexpr double kTitleLinePitch = 0.9;

// Leaves the glyphs as the canvas's current path, ready for a chained stroke or fill. Cairo fixes
// points under the transform in force when they are added, so a later change of transform does not
// move the shape.
Canvas& shapeOf(Canvas& canvas, const Glyphs& glyphs, Point origin, double size) {
    canvas.begin();
    const auto placed = canvas.shift(origin);
    cairo_scale(canvas.cairo(), size, size);
    const cairo_path_t path{CAIRO_STATUS_SUCCESS, const_cast<cairo_path_data_t*>(glyphs.path.data()),
                            static_cast<int>(glyphs.path.size())};
    cairo_append_path(canvas.cairo(), &path);
    return canvas;
}

// Paints from the bottom up: a soft shadow and a dark lip a little lower, the edge, a rim or a
// lower copy of the face, the face itself, and relief. Each layer covers part of the one before,
// so the order matters.
void carve(Canvas& canvas, const Glyphs& glyphs, Point origin, double size, const Letters& letters) {
    const Ink face = letters.face;
    const Ink edge = letters.edge.value_or(face.darker(0.74));
    // Deep colours would sink into a dark ground without a bright rim.
    const bool rimmed = face.luma() < 0.62 && size >= 18;
    // Without a rim, the two limits meet at size 50, where both give 8.5. Above that the outline
    // grows more slowly: size 100 gets 12 and not 17.
    const double outline = rimmed ? size * 0.21 : std::min(size * 0.17, 5 + size * 0.07);
    shapeOf(canvas, glyphs, origin + Point{0, size * 0.06}, size).stroke(ink::black.alpha(0.25), outline * 1.2);
    canvas.stroke(edge.darker(0.45), outline);
    shapeOf(canvas, glyphs, origin, size).stroke(edge, outline);
    // At size 100 the edge is 21 wide and the gold 12.5, which leaves 4.25 of edge colour outside
    // the gold. The last thin stroke parts the gold from the face.
    if (rimmed)
        canvas.stroke(metal(ink::gold), size * 0.125).stroke(edge, size * 0.035);
    else
        shapeOf(canvas, glyphs, origin + Point{0, size * 0.035}, size)
            .fill(face.darker(0.36))
            .stroke(face.darker(0.36), size * 0.03);
    const Ramp ramp =
        rimmed ? Ramp{{0, face.lighter(0.6)}, {0.5, face.lighter(0.1)}, {1, face.darker(0.2)}} : metal(face);
    // The gradient runs from the top of the capitals to the baseline, whatever letters the line
    // holds, so lines of one size are shaded alike.
    shapeOf(canvas, glyphs, origin, size).fill(ramp, origin - Point{0, size * kCapHeight}, origin);
    // Size times density is the height in pixels: size 18 at density 2 just reaches 36 and gets
    // the relief.
    if (size * canvas.density() >= 36) canvas.bevel(size * 0.04, 0.85);
}

Extent blockSize(const std::vector<std::string>& lines, const Letters& letters) {
    double widest = 0;
    for (const auto& line : lines)
        widest = std::max(widest, glyphsOf(line, letters.weight()).advance);
    const double margins = 2 * letters.margin();
    // Needs at least one line, as the count is unsigned and would wrap below zero. One carved line
    // is 0.66 + 0.34 + 0.06 = 1.06 high, two are 1.96.
    return {widest + margins, kCapHeight + kTitleLinePitch * static_cast<double>(lines.size() - 1) + margins + 0.06};
}

double sizeToFit(const std::vector<std::string>& lines, Box box, const Letters& letters) {
    const Extent block = blockSize(lines, letters);
    return std::min(box.w / block.w, box.h / block.h);
}

// Line feeds in the text decide the lines outright. Otherwise each blank is tried as the one place
// to break, so this adds at most one break.
std::vector<std::string> bestLines(const std::string& text, Box box, const Letters& letters, double largest) {
    constexpr double kWorthABreak = 1.15;
    auto best = split(text, '\n');
    if (best.size() > 1) return best;
    // A break must gain more than 15%: if one line fits at size 20, two lines must exceed 23. Text
    // that already reaches `largest` on one line is never broken, since the candidates are capped
    // there too.
    double bestSize = std::min(largest, sizeToFit(best, box, letters)) * kWorthABreak;
    for (auto blank = text.find(' '); blank != std::string::npos; blank = text.find(' ', blank + 1)) {
        std::vector lines{text.substr(0, blank), text.substr(blank + 1)};
        if (const double size = std::min(largest, sizeToFit(lines, box, letters)); size > bestSize) {
            bestSize = size;
            best = std::move(lines);
        }
    }
    return best;
}

}

void drawLetters(Canvas& canvas, const std::string& line, Point origin, double size, const Letters& letters) {
    const Glyphs& glyphs = glyphsOf(line, letters.weight());
    // Cairo treats a scale of zero as an error, which would spoil later drawing on the same
    // context.
    if (glyphs.path.empty() || size <= 0) return;
    switch (letters.finish) {
    case Letters::Finish::Carved: carve(canvas, glyphs, origin, size, letters); break;
    case Letters::Finish::Outlined: {
        const Ink edge = letters.edge.value_or(letters.face.darker(0.8));
        shapeOf(canvas, glyphs, origin + Point{0, size * 0.04}, size).stroke(edge.darker(0.3), size * 0.14);
        shapeOf(canvas, glyphs, origin, size).stroke(edge, size * 0.14);
        // The stroke straddles the outline, and filling after it hides the inner half. The path
        // from the line above is used again.
        canvas.fill({{0.4, letters.face}, {1, letters.face.mixed(edge.lighter(0.75), 0.35)}});
        break;
    }
    case Letters::Finish::Plain:
        if (letters.edge) shapeOf(canvas, glyphs, origin, size).stroke(*letters.edge, size * 0.14);
        shapeOf(canvas, glyphs, origin, size).fill(letters.face);
        break;
    }
}

void fitLetters(Canvas& canvas, const std::string& text, Box box, const Letters& letters, double largest) {
    if (text.empty()) return;
    const auto lines = bestLines(text, box, letters, largest);
    const double size = std::min(largest, sizeToFit(lines, box, letters));
    // The first baseline is set so that the capitals of the whole block sit 0.02 of the size above
    // the middle, which leaves room for the shadow. One line has its baseline 0.31 below the
    // centre; two have theirs at -0.14 and 0.76.
    double baseline =
        box.centre().y + size * (kCapHeight - kTitleLinePitch * static_cast<double>(lines.size() - 1) - 0.04) / 2;
    for (const auto& line : lines) {
        drawLetters(canvas, line, {box.centre().x - glyphsOf(line, letters.weight()).advance * size / 2, baseline},
                    size, letters);
        baseline += size * kTitleLinePitch;
    }
}

Extent measureLetters(const std::string& text, double size, const Letters& letters) {
    const Extent block = blockSize(split(text, '\n'), letters) * size;
    // Rounding up keeps a later fit into this box from landing just below the wanted size.
    return {std::ceil(block.w), std::ceil(block.h)};
}

std::vector<std::string> wrapText(const std::string& text, double size, double width) {
    std::vector<std::string> lines;
    for (const auto& paragraph : split(text, '\n')) {
        if (width <= 0) {
            lines.push_back(paragraph);
            continue;
        }
        // Each paragraph opens a line before its words are read, so an empty one remains as a
        // blank line.
        lines.emplace_back();
        for (const auto& word : words(paragraph)) {
            const std::string longer = lines.back().empty() ? word : lines.back() + ' ' + word;
            // The joined line is measured afresh, blanks included. A single word wider than
            // `width` stays whole on its own line and sticks out.
            if (lines.back().empty() || glyphsOf(longer, Weight::Bold).advance * size <= width)
                lines.back() = longer;
            else
                lines.push_back(word);
        }
    }
    return lines;
}

Extent measureText(const std::vector<std::string>& lines, double size) {
    double widest = 0;
    for (const auto& line : lines)
        widest = std::max(widest, glyphsOf(line, Weight::Bold).advance);
    return {std::ceil(widest * size), std::ceil(kLineHeight * size * static_cast<double>(lines.size()))};
}

void drawIcon(Canvas& canvas, const std::string& emoji, Box box, Ink edge) {
    if (emoji.empty() || box.least() <= 0) return;
    const Image& art = emojiImage(emoji);
    const Box room = box.inset(box.least() * 0.06);
    const Extent size = art.size() * std::min(room.w / art.width(), room.h / art.height());
    const double unit = size.most() / 100;

    // The layer has 8 units to spare on each side. The outline's 1.9, the shadow's drop of 2 and
    // its blur of 3 come to 6.9.
    Canvas layer({size.w + 16 * unit, size.h + 16 * unit}, canvas.density());
    Canvas flat(layer.box().size(), canvas.density());
    flat.draw(art, Box::around(flat.box().centre(), size));
    // Painting onto an alpha-only surface keeps the coverage and drops the colours. The mask
    // matches the flat image pixel for pixel, so radii given to it are multiplied by the density.
    const Mask shape{Image(flat.image().width(), flat.image().height(), 1, CAIRO_FORMAT_A8)};
    cairo_t* stencil = cairo_create(shape.alpha.surface());
    cairo_set_source_surface(stencil, flat.image().surface(), 0, 0);
    cairo_paint(stencil);
    cairo_destroy(stencil);

    const Mask outline = shape.grown(1.9 * unit * canvas.density());
    layer.paintMask(outline.blurred(3 * unit * canvas.density()), ink::black.alpha(0.55), {0, 2 * unit});
    layer.paintMask(outline, edge);
    layer.draw(flat.image(), {0, 0, flat.image().size().w, flat.image().size().h});
    // The relief follows the emoji's own shape and not the grown one, so the outline stays flat.
    layer.bevel(shape, 4.5 * unit, 0.55);
    canvas.draw(layer.image(), Box::around(box.centre(), layer.image().size()));
}

}
