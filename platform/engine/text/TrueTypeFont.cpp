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

int lateRenderCount = 0;
int renderCount = 0;

/// SDL_ttf counts its users.
struct TtfLibrary {
    TtfLibrary() { TTF_Init(); }
    TtfLibrary(const TtfLibrary&) = delete;
    ~TtfLibrary() { TTF_Quit(); }
};

struct RenderedGlyph {
    /// Premultiplied.
    Image image;
    Rect area;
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
        const auto [entry, isNew] = find(code, style);
        if (isNew && code != ' ') countLateRender();
        return entry.glyph;
    }

    void prepare(char32_t code, GlyphStyle style) override {
        const Glyph& glyph = find(code, style).first.glyph;
        if (!glyph.picture) return;
        const std::shared_ptr<Texture>& texture = glyph.picture.data()->texture;
        // Gives work only when the glyph is not on the graphics card, as after its page was dropped.
        std::packaged_task<AtlasImages()> fetch = texture->fetchAhead();
        if (!fetch.valid()) return;
        fetch();
        prepared_.push_back(texture);
    }
    void uploadPrepared(Atlas& atlas) override {
        for (const std::weak_ptr<Texture>& weak : prepared_)
            if (const std::shared_ptr<Texture> texture = weak.lock()) texture->uploadFetched(atlas);
        prepared_.clear();
    }
    // Lets go of the glyphs that the last frame did not use, rather than of all, which the next would draw again.
    bool beginFrame() override {
        ++frame_;
        if (glyphs_.size() <= kMaxGlyphs) return false;
        return std::erase_if(glyphs_, [&](const auto& entry) { return entry.second.lastUsed + 1 < frame_; }) > 0;
    }

    std::optional<RenderedGlyph> render(char32_t code, GlyphStyle style) {
        if (!drawing_) drawing_ = open(TTF_HINTING_LIGHT);
        TTF_Font* font = drawing_.get();
        if (!font || TTF_SetFontSize(font, style.size) != 0) return std::nullopt;
        TTF_SetFontOutline(font, 0);
        int left = 0, top = 0;
        TTF_GlyphMetrics32(font, code, &left, nullptr, nullptr, &top, nullptr);
        // The bitmap spans the line, and grows where the glyph or its outline reaches beyond that.
        left = std::min(left, 0) - style.outline;
        top = std::max(top, TTF_FontAscent(font)) + style.outline;

        TTF_SetFontOutline(font, style.outline);
        const SdlSurface surface(TTF_RenderGlyph32_Blended(font, code, {255, 255, 255, 255}));
        std::optional<Image> image = surface ? toImage(*surface) : std::nullopt;
        if (!image) return std::nullopt;
        image->premultiply();
        countRender();
        const double height = image->height();
        const Rect area{static_cast<double>(left), top - height, static_cast<double>(image->width()), height};
        return RenderedGlyph{std::move(*image), area};
    }

private:
    struct Entry {
        Glyph glyph;
        std::int64_t lastUsed = 0;
    };

    static double fraction(int measure) { return static_cast<double>(measure) / kMeasuringSize; }

    SdlFont open(int hinting) const {
        SDL_RWops* stream = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
        SdlFont font(stream ? TTF_OpenFontRW(stream, SDL_TRUE, kMeasuringSize) : nullptr);
        if (font) TTF_SetFontHinting(font.get(), hinting);
        return font;
    }

    /// Renders the glyph if it is new.
    std::pair<Entry&, bool> find(char32_t code, GlyphStyle style) {
        const auto [entry, isNew] = glyphs_.try_emplace({code, style.size, style.outline});
        if (isNew && code != ' ') entry->second.glyph = makeGlyph(code, style);
        entry->second.lastUsed = frame_;
        return {entry->second, isNew};
    }

    Glyph makeGlyph(char32_t code, GlyphStyle style);

    TtfLibrary library_;
    std::string bytes_;
    SdlFont measuring_;
    SdlFont drawing_;
    std::unordered_map<char32_t, std::optional<double>> advances_;
    std::unordered_map<std::uint64_t, double> kernings_;
    std::map<std::tuple<char32_t, int, int>, Entry> glyphs_;
    /// Made ahead, to be uploaded before the frame that draws them.
    std::vector<std::weak_ptr<Texture>> prepared_;
    std::int64_t frame_ = 0;
};

// The pixels are kept only until they are on the graphics card: should their page be dropped, they are rendered
// again from the font.
Glyph TrueTypeFont::makeGlyph(char32_t code, GlyphStyle style) {
    std::optional<RenderedGlyph> rendered = render(code, style);
    if (!rendered) return {};
    const Size size{rendered->image.width(), rendered->image.height()};
    auto first = std::make_shared<std::optional<Image>>(std::move(rendered->image));
    Texture::Source source = [font = Ref<TrueTypeFont>(this), code, style, first] {
        if (*first) return *std::exchange(*first, std::nullopt);
        std::optional<RenderedGlyph> again = font ? font->render(code, style) : std::nullopt;
        return again ? std::move(again->image) : Image();
    };
    auto texture = std::make_shared<Texture>("of a glyph", size, std::move(source), 1);
    return {Picture(new PictureData{{}, size, std::move(texture)}), rendered->area};
}

}

int Typeface::lateRenders() {
    return lateRenderCount;
}

void Typeface::countLateRender() {
    ++lateRenderCount;
}

int Typeface::renders() {
    return renderCount;
}

void Typeface::countRender() {
    ++renderCount;
}

Owned<Typeface> loadTrueTypeFont(std::string bytes) {
    auto font = create<TrueTypeFont>(std::move(bytes));
    return font->isUsable() ? std::move(font) : nullptr;
}

}
