#include "engine/render/DecodeQueue.h"
#include "engine/render/Sdl.h"
#include "engine/render/Texture.h"
#include "engine/text/Typeface.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <tuple>
#include <unordered_map>

namespace platform {
namespace {

/// The library's fonts share one FreeType library, whose fonts may be opened and closed on one thread at a time.
std::mutex& libraryMutex() {
    static std::mutex mutex;
    return mutex;
}

struct FontCloser {
    void operator()(TTF_Font* font) const {
        const std::lock_guard lock(libraryMutex());
        TTF_CloseFont(font);
    }
};

using SdlFont = std::unique_ptr<TTF_Font, FontCloser>;

/// Text is measured at one large size, so that a label's size does not depend on the window.
constexpr int kMeasuringSize = 512;
/// More than this many glyphs means that sizes from a zoom have piled up.
constexpr std::size_t kMaxGlyphs = 4000;

int lateRenderCount = 0;
int renderCount = 0;
std::atomic<int> workerRenderCount = 0;

/// SDL_ttf counts its users.
struct TtfLibrary {
    TtfLibrary() {
        const std::lock_guard lock(libraryMutex());
        TTF_Init();
    }
    TtfLibrary(const TtfLibrary&) = delete;
    ~TtfLibrary() {
        const std::lock_guard lock(libraryMutex());
        TTF_Quit();
    }
};

struct RenderedGlyph {
    /// Premultiplied.
    Image image;
    Rect area;
};

/// Opens the font at `size` pixels.
SdlFont openFont(const std::string& bytes, int size, int hinting) {
    const std::lock_guard lock(libraryMutex());
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SdlFont font(stream ? TTF_OpenFontRW(stream, SDL_TRUE, size) : nullptr);
    if (font) TTF_SetFontHinting(font.get(), hinting);
    return font;
}

/// Renders glyphs on any thread, one at a time; glyphs on their way and textures that render theirs again share it.
class GlyphRenderer {
public:
    explicit GlyphRenderer(std::shared_ptr<const std::string> bytes) : bytes_(std::move(bytes)) {}

    std::optional<RenderedGlyph> render(char32_t code, GlyphStyle style) {
        const std::lock_guard lock(mutex_);
        if (!font_) font_ = openFont(*bytes_, kMeasuringSize, TTF_HINTING_LIGHT);
        TTF_Font* font = font_.get();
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
        if (DecodeQueue::isWorker())
            ++workerRenderCount;
        else
            ++renderCount;
        const double height = image->height();
        const Rect area{static_cast<double>(left), top - height, static_cast<double>(image->width()), height};
        return RenderedGlyph{std::move(*image), area};
    }

private:
    TtfLibrary library_;
    std::shared_ptr<const std::string> bytes_;
    std::mutex mutex_;
    SdlFont font_;
};

/// A glyph being rendered on a worker.
struct GlyphOnItsWay {
    char32_t code;
    GlyphStyle style;
    std::optional<RenderedGlyph> rendered;
    /// Ready once `rendered` is set.
    std::future<AtlasImages> done;
};

class TrueTypeFont final : public Typeface {
public:
    explicit TrueTypeFont(std::string bytes)
        : bytes_(std::make_shared<const std::string>(std::move(bytes))),
          measuring_(openFont(*bytes_, kMeasuringSize, TTF_HINTING_NONE)),
          renderer_(std::make_shared<GlyphRenderer>(bytes_)) {}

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
    // A draw in a frame of play does not wait for a glyph on its way: it leaves it out, and the frame is held back.
    const Glyph& glyph(char32_t code, GlyphStyle style) override {
        const auto [entry, isNew] = find(code, style);
        if (isNew && !entry.onItsWay && code != ' ') countLateRender();
        if (entry.onItsWay) {
            // What comes in the middle of a frame of play waits for the next, so that it is uploaded before it.
            if (live_) {
                live_->noteLeftOut();
                return blank_;
            }
            arrive(entry, true);
        }
        return entry.glyph;
    }

    void prepare(char32_t code, GlyphStyle style) override {
        Entry& entry = find(code, style).first;
        if (entry.onItsWay || !entry.glyph.picture) return;
        const std::shared_ptr<Texture>& texture = entry.glyph.picture.data()->texture;
        // Gives work only when the glyph is not on the graphics card, as after its page was dropped.
        std::packaged_task<AtlasImages()> fetch = texture->fetchAhead();
        if (!fetch.valid()) return;
        if (worker_)
            worker_->push(std::move(fetch), texture.get());
        else
            fetch();
        prepared_.push_back(texture);
    }
    void uploadPrepared(Atlas& atlas) override {
        std::erase_if(onItsWay_, [&](const Key& key) {
            const auto found = glyphs_.find(key);
            return found == glyphs_.end() || !found->second.onItsWay || arrive(found->second, false);
        });
        std::erase_if(prepared_, [&](const std::weak_ptr<Texture>& weak) {
            const std::shared_ptr<Texture> texture = weak.lock();
            if (texture) texture->uploadFetched(atlas);
            return !texture || !texture->isFetching();
        });
    }
    bool isReady(char32_t code, GlyphStyle style) override {
        const auto found = glyphs_.find({code, style.size, style.outline});
        return found != glyphs_.end() && (!found->second.onItsWay || arrive(found->second, false));
    }
    // Lets go of the glyphs that the last frame did not use, rather than of all, which the next would draw again.
    bool beginFrame(DecodeQueue* worker, Atlas* live) override {
        worker_ = worker;
        live_ = live;
        ++frame_;
        if (glyphs_.size() <= kMaxGlyphs) return false;
        return std::erase_if(glyphs_, [&](const auto& entry) { return entry.second.lastUsed + 1 < frame_; }) > 0;
    }
    void endFrame() override {
        worker_ = nullptr;
        live_ = nullptr;
    }

private:
    using Key = std::tuple<char32_t, int, int>;

