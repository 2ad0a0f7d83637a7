/*
 * Keeps one typeface for each font file, loaded when first asked for, and falls back to a system
 * font when a file cannot serve. Each frame, `prepareGlyphs` begins the frame on the faces, passes
 * its settings to the watched labels, and only then has the faces upload what was prepared;
 * `endFrame` closes it. Labels are held by weak references, so the list is swept of those that are
 * gone or out of the scene.
 */
#include "engine/text/FontCache.h"

#include "core/Error.h"
#include "core/Runtime.h"
#include "engine/Label.h"
#include "engine/render/Atlas.h"
#include "engine/render/DecodeQueue.h"
#include "shell/Files.h"

#include <algorithm>

namespace platform {
namespace {

constexpr std::string_view kSystemFonts[] = {
    "fonts/system.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
};

bool namesFile(const Font& font) {
    return font.isBitmap() || font.file.ends_with(".ttf") || font.file.ends_with(".TTF") || font.file.ends_with(".otf");
}

}

FontCache::FontCache() = default;

FontCache::~FontCache() = default;

Typeface& FontCache::typeface(const Font& font) {
    // A name without a font file's ending goes straight to the system font, and is not reported as
    // missing.
    if (!namesFile(font)) return systemTypeface();
    const std::string fullPath = files().fullPath(font.file);
    if (fullPath.empty()) reportMissing(font.file);
    Typeface* face = fullPath.empty() ? nullptr : load(fullPath, font);
    return face ? *face : systemTypeface();
}

Typeface* FontCache::load(const std::string& fullPath, const Font& font) {
    // A face that fails to load stays in the map as null, so later requests neither read the file
    // nor log the error again.
    const auto [entry, isNew] = byFullPath_.try_emplace(fullPath);
    if (isNew) {
        std::string bytes = files().read(fullPath).value_or("");
        entry->second = font.isBitmap() ? loadBitmapFont(font.file, bytes) : loadTrueTypeFont(std::move(bytes));
        if (!entry->second) logLine(LogLevel::Error, "cannot use the font " + fullPath);
    }
    return entry->second.get();
}

Typeface& FontCache::systemTypeface() {
    for (const std::string_view name : kSystemFonts) {
        // `system_` is a second hold beside the map's, so `releaseUnused` does not let this face
        // go. A file that will not load leaves it null, and the next name is tried.
        if (system_) break;
        if (files().exists(name)) system_ = Owned<Typeface>(load(files().fullPath(name), Font::system()));
    }
    if (!system_) fail("there is no system font; install DejaVu Sans");
    return *system_;
}

void FontCache::releaseUnused() {
    for (auto& [path, face] : byFullPath_) {
        // A font survives the loss of this hold only if a label has another.
        const Ref<Typeface> watched = face;
        face.reset();
        face = Owned<Typeface>(watched.get());
    }
    // Files that failed to load go too, and are read afresh at the next request.
    std::erase_if(byFullPath_, [](const auto& entry) { return !entry.second; });
}

void FontCache::watch(Label& label) {
    // Without frames drawn nothing else forgets them.
    if (labels_.size() >= 2 * labelsKept_) forgetLeftLabels();
    labels_.emplace_back(label);
}

void FontCache::forgetLeftLabels() {
    std::erase_if(labels_, [](const Ref<Label>& label) {
        if (label && label->isInScene()) return false;
        if (label) label->watched_ = false;
        return true;
    });
    // `watch` sweeps again at twice this number: with 300 labels left and a lower floor, at 600.
    // The floor spares a short list from constant sweeps.
    labelsKept_ = std::max(labels_.size(), kFewLabels);
}

void FontCache::prepareGlyphs(Atlas& atlas, Vec2 pixelScale) {
    const bool live = atlas.isLive();
    if (live && !worker_) worker_ = std::make_unique<DecodeQueue>();
    if (live) ++liveFrames_;
    bool letGo = false;
    // `|=` still calls `beginFrame` on the remaining faces once one has given true, where `||`
    // would skip them.
    for (const auto& [path, face] : byFullPath_)
        if (face) letGo |= face->beginFrame(live ? worker_.get() : nullptr, live ? &atlas : nullptr);
    // Any page may have been dropped along with glyphs on it.
    if (letGo || std::exchange(atlasRevision_, atlas.revision()) != atlas.revision()) ++round_;

    // This must come before the loop below, which uses each reference without checking it for
    // null.
    forgetLeftLabels();
    const Label::Frame frame{pixelScale.y, round_, live ? std::optional(liveFrames_) : std::nullopt};
    for (const Ref<Label>& label : labels_)
        label->prepareGlyphs(frame);
    for (const auto& [path, face] : byFullPath_)
        if (face) face->uploadPrepared(atlas);
}

void FontCache::endFrame() {
    for (const auto& [path, face] : byFullPath_)
        if (face) face->endFrame();
}

}
