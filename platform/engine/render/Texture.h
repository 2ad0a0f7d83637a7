#pragma once

#include "engine/Picture.h"
#include "engine/render/Atlas.h"

#include <array>
#include <functional>
#include <future>
#include <string>

namespace platform {

/// Pixels that are fetched and uploaded only when they are drawn, and again after they have been dropped.
class Texture {
public:
    /// Gives premultiplied pixels, or none when they cannot be had. It may be called on another thread.
    using Source = std::function<Image()>;
    /// Each level has half the resolution of the one before; drawing small from a finer one would shimmer.
    static constexpr int kLevels = 3;

    Texture(std::string name, Size pixels, Source source, int levels = kLevels);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    /// How many there are, for finding leaks.
    static int liveCount();
    /// Uploads made in this process while a frame was being drawn, where they hold it up.
    static int drawUploads();

    Size pixels() const { return pixels_; }
    /// Null when the pixels cannot be had.
    const AtlasRegion* region(Atlas& atlas, int level);
    /// Work for another thread that spares the next upload its wait; not valid when there is nothing to do.
    std::packaged_task<AtlasImages()> fetchAhead();
    bool isFetching() const { return ahead_.valid(); }
    /// Uploads what was fetched ahead, if it has arrived, before a frame needs it; gives the pixels uploaded.
    std::int64_t uploadFetched(Atlas& atlas);
    void unload();

private:
    bool isResident(int level) const { return regions_[level] && regions_[level]->isResident(); }
    void upload(Atlas& atlas);

    std::string name_;
    Size pixels_;
    Source source_;
    int levels_;
    bool broken_ = false;
    std::future<AtlasImages> ahead_;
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