    struct Entry {
        Glyph glyph;
        std::int64_t lastUsed = 0;
        std::shared_ptr<GlyphOnItsWay> onItsWay;
    };

    static double fraction(int measure) { return static_cast<double>(measure) / kMeasuringSize; }

    /// Renders the glyph if it is new: on the worker in a frame of play, at once otherwise.
    std::pair<Entry&, bool> find(char32_t code, GlyphStyle style) {
        const auto [found, isNew] = glyphs_.try_emplace({code, style.size, style.outline});
        Entry& entry = found->second;
        if (isNew && code != ' ') {
            if (worker_)
                sendToWorker(entry, code, style);
            else
                entry.glyph = makeGlyph(code, style);
        }
        entry.lastUsed = frame_;
        return {entry, isNew};
    }

    void sendToWorker(Entry& entry, char32_t code, GlyphStyle style) {
        auto onItsWay = std::make_shared<GlyphOnItsWay>(GlyphOnItsWay{code, style});
        // The task holds its glyph weakly: the glyph holds the task's future, and a strong hold both ways would keep
        // a glyph that is dropped before it arrives, with its task, for ever.
        std::packaged_task<AtlasImages()> task([renderer = renderer_, weak = std::weak_ptr(onItsWay), code, style] {
            if (const std::shared_ptr<GlyphOnItsWay> glyph = weak.lock())
                glyph->rendered = renderer->render(code, style);
            return AtlasImages();
        });
        onItsWay->done = task.get_future();
        worker_->push(std::move(task), onItsWay.get());
        entry.onItsWay = std::move(onItsWay);
        onItsWay_.emplace_back(code, style.size, style.outline);
    }

    /// Takes the glyph from the worker once it has come, or, with `wait`, when it comes.
    bool arrive(Entry& entry, bool wait) {
        GlyphOnItsWay& onItsWay = *entry.onItsWay;
        if (!wait && onItsWay.done.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        std::optional<RenderedGlyph> rendered;
        try {
            onItsWay.done.get();
            rendered = std::move(onItsWay.rendered);
        } catch (const std::future_error&) {
            // The worker was closed before it began.
            rendered = renderer_->render(onItsWay.code, onItsWay.style);
        }
        entry.glyph = rendered ? makeGlyph(std::move(*rendered), onItsWay.code, onItsWay.style) : Glyph();
        entry.onItsWay.reset();
        // In play it goes on the graphics card before the frame, with the glyphs prepared for it.
        if (worker_ && entry.glyph.picture) {
            const std::shared_ptr<Texture>& texture = entry.glyph.picture.data()->texture;
            if (std::packaged_task<AtlasImages()> fetch = texture->fetchAhead(); fetch.valid()) {
                fetch();
                prepared_.push_back(texture);
            }
        }
        return true;
    }

    Glyph makeGlyph(char32_t code, GlyphStyle style);
    Glyph makeGlyph(RenderedGlyph rendered, char32_t code, GlyphStyle style);

    TtfLibrary library_;
    std::shared_ptr<const std::string> bytes_;
    SdlFont measuring_;
    std::shared_ptr<GlyphRenderer> renderer_;
    std::unordered_map<char32_t, std::optional<double>> advances_;
    std::unordered_map<std::uint64_t, double> kernings_;
    std::map<Key, Entry> glyphs_;
    /// The glyphs on their way from the worker.
    std::vector<Key> onItsWay_;
    /// Made ahead, to be uploaded before the frame that draws them.
    std::vector<std::weak_ptr<Texture>> prepared_;
    std::int64_t frame_ = 0;
    DecodeQueue* worker_ = nullptr;
    Atlas* live_ = nullptr;
    Glyph blank_;
};

Glyph TrueTypeFont::makeGlyph(char32_t code, GlyphStyle style) {
    std::optional<RenderedGlyph> rendered = renderer_->render(code, style);
    return rendered ? makeGlyph(std::move(*rendered), code, style) : Glyph();
}

// The pixels are kept only until they are on the graphics card: should their page be dropped, they are rendered
// again from the font.
Glyph TrueTypeFont::makeGlyph(RenderedGlyph rendered, char32_t code, GlyphStyle style) {
    const Size size{rendered.image.width(), rendered.image.height()};
    auto first = std::make_shared<std::optional<Image>>(std::move(rendered.image));
    Texture::Source source = [renderer = renderer_, code, style, first] {
        if (*first) return *std::exchange(*first, std::nullopt);
        std::optional<RenderedGlyph> again = renderer->render(code, style);
        return again ? std::move(again->image) : Image();
    };
    auto texture = std::make_shared<Texture>("of a glyph", size, std::move(source), 1);
    return {Picture(new PictureData{{}, size, std::move(texture)}), rendered.area};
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

int Typeface::workerRenders() {
    return workerRenderCount;
}

void Typeface::countRender() {
    ++renderCount;
}

Owned<Typeface> loadTrueTypeFont(std::string bytes) {
    auto font = create<TrueTypeFont>(std::move(bytes));
    return font->isUsable() ? std::move(font) : nullptr;
}

}
