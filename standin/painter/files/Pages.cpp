/*
 * Paints pictures that share one page: the characters of a bitmap font and the frames of a sheet.
 * Both painters draw their pictures first, hand them to packPage, and then write a text that gives
 * the rectangles on the page. The rectangles come back in the order of the pictures, and both
 * painters rely on that to match them by index. The page lies beside the text under the same path
 * with another ending, and the text refers to it by file name alone.
 */
#include "painter/brushes/Brush.h"
#include "painter/files/Files.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/core.h>

namespace standin::paint {
namespace {

/// Capitals only: the client falls back to them for small letters.
constexpr std::string_view kCharacters = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZx$%+-.,:/!?()'&*=#";
constexpr double kUsualFontSize = 28;

/// With `signs`, these capitals are drawn as the pictures that stand for coins, stars and loyalty points, as the
/// figures of quests and albums write them.
struct Sign {
    char letter;
    // A recipe line, painted by the brush of its kind. That kind must be one that findBrush knows.
    std::string_view line;
};
constexpr std::array kSigns{Sign{'J', "coin"}, Sign{'X', "star"}, Sign{'L', "icon 🍀"}};
// In ems. A sign 0.8 wide in the middle of an advance of 1 leaves 0.1 free on both sides.
constexpr double kSignAdvance = 1.0, kSignSide = 0.8;

// The pointer leads into the constant table, so it stays valid.
const Sign* signOf(char character, bool signs) {
    if (!signs) return nullptr;
    const auto sign = std::ranges::find(kSigns, character, &Sign::letter);
    return sign == kSigns.end() ? nullptr : &*sign;
}

/// Digits are of one width, so that a number does not jitter while it counts.
double advanceOf(char character, const Letters& letters, bool signs) {
    if (signOf(character, signs)) return kSignAdvance;
    const bool isDigit = character >= '0' && character <= '9';
    const double tracking = letters.finish == Letters::Finish::Plain ? 0 : 0.03;
    // In ems. All digits are measured as `0` and drawn together a little: if `0` measures 0.6, a
    // digit advances 0.57, plus 0.03 of tracking unless the finish is plain.
    return glyphsOf(std::string(1, isDigit ? '0' : character), letters.weight()).advance * (isDigit ? 0.95 : 1) +
           tracking;
}

/// A sign stands on the baseline and reaches a little above the capitals.
void drawSign(Canvas& cell, const Sign& sign, Point middle, double em) {
    const Line line(Item{std::string(sign.line)});
    const Brush* brush = findBrush(line.kind);
    const Extent size{em * kSignSide, em * kSignSide};
    cell.draw(brush->picture({line, Style{}}, size), Box::around(middle, size));
}

}

// Fills rows from left to right without sorting. Four pictures of 30 by 30 have an area of 4 * 32
// * 32 = 4096, so the width is 64 * 1.15 rounded up to 74. Two fit in a row, the second row starts
// at 34, and the page is 74 by 66.
std::pair<Image, std::vector<Box>> packPage(const std::vector<Image>& pictures, double density) {
    double area = 0, width = 0;
    for (const Image& picture : pictures) {
        area += (picture.width() + 2) * (picture.height() + 2);
        width = std::max<double>(width, picture.width() + 4);
    }
    width = std::max(width, std::ceil(std::sqrt(area) * 1.15));
    std::vector<Box> places;
    Point next{2, 2};
    double bottom = 2;
    for (const Image& picture : pictures) {
        // The page is at least 4 wider than its widest picture, so any picture fits at the start
        // of a row. `bottom` lies below the tallest picture so far, which keeps rows from
        // overlapping.
        if (next.x + picture.width() + 2 > width) next = {2, bottom};
        places.push_back({next.x, next.y, double(picture.width()), double(picture.height())});
        next.x += picture.width() + 2;
        bottom = std::max(bottom, places.back().bottom() + 2);
    }
    // Drawn at density 1 because the places are in pixels. The real density is put on the finished
    // page.
    Canvas page({width, bottom}, 1);
    for (std::size_t i = 0; i < pictures.size(); ++i)
        page.draw(pictures[i], places[i]);
    return {page.image().withDensity(density), places};
}

Painted paintBitmapFont(const std::string& path, const Line& font, double scale) {
    font.allowOnly({"plain outlined signs"});
    const Letters letters = lettersOf(font);
    const bool signs = font.has("signs");
    const double size = font.number.value_or(kUsualFontSize), em = size * kSharp;
    const double margin = std::ceil(em * 0.24), lineHeight = std::round(em * kLineHeight);
    // Puts capitals in the middle of the line: above and below them remains half of the line
    // height less the cap height.
    const double base = std::round(em * (kLineHeight + kCapHeight) / 2);

    std::vector<Image> glyphs;
    std::vector<Box> inks;
    for (const char character : kCharacters) {
        const std::string text(1, character);
        const double advance = advanceOf(character, letters, signs) * em;
        // The margin leaves room for what reaches beyond the advance. It is added left, right and
        // below but not above, so xoffset takes it off again and yoffset does not.
        Canvas cell({std::ceil(advance) + 2 * margin, lineHeight + margin}, 1);
        // Both ways centre the character in its advance, so a narrow digit sits in the middle of
        // the common digit width. A sign's middle is half its side above the baseline, so it
        // stands on it.
        if (const Sign* sign = signOf(character, signs))
            drawSign(cell, *sign, {margin + advance / 2, base - em * kSignSide / 2}, em);
        else
            drawLetters(cell, text, {margin + (advance - glyphsOf(text, letters.weight()).advance * em) / 2, base}, em,
                        letters);
        const Box ink = inks.emplace_back(cell.image().inkBounds());
        Canvas glyph(ink.size(), 1);
        // Shifts the cell so that the corner of its ink falls on the glyph's origin, and the rest
        // is cut off.
        glyph.draw(cell.image(), cell.box().moved(-ink.x, -ink.y));
        glyphs.push_back(glyph.image());
    }
    const auto [page, places] = packPage(glyphs, kSharp);
    const std::string pagePath = withEnding(path, ".png");
    std::string text = fmt::format("info face=\"house\" size={}\ncommon lineHeight={} base={} scaleW={} scaleH={} "
                                   "pages=1\npage id=0 file=\"{}\"\n",
                                   std::lround(em), std::lround(lineHeight), std::lround(base), page.width(),
                                   page.height(), fileName(pagePath));
    // Glyph, place and ink at index i belong to character i, as all were added in the order of
    // kCharacters.
    for (std::size_t i = 0; i < places.size(); ++i)
        text += fmt::format("char id={} x={} y={} width={} height={} xoffset={} yoffset={} xadvance={}\n",
                            int(kCharacters[i]), int(places[i].x), int(places[i].y), int(places[i].w), int(places[i].h),
                            int(inks[i].x - margin), int(inks[i].y),
                            std::lround(advanceOf(kCharacters[i], letters, signs) * em));
    return {{path, text}, {pagePath, encodePng(page, scale)}};
}

Painted paintSheet(const Entry& entry, double scale) {
    std::vector<Image> pictures;
    std::vector<std::pair<std::string, std::size_t>> frames;
    // Frames that share a surface go onto the page once, and their names point to the same
    // rectangle.
    std::map<cairo_surface_t*, std::size_t> known;
    std::vector<Image> kept;
    for (const Item& item : entry.item.children) {
        const auto names = Line(item).texts;
        const auto images = paintFrames(item, entry.style, names.size());
        kept.insert(kept.end(), images.begin(), images.end());
        for (std::size_t i = 0; i < names.size(); ++i) {
            const auto [place, isNew] = known.try_emplace(images[i].surface(), pictures.size());
            if (isNew) pictures.push_back(images[i]);
            frames.emplace_back(names[i], place->second);
        }
    }
    // A sheet has one density, that of its finest frame.
    double density = kSoft;
    for (const Image& picture : pictures)
        density = std::max(density, picture.density());
    // Redrawn before packing, since packPage counts pixels: a frame of size 20 takes 40 of them at
    // density 2. Order stays the same, so the indices in `frames` still hold.
    for (Image& picture : pictures) {
        Canvas finer(picture.size(), density);
        finer.draw(picture, finer.box());
        picture = finer.image();
    }
    const auto [page, places] = packPage(pictures, density);
    const std::string pagePath = withEnding(entry.paths.front(), ".png");
    std::string text =
        fmt::format("<plist version=\"1.0\"><dict>\n<key>texture</key><string>{}</string>\n<key>frames</key><dict>\n",
                    fileName(pagePath));
    for (const auto& [name, index] : frames) {
        const Box place = places[index];
        text += fmt::format("<key>{}</key><string>{} {} {} {}</string>\n", name, int(place.x), int(place.y),
                            int(place.w), int(place.h));
    }
    return {{entry.paths.front(), text + "</dict>\n</dict></plist>\n"}, {pagePath, encodePng(page, scale)}};
}

}
