#include "engine/render/Texture.h"

#include "core/Runtime.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <ranges>

namespace platform {

namespace {

int liveTextures = 0;
int uploadsInDraw = 0;
int latePictureCount = 0;
LateCounts lateCauses;
int lateFrameCount = 0;

}

Texture::Texture(std::string name, Size pixels, Source source, int levels)
    : name_(std::move(name)), pixels_(pixels), source_(std::move(source)), levels_(levels),
      levelsWanted_(std::min(levels, kLevelsAtFirst)) {
    ++liveTextures;
}

Texture::~Texture() {
    --liveTextures;
}

int Texture::liveCount() {
    return liveTextures;
}

int Texture::drawUploads() {
    return uploadsInDraw;
}

int Texture::latePictures() {
    return latePictureCount;
}

LateCounts Texture::lateCounts() {
    return lateCauses;
}

int Texture::lateFrames() {
    return lateFrameCount;
}

const AtlasRegion* Texture::regionToCome(Atlas& atlas, int level) {
    if (broken_) return nullptr;
    if (level >= levelsWanted_) wantAllLevels();
    if (atlas.isLive() && fetcher_) return regionWithoutWaiting(atlas, level);
    ++uploadsInDraw;
    upload(atlas);
    // What was fetched ahead may have come before the smaller levels were wanted.
    if (!broken_ && !isResident(level)) upload(atlas);
    return broken_ ? nullptr : regions_[level].get();
}

bool Texture::areWantedResident() const {
    return std::ranges::all_of(std::views::iota(0, levelsWanted_), [&](int level) { return isResident(level); });
}

const AtlasRegion* Texture::finerRegion(int level) const {
    for (int finer = level - 1; finer >= 0; --finer)
        if (isResident(finer)) return regions_[finer].get();
    return nullptr;
}

// Copies on the graphics card are quick; only pixels that have arrived are uploaded. While a smaller level is on its
// way, as when a picture is first drawn small, a finer one stands in rather than the picture being left out.
const AtlasRegion* Texture::regionWithoutWaiting(Atlas& atlas, int level) {
    const bool queuedBefore = ahead_.valid();
    moveLevels(atlas);
    if (!areWantedResident() && hasArrived()) {
        ++uploadsInDraw;
        upload(atlas);
    }
    if (!areWantedResident()) fetcher_(ahead_.valid() ? std::packaged_task<AtlasImages()>() : fetchAhead());
    if (isResident(level)) {
        late_ = false;
        return regions_[level].get();
    }
    if (const AtlasRegion* finer = finerRegion(level)) return finer;
    atlas.noteLeftOut();
    awaited_ = true;
    if (atlas.isHolding()) return nullptr;
    if (!std::exchange(late_, true)) {
        ++latePictureCount;
        ++(queuedBefore ? lateCauses.decoding : lateCauses.unasked);
        if (wasUploaded_) ++lateCauses.again;
    }
    ++lateFrameCount;
    return nullptr;
}

bool Texture::hasArrived() const {
    return ahead_.valid() && ahead_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::int64_t Texture::uploadFetched(Atlas& atlas) {
    if (!hasArrived()) return 0;
    upload(atlas);
    return broken_ ? 0 : static_cast<std::int64_t>(pixels_.width * pixels_.height);
}

void Texture::moveLevels(Atlas& atlas) {
    for (int level = 0; level < levels_; ++level)
        if (isMovable(level))
            if (std::unique_ptr<AtlasRegion> moved = atlas.move(*regions_[level])) regions_[level] = std::move(moved);
}

// All levels wanted at once, or a picture that grows into view would be decoded for each. A level whose page is going
// is copied off it instead, and the picture is decoded only when some level cannot be. Pixels fetched before the
// smaller levels were wanted give only the levels they have; the rest are fetched again.
void Texture::upload(Atlas& atlas) {
    std::optional<AtlasImages> images;
    for (int level = 0; level < levelsWanted_; ++level) {
        if (isResident(level)) continue;
        if (isMovable(level))
            if (std::unique_ptr<AtlasRegion> moved = atlas.move(*regions_[level])) {
                regions_[level] = std::move(moved);
                continue;
            }
        if (!images) images = ahead_.valid() ? ahead_.get() : AtlasImages::of(source_(), levelsWanted_);
        broken_ = images->levels.empty();
        if (broken_) return logLine(LogLevel::Error, "cannot decode the picture " + name_);
        if (level >= std::ssize(images->levels)) break;
        regions_[level] = atlas.upload(images->levels[level], images->opaque);
        wasUploaded_ = true;
    }
    // What was fetched for levels that were copied instead is not wanted.
    ahead_ = {};
    awaited_ = false;
}

std::packaged_task<AtlasImages()> Texture::fetchAhead() {
    // A level may have gone with its page while the others stayed; one whose page is going is copied off it.
    const bool allResident = std::ranges::all_of(std::views::iota(0, levelsWanted_), [&](int level) {
        return isResident(level) || (regions_[level] && regions_[level]->isMovable());
    });
    if (broken_ || ahead_.valid() || allResident) return {};
    std::packaged_task<AtlasImages()> task(
        [source = source_, levels = levelsWanted_] { return AtlasImages::of(source(), levels); });
    ahead_ = task.get_future();
    return task;
}

void Texture::unload() {
    ahead_ = {};
    regions_ = {};
}

Picture cutPicture(const Picture& whole, std::string name, const Rect& pixels) {
    const Size all = whole.data()->texture->pixels();
    const bool inside = pixels.x >= 0 && pixels.y >= 0 && pixels.right() <= all.width && pixels.top() <= all.height;
    if (!inside || pixels.width <= 0 || pixels.height <= 0) return {};
    const Rect part{pixels.x / all.width, 1 - pixels.top() / all.height, pixels.width / all.width,
                    pixels.height / all.height};
    return Picture(
        new PictureData{std::move(name), pixels.size() * (1 / densityOf(whole)), whole.data()->texture, part});
}

double densityOf(const Picture& picture) {
    return picture.data()->texture->pixels().width * picture.data()->part.width / picture.size().width;
}

}
