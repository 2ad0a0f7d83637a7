#include "engine/render/Sdl.h"
#include "engine/render/Texture.h"
#include "engine/text/Typeface.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>

namespace platform {
namespace {

using SdlFont = std::unique_ptr<TTF_Font, Releaser<TTF_CloseFont>>;

/// Text is measured at one large size, so that a label's size does not depend on the window.
constexpr int kMeasuringSize = 512;
/// More than this many glyphs means that sizes from a zoom have piled up.
constexpr std::size_t kMaxGlyphs = 4000;

/// SDL_ttf counts its users.
struct TtfLibrary {
    TtfLibrary() { TTF_Init(); }
    TtfLibrary(const TtfLibrary&) = delete;
    ~TtfLibrary() { TTF_Quit(); }
};

class TrueTypeFont final : public Typeface {
public:
    explicit TrueTypeFont(std::string bytes) : bytes_(std::move(bytes)), measuring_(open(TTF_HINTING_NONE)) {}

    bool isUsable() const { return measuring_ && lineHeight() > 0; }

    bool isScalable() const override { return true; }
    double lineHeight() const override { return fraction(TTF_FontHeight(measuring_.get())); }
    double ascent() const override { return fraction(TTF_FontAscent(measuring_.get())); }
    std::optional<double> advance(char32_t code) override {
        const auto [entry, isNew] = advances_.try_emplace(code);
        int advance = 0;
        if (isNew && TTF_GlyphIsProvided32(measuring_.get(), code) &&
            TTF_GlyphMetrics32(measuring_.get(), code, nullptr, nullptr, nullptr, nullptr, &advance) == 0)
            entry->second = fraction(advance);
        return entry->second;
    }
    double kerning(char32_t first, char32_t second) override {
        const auto [entry, isNew] = kernings_.try_emplace(std::uint64_t{first} << 32 | second);
        if (isNew) entry->second = fraction(TTF_GetFontKerningSizeGlyphs32(measuring_.get(), first, second));
        return entry->second;
    }
    const Glyph& glyph(char32_t code, GlyphStyle style) override {
        if (glyphs_.size() > kMaxGlyphs) glyphs_.clear();
        const auto [entry, isNew] = glyphs_.try_emplace({code, style.size, style.outline});
        if (isNew && code != ' ') entry->second = makeGlyph(code, style);
        return entry->second;
    }

private:
    static double fraction(int measure) { return static_cast<double>(measure) / kMeasuringSize; }

    SdlFont open(int hinting) const {
        SDL_RWops* stream = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
        SdlFont font(stream ? TTF_OpenFontRW(stream, SDL_TRUE, kMeasuringSize) : nullptr);
        if (font) TTF_SetFontHinting(font.get(), hinting);
        return font;
    }

    Glyph makeGlyph(char32_t code, GlyphStyle style) {
        if (!drawing_) drawing_ = open(TTF_HINTING_LIGHT);
        TTF_Font* font = drawing_.get();
        if (!font || TTF_SetFontSize(font, style.size) != 0) return {};
        TTF_SetFontOutline(font, 0);
        int left = 0, top = 0;
        TTF_GlyphMetrics32(font, code, &left, nullptr, nullptr, &top, nullptr);
        // The bitmap spans the line, and grows where the glyph or its outline reaches beyond that.
        left = std::min(left, 0) - style.outline;
        top = std::max(top, TTF_FontAscent(font)) + style.outline;

        TTF_SetFontOutline(font, style.outline);
        const SdlSurface surface(TTF_RenderGlyph32_Blended(font, code, {255, 255, 255, 255}));
        std::optional<Image> image = surface ? toImage(*surface) : std::nullopt;
        if (!image) return {};
        image->premultiply();
        const Size size{image->width(), image->height()};
        auto texture = std::make_shared<Texture>(
            "of a glyph", size, [pixels = std::move(*image)] { return pixels; }, 1);
        const Rect area{static_cast<double>(left), top - size.height, size.width, size.height};
        return {Picture(new PictureData{{}, size, std::move(texture)}), area};
    }

    TtfLibrary library_;
    std::string bytes_;
    SdlFont measuring_;
    SdlFont drawing_;
    std::unordered_map<char32_t, std::optional<double>> advances_;
    std::unordered_map<std::uint64_t, double> kernings_;
    std::map<std::tuple<char32_t, int, int>, Glyph> glyphs_;
};

}

Owned<Typeface> loadTrueTypeFont(std::string bytes) {
    auto font = create<TrueTypeFont>(std::move(bytes));
    return font->isUsable() ? std::move(font) : nullptr;
}

}
