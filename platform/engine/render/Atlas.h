#pragma once

#include "engine/Image.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

/// An image made ready for a page, which takes long enough to be done on another thread.
struct AtlasImages {
    /// Padded, so that filtering at the edges stays inside the image; each level has half the resolution of the one
    /// before. None when the image cannot be had.
    std::vector<Image> levels;
    /// Every pixel has full alpha.
    bool opaque = false;

    static AtlasImages of(Image image, int levels);
};

class AtlasRegion;

/// What the pages hold.
struct AtlasUsage {
    std::int64_t bytes = 0;
    /// Of those, what the images still wanted take.
    std::int64_t wantedBytes = 0;
};

/// One texture of the graphics card, filled shelf by shelf.
struct AtlasPage {
    struct Shelf {
        int top;
        int height;
        int used;
        /// A stretch of the shelf, left of `used`, that its image no longer wants.
        struct Gap {
            int left;
            int width;
        };

        /// The images on it still wanted; once none is, the shelf is free for any that fits.
        int regions = 0;
        /// From left to right, none touching another or `used`.
        std::vector<Gap> gaps = {};

        /// An image that was still wanted leaves its place, to be taken again by one that fits.
        void leave(int left, int width);
    };

    /// 0 once the page has been dropped.
    unsigned name = 0;
    int width = 0;
    int height = 0;
    bool shared = false;
    std::vector<Shelf> shelves;
    /// The pixels on it still wanted.
    std::int64_t liveArea = 0;
    std::int64_t openedAt = 0;
    /// Opened for images copied off a page that went, and so kept however little it holds, or the two would take
    /// turns.
    bool openedForCopies = false;
    std::int64_t lastDrawn = 0;
    /// Going, as it holds little: it takes no more images, and those still wanted are copied off it as they are drawn,
    /// or all together when it goes.
    bool closing = false;
    std::int64_t closedAt = 0;
    /// The places on it still wanted.
    std::vector<AtlasRegion*> regions;

    /// A place on the shelf at `top` is handed out, or no longer wanted.
    void take(int top, std::int64_t area);
    void giveBack(int left, int top, int width, std::int64_t area);
};

/// An image's place on a page. The page may be dropped under it; its owner then uploads the image again.
class AtlasRegion {
public:
    /// Of the place on its page, padding included, in pixels from the page's first row.
    struct Spot {
        int left;
        int top;
    };

    AtlasRegion(std::shared_ptr<AtlasPage> page, Spot spot, int width, int height, bool opaque);
    AtlasRegion(const AtlasRegion&) = delete;
    AtlasRegion& operator=(const AtlasRegion&) = delete;
    ~AtlasRegion();

    bool isResident() const { return page_->name != 0 && !page_->closing; }
    /// Its page is going, but its pixels can still be copied to another.
    bool isMovable() const { return page_->name != 0 && page_->closing; }
    /// Every pixel of the image has full alpha.
    bool isOpaque() const { return opaque_; }
    AtlasPage& page() const { return *page_; }
    /// Its pixels have been copied to this place.
    void relocate(std::shared_ptr<AtlasPage> page, Spot spot);
    /// The page's coordinates of a point given in fractions of the image, from its lower-left corner.
    Vec2 locate(Vec2 point) const { return {corner_.x + point.x * extent_.x, corner_.y + point.y * extent_.y}; }
    Spot spot() const { return spot_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void settle();

    std::shared_ptr<AtlasPage> page_;
    Spot spot_;
    int width_;
    int height_;
    std::int64_t area_;
    Vec2 corner_;
    Vec2 extent_;
    bool opaque_;
};

/// Packs small images into shared pages, so that they can be drawn together, and gives large ones a page each.
class Atlas {
public:
    Atlas() = default;
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;
    ~Atlas();

    /// `padded` has a border of one pixel round the image, so that filtering at its edges stays inside it.
    std::unique_ptr<AtlasRegion> upload(const Image& padded, bool opaque);
    /// Copies a movable region's pixels to where an upload of them would go; null when the card cannot.
    std::unique_ptr<AtlasRegion> move(const AtlasRegion& region);
    /// Drops the pages that are mostly waste and, beyond the memory budget, those not drawn for longest.
    void beginFrame();
    std::int64_t frame() const { return frame_; }
    /// A frame of play does not wait for pixels that are on their way; a screenshot does.
    bool isLive() const { return live_; }
    void setLive(bool live) { live_ = live; }
    /// A frame of play that is shown only if no picture is left out of it: what it leaves out is not late yet.
    bool isHolding() const { return holding_; }
    void setHolding(bool holding) { holding_ = holding; }
    /// The pictures left out of this frame so far, as their pixels were on their way.
    int leftOut() const { return leftOut_; }
    void noteLeftOut() { ++leftOut_; }
    /// Changes whenever a page's pixels do, or a page goes.
    std::int64_t revision() const { return revision_; }
    /// Of the pages, those that are going included.
    AtlasUsage usage() const;

private:
    std::shared_ptr<AtlasPage> addPage(int width, int height, bool shared);
    /// A place on a shared page for an image of this size, padding included.
    std::pair<std::shared_ptr<AtlasPage>, AtlasRegion::Spot> reserveShared(int width, int height);
    /// Drops the closing pages that nothing is copied from any more, copying off them what is still wanted.
    void closeDown();
    void copyRest(AtlasPage& page);
    /// Has `copy` read from the page, if the card can; false if it cannot.
    bool readFrom(const AtlasPage& page, const std::function<void()>& copy);

    std::vector<std::shared_ptr<AtlasPage>> pages_;
    /// Out of `pages_`, so that all else goes as if they were gone.
    std::vector<std::shared_ptr<AtlasPage>> closing_;
    /// Reads a closing page.
    unsigned reader_ = 0;
    std::int64_t frame_ = 0;
    std::int64_t revision_ = 0;
    bool live_ = false;
    bool holding_ = false;
    int leftOut_ = 0;
    bool copying_ = false;
};

}
