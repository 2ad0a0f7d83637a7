#pragma once

#include "engine/Picture.h"
#include "engine/render/Atlas.h"

#include <algorithm>
#include <array>
#include <functional>
#include <future>
#include <string>

namespace platform {

/// Pictures left out of frames of play, by what they waited for.
struct LateCounts {
    /// Their pixels had been asked for ahead, and were still being decoded.
    int decoding = 0;
    /// Nothing had asked for their pixels before the frame that drew them.
    int unasked = 0;
    /// Of both, those that had been on the card before: their page went, or they were let go.
    int again = 0;

    LateCounts operator-(const LateCounts& other) const {
        return {decoding - other.decoding, unasked - other.unasked, again - other.again};
    }
};

/// Pixels that are fetched and uploaded only when they are drawn, and again after they have been dropped.
class Texture {
public:
    /// Gives premultiplied pixels, or none when they cannot be had. It may be called on another thread.
    using Source = std::function<Image()>;
    /// Hands the work of `fetchAhead` to another thread, or, given none, has the work already handed over done next.
    using Fetcher = std::function<void(std::packaged_task<AtlasImages()>)>;
    /// Each level has half the resolution of the one before; drawing small from a finer one would shimmer.
    static constexpr int kLevels = 3;
    /// The smaller levels are made only for a picture that is drawn at under half its size, as most never are.
    static constexpr int kLevelsAtFirst = 1;

    Texture(std::string name, Size pixels, Source source, int levels = kLevels);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    /// How many there are, for finding leaks.
    static int liveCount();
    /// Uploads made in this process while a frame was being drawn, where they hold it up.
    static int drawUploads();
    /// Pictures that a frame of play left out because their pixels were still on their way.
    static int latePictures();
    static LateCounts lateCounts();
    /// The frames in which pictures were left out so, counting each picture in each frame.
    static int lateFrames();

    Size pixels() const { return pixels_; }
    /// Those that are made and uploaded: the first only, until a draw asks for a smaller one.
    int levelsWanted() const { return levelsWanted_; }
    /// Has all levels made from now on, as a picture that was drawn small before is likely to be again.
    void wantAllLevels() { levelsWanted_ = levels_; }
    /// Null when the pixels cannot be had, or, in a frame of play, when they have yet to arrive: such a frame leaves
    /// the picture out rather than wait, and its pixels are fetched on another thread if there is a fetcher. A finer
    /// level that has arrived stands in for a smaller one.
    const AtlasRegion* region(Atlas& atlas, int level) {
        // Every drawn picture asks, and nearly always finds its pixels on the card.
        if (const AtlasRegion* resident = residentRegion(level)) return resident;
        return regionToCome(atlas, std::min(level, levels_ - 1));
    }
    /// `region` when the pixels of that level are on the card, which asks for nothing; null otherwise.
    const AtlasRegion* residentRegion(int level) const {
        level = std::min(level, levels_ - 1);
        return !broken_ && isResident(level) ? regions_[level].get() : nullptr;
    }
    /// Without one, pixels that have gone are fetched in the frame that draws them.
    void setFetcher(Fetcher fetcher) { fetcher_ = std::move(fetcher); }
    /// Work for another thread that spares the next upload its wait; not valid when there is nothing to do.
    std::packaged_task<AtlasImages()> fetchAhead();
    bool isFetching() const { return ahead_.valid(); }
    /// A frame has left it out, and waits for its pixels.
    bool isAwaited() const { return awaited_; }
    /// Uploads what was fetched ahead, if it has arrived, before a frame needs it; gives the pixels uploaded.
    std::int64_t uploadFetched(Atlas& atlas);
    void unload();

private:
    bool isResident(int level) const { return regions_[level] && regions_[level]->isResident(); }
    bool areWantedResident() const;
    /// The finest level below `level` that is on its page, if any.
    const AtlasRegion* finerRegion(int level) const;
    bool isMovable(int level) const { return regions_[level] && regions_[level]->isMovable(); }
    bool hasArrived() const;
    /// Copies the levels whose page is going to another page.
    void moveLevels(Atlas& atlas);
    void upload(Atlas& atlas);
    /// What a frame of play does in place of waiting or decoding.
    const AtlasRegion* regionWithoutWaiting(Atlas& atlas, int level);
    /// What `region` does when the pixels are not on the card.
    const AtlasRegion* regionToCome(Atlas& atlas, int level);

    std::string name_;
    Size pixels_;
    Source source_;
    int levels_;
    int levelsWanted_;
    bool broken_ = false;
    std::future<AtlasImages> ahead_;
    Fetcher fetcher_;
    bool late_ = false;
    bool awaited_ = false;
    /// It has been on the card, so a frame that waits for it waits for it again.
    bool wasUploaded_ = false;
    std::array<std::unique_ptr<AtlasRegion>, kLevels> regions_;
};

struct PictureData {
    std::string name;
    /// In design units.
    Size size;
    std::shared_ptr<Texture> texture;
    /// In fractions of the texture, from its lower-left corner.
    Rect part{0, 0, 1, 1};
    int users = 0;
};

/// The part of `whole` inside a rectangle of pixels counted from its top-left corner; empty when that lies outside.
Picture cutPicture(const Picture& whole, std::string name, const Rect& pixels);

/// Pixels to a design unit.
double densityOf(const Picture& picture);

}
