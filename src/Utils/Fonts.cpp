#include "Utils/Fonts.h"

#include "Config.h"

#include <algorithm>

namespace casino {
namespace {

constexpr double kBitmapFontScale = 0.5;
/// A cut text keeps at least this many bytes, or nothing at all.
constexpr std::size_t kShortestCut = 11;

struct NumberedFont {
    int number;
    std::string_view file;
};

/// Number 25 has no file: it is the system font.
constexpr NumberedFont kFonts[] = {
    {1, "fonts/ziti1.fnt"},     {2, "fonts/ziti2.fnt"},
    {3, "fonts/ziti3.fnt"},     {4, "fonts/ziti4.fnt"},
    {5, "fonts/ziti5.fnt"},     {6, "fonts/ziti6.fnt"},
    {7, "fonts/USUZI.ttf"},     {8, "fonts/ziti8.ttf"},
    {9, "fonts/eurostile.ttf"}, {10, "fonts/ziti10.fnt"},
    {11, "fonts/ziti11.fnt"},   {12, "fonts/ARLRDBD_new.ttf"},
    {13, "fonts/ziti13.fnt"},   {14, "fonts/MinionPro-Regular.otf"},
    {15, "fonts/utsaah.ttf"},   {16, "fonts/BRITANIC.ttf"},
    {17, "fonts/ziti17.fnt"},   {18, "fonts/ziti18.fnt"},
    {19, "fonts/ziti19.fnt"},   {20, "fonts/ziti20.fnt"},
    {21, "fonts/BKANT.ttf"},    {22, "fonts/ziti22.fnt"},
    {23, "fonts/ziti23.fnt"},   {24, "fonts/OstrichSans-Heavy.ttf"},
    {26, "fonts/ziti26.fnt"},   {27, "fonts/ziti27.fnt"},
    {28, "fonts/ziti28.fnt"},   {29, "fonts/ziti29.fnt"},
    {30, "fonts/ziti30.fnt"},   {31, "fonts/eurostile-bold.ttf"},
    {102, "fonts/ziti2.ttf"},
};

struct SystemFont {
    int number;
    std::string_view name;
    double size;
    Color color = Color::white();
};

/// What Windows shows in place of some numbered fonts.
constexpr SystemFont FONTS_WINDOWS[] = {
    {1, "Trebuchet MS", 18, {139, 83, 5}},   {2, "Arial Black", 19},
    {3, "Arial Black", 24, {87, 27, 0}},     {4, "Arial", 19, {246, 227, 160}},
    {5, "Arial Black", 30, {246, 227, 160}}, {7, "Trebuchet MS", 12, {80, 0, 0}},
    {10, "Symbol", 40, {255, 245, 88}},      {26, "Tahoma", 17, {255, 84, 237}},
};

// Null on other platforms and for fonts without a row, and the caller then goes on to the font
// file.
const SystemFont* windowsStandIn(const FontId& font) {
    if (config().platform != "windows") return nullptr;
    const auto* row = std::ranges::find(FONTS_WINDOWS, font.number, &SystemFont::number);
    return row == std::end(FONTS_WINDOWS) ? nullptr : row;
}

bool startsCharacter(std::string_view text, std::size_t offset) {
    // In UTF-8 every byte after the first of a character has the form 10xxxxxx. The end of the
    // text counts as a start and is tested first, because there is no byte to read there.
    return offset == text.size() || (static_cast<unsigned char>(text[offset]) & 0xC0) != 0x80;
}

}

std::string FONTS::fileOf(const FontId& font) {
    const auto* row = std::ranges::find(kFonts, font.number, &NumberedFont::number);
    // A `FontId` made from a number has an empty path, so an unlisted number such as 25 gives an
    // empty file name.
    return row == std::end(kFonts) ? font.path : std::string(row->file);
}

std::string_view FONTS::getSysFont() {
    if (quor::isIOS()) return "Arial-BoldMT";
    if (quor::isAmazon()) return "Arial";
    if (quor::isAndroid()) return "Droid Serif";
    return {};
}

Owned<Label> FONTS::newLabel(const FontId& font, std::string_view text, double size) {
    if (const SystemFont* standIn = windowsStandIn(font)) {
        // Drawn at the scale of the bitmap font that it replaces, so that callers who rescale that font by their own
        // measure (the header's balance, for one) see it at the same size.
        const bool replacesBitmap = fileOf(font).ends_with(".fnt");
        // Number 1 asks for size 18 and replaces a bitmap font, so it is made at 36 and shown at
        // 0.5. Number 7 replaces a .ttf and keeps size 12 at scale 1. The caller's `size` plays no
        // part in either.
        const double scale = replacesBitmap ? kBitmapFontScale : 1;
        auto label = create<Label>(text, Font{std::string(standIn->name), standIn->size / scale});
        label->setScale(scale);
        label->setColor(standIn->color);
        return label;
    }
    if (font.path == "sys") return create<Label>(text, Font{std::string(getSysFont()), size});

    const Font file{fileOf(font), size};
    if (file.isBitmap()) {
        auto label = create<Label>(text, file);
        label->setScale(kBitmapFontScale);
        return label;
    }
    // The system font also takes the .otf of number 14 and the empty name of number 25.
    return create<Label>(text, file.file.ends_with(".ttf") ? file : Font::system(size));
}

Ref<Label> FONTS::addLabel(NodeArg parent, const Placement& placement, const FontId& font, std::string_view text,
                           double size) {
    auto label = newLabel(font, text, size);
    label->place(placement);
    return parent->addChild(std::move(label));
}

NumberFont::NumberFont(const FontId& fontId, std::optional<Numeric> value, NumberStyle style, std::string prefix,
                       double size)
    : prev(std::move(prefix)), style(style) {
    // The text is drawn by a child, which follows the opacity and colour of this node only through
    // these two settings.
    setCascadeOpacity(true);
    setCascadeColor(true);
    // The label must exist before the first `setString`, which writes into it.
    font = addChild(FONTS::newLabel(fontId, {}, size));
    if (value) setString(*value);
}

std::string NumberFont::setString(Numeric value) {
    return setString(FONTS::format(value, style));
}

std::string NumberFont::setString(std::string_view text) {
    // Works on a copy, so the prefix stays the same for the next text.
    font->setText(std::string(prev).append(text));
    return font->text();
}

// Tries longer and longer beginnings in the label itself, since only the label can measure them.
// The dots come on top of `cutWidth`, so it should lie below `maxWidth` by their width.
void quor::setLabelWithMaxWidth(Ref<Label> label, std::string_view text, double maxWidth, double cutWidth) {
    const std::string whole(text); // `text` may be the label's own
    label->setText(whole);
    if (label->width() <= maxWidth) return;

    std::size_t fitting = 0;
    for (std::size_t length = kShortestCut; length <= whole.size(); ++length) {
        // A cut inside a multi-byte character would leave broken text.
        if (!startsCharacter(whole, length)) continue;
        label->setText(whole.substr(0, length));
        // Stops at the first beginning that is too wide. If even the shortest one is, `fitting` is
        // still 0 and only the dots remain.
        if (label->width() > cutWidth) break;
        fitting = length;
    }
    label->setText(whole.substr(0, fitting) + "...");
}

double quor::getFntWidth(Ref<Node> label) {
    // Counts the label's own scale, not that of its parents.
    return label ? label->width() * label->scaleX() : 0;
}

}
