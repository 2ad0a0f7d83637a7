/*
 * Turns text into outlines and emoji into pictures, and prepares the font file that goes to the
 * client. The two lookups keep what they have made in maps and lay text out through Pango on the
 * first request alone. One lock guards both the maps and the font libraries. The font file takes
 * another path: Fontconfig names the installed file, and its vertical metrics are rewritten in
 * memory.
 */
#include "painter/draw/Typeface.h"

#include "painter/draw/Canvas.h"
#include "shell/detail/Disk.h"

#include <cmath>
#include <fontconfig/fontconfig.h>
#include <map>
#include <mutex>
#include <pango/pangocairo.h>
#include <stdexcept>

// Fontconfig holds its patterns by offsets, which the leak checker cannot follow. The sanitizer runtime looks these
// two up by their reserved names.
extern "C" const char* __lsan_default_suppressions() { // NOLINT(bugprone-reserved-identifier)
    return "leak:libfontconfig\n";
}
extern "C" const char* __lsan_default_options() { // NOLINT(bugprone-reserved-identifier)
    return "print_suppressions=0";
}

namespace standin::paint {
namespace {

constexpr const char* kFamily = "League Spartan";
constexpr const char* kEmojiFamily = "Noto Color Emoji";
// Text is laid out this large and scaled down to size 1 afterwards. Pango counts in whole units of
// 1/1024, so a large size loses less to rounding. Layout and tracing must use the same value.
constexpr double kOutlineSize = 200;
/// The size at which the emoji font holds its bitmaps.
constexpr double kEmojiSize = 109;

/// Pango and Fontconfig are used by one thread at a time.
class FontAccess {
public:
    // The lock lasts as long as the object. The mutex is not recursive, so a thread that holds one
    // of these must not make a second, nor call a function here that does.
    FontAccess() : lock_(mutex()) {}

    /// Calls `use` with the text laid out at the origin of the canvas.
    template <class Use>
    void layOut(const std::string& text, const char* family, PangoWeight weight, double size, Use use) const {
        // Made on the first call, under the lock, and kept for good. A static in a template exists
        // once for each type of `Use`, so glyphs and emoji have separate contexts.
        static PangoContext* const context = makeContext();
        PangoFontDescription* font = pango_font_description_new();
        pango_font_description_set_family(font, family);
        pango_font_description_set_weight(font, weight);
        pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
        PangoLayout* layout = pango_layout_new(context);
        pango_layout_set_font_description(layout, font);
        pango_layout_set_text(layout, text.c_str(), -1);
        // The layout lives only during this call; `use` must copy whatever it wants to keep.
        use(layout);
        g_object_unref(layout);
        pango_font_description_free(font);
    }

private:
    static std::mutex& mutex() {
        static std::mutex shared;
        return shared;
    }

    static PangoContext* makeContext() {
        PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_new());
        cairo_font_options_t* options = cairo_font_options_create();
        // Hinting would bend outlines and round advances to the pixels of one size, and they could
        // not be scaled to others.
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
        return context;
    }

    std::scoped_lock<std::mutex> lock_;
};

Glyphs trace(PangoLayout* layout) {
    // Cairo leaves out the glyphs that lie far outside a surface, and this kind has no bounds.
    cairo_surface_t* endless = cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr);
    cairo_t* scratch = cairo_create(endless);
    pango_cairo_layout_line_path(scratch, pango_layout_get_line_readonly(layout, 0));
    // The path is already in place, so scaling now changes only how it reads back: a point 100
    // units along is copied as 0.5.
    cairo_scale(scratch, kOutlineSize, kOutlineSize);
    cairo_path_t* path = cairo_copy_path(scratch);
    int width = 0;
    pango_layout_get_size(layout, &width, nullptr);
    // The elements are copied before Cairo frees its path. The width is in Pango units, so 204800
    // / (200 * 1024) gives an advance of 1.
    Glyphs glyphs{{path->data, path->data + path->num_data}, width / (kOutlineSize * PANGO_SCALE)};
    cairo_path_destroy(path);
    cairo_destroy(scratch);
    cairo_surface_destroy(endless);
    return glyphs;
}

Image photograph(PangoLayout* layout) {
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    const Canvas full({double(width), double(height)}, 1);
    pango_cairo_show_layout(full.cairo(), layout);
    // A negative inset adds one pixel on each side, so the ink keeps a clear border when it is
    // scaled.
    const Box ink = full.image().inkBounds().inset(-1);
    Canvas cropped(ink.size(), 1);
    // Moves the full picture so that the corner of the crop lands on 0, 0.
    cropped.draw(full.image(), full.box().moved(-ink.x, -ink.y));
    return cropped.image();
}

std::string installedFontPath(Weight weight) {
    const FontAccess access;
    FcPattern* wanted = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, kFamily, FC_WEIGHT, FcTypeInteger,
                                       weight == Weight::Black ? FC_WEIGHT_EXTRABOLD : FC_WEIGHT_BOLD, nullptr);
    FcDefaultSubstitute(wanted);
    FcResult result{};
    FcPattern* found = FcFontMatch(nullptr, wanted, &result);
    FcChar8* file = nullptr;
    if (found) FcPatternGetString(found, FC_FILE, 0, &file);
    // Fontconfig owns the file name, so it is copied before the pattern is destroyed.
    std::string path = file ? reinterpret_cast<const char*>(file) : "";
    if (found) FcPatternDestroy(found);
    FcPatternDestroy(wanted);
    return path;
}

/// Edits the tables of an OpenType file in place.
class FontTables {
public:
    // Holds a reference, so the bytes must outlive this object.
    explicit FontTables(std::string& bytes) : bytes_(bytes) {}

    // Returns where a table starts. The directory begins at byte 12 with 16 bytes a table, and the
    // 32-bit offset is read as two halves, high one first.
    std::size_t find(std::string_view tag) const {
        for (std::size_t table = 0, record = 12; table < read(4); ++table, record += 16)
            if (bytes_.compare(record, 4, tag) == 0) return read(record + 8) << 16 | read(record + 10);
        throw std::runtime_error("the house font lacks a table");
    }
    std::size_t read(std::size_t at) const {
        return std::size_t{static_cast<std::uint8_t>(bytes_.at(at))} << 8 |
               static_cast<std::uint8_t>(bytes_.at(at + 1));
    }
    // Stores a signed 16-bit number, high byte first: -250 becomes ff 06. The value must fit that
    // range.
    void write(std::size_t at, double value) {
        const long whole = std::lround(value);
        bytes_.at(at) = static_cast<char>(whole >> 8);
        bytes_.at(at + 1) = static_cast<char>(whole);
    }

private:
    std::string& bytes_;
};

}

// The reference stays good after the lock is released, because map entries do not move and none is
// removed.
const Glyphs& glyphsOf(const std::string& text, Weight weight) {
    static std::map<std::pair<std::string, Weight>, Glyphs> known;
    const FontAccess access;
    const auto [entry, isNew] = known.try_emplace({text, weight});
    Glyphs& glyphs = entry->second;
    if (isNew)
        access.layOut(text, kFamily, weight == Weight::Black ? PANGO_WEIGHT_ULTRABOLD : PANGO_WEIGHT_BOLD, kOutlineSize,
                      [&](PangoLayout* layout) { glyphs = trace(layout); });
    return glyphs;
}

const Image& emojiImage(const std::string& emoji) {
    static std::map<std::string, Image> known;
    const FontAccess access;
    const auto [entry, isNew] = known.try_emplace(emoji);
    // The length is in UTF-8 bytes, and one code point takes at most 4. Longer sequences are
    // passed on as they are.
    Image& image = entry->second;
    // A lone sign such as a heart or a star would otherwise come out as plain text.
    const bool needsSelector = emoji.size() <= 4;
    if (isNew)
        access.layOut(needsSelector ? emoji + "\uFE0F" : emoji, kEmojiFamily, PANGO_WEIGHT_NORMAL, kEmojiSize,
                      [&](PangoLayout* layout) { image = photograph(layout); });
    return image;
}

std::string fontFile(Weight weight) {
    auto bytes = platform::disk::read(installedFontPath(weight));
    if (!bytes) throw std::runtime_error("the font League Spartan is not installed");
    FontTables tables(*bytes);
    const auto em = static_cast<double>(tables.read(tables.find("head") + 18));
    for (const std::size_t metrics : {tables.find("hhea") + 4, tables.find("OS/2") + 68}) {
        // With 1000 units to the em, the ascent is 910 and the descent -250, together the line
        // height of 1160. Capitals 660 high then have 250 above and 250 below. Both tables get the
        // same numbers, since platforms differ in which one they read.
        tables.write(metrics, em * (kLineHeight + kCapHeight) / 2);
        tables.write(metrics + 2, -em * (kLineHeight - kCapHeight) / 2);
        tables.write(metrics + 4, 0);
    }
    return *bytes;
}

}
