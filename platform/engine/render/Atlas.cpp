#include "engine/render/Atlas.h"

#include <GLES2/gl2.h>
#include <algorithm>

namespace platform {
namespace {

constexpr int kPageSide = 2048;
constexpr int kLargestShared = 512;
constexpr std::int64_t kPageArea = std::int64_t{kPageSide} * kPageSide;
// 96 MB, which a phone of modest means can spare, and enough for the richest machine's art at once.
constexpr std::int64_t kBudgetPixels = 6 * kPageArea;
/// Shelf heights are rounded up to this, so that similar images share shelves.
constexpr int kShelfStep = 8;

using Spot = AtlasRegion::Spot;

int shelfHeightFor(int height) {
    return (height + kShelfStep - 1) / kShelfStep * kShelfStep;
}

bool isFree(const AtlasPage::Shelf& shelf) {
    return shelf.regions == 0 && shelf.used == 0;
}

// The free shelf that wastes least, cut down to the height that a new one would have.
std::optional<Spot> reserveFreeShelf(AtlasPage& page, int width, int height) {
    if (width > page.width) return std::nullopt;
    auto best = page.shelves.end();
    for (auto shelf = page.shelves.begin(); shelf != page.shelves.end(); ++shelf)
        if (isFree(*shelf) && shelf->height >= height && (best == page.shelves.end() || shelf->height < best->height))
            best = shelf;
    if (best == page.shelves.end()) return std::nullopt;
    if (const int wanted = shelfHeightFor(height); best->height > wanted + wanted / 4) {
        const AtlasPage::Shelf rest{best->top + wanted, best->height - wanted, 0};
        best->height = wanted;
        best = std::prev(page.shelves.insert(std::next(best), rest));
    }
    best->used = width;
    return Spot{0, best->top};
}

// A gap that an image left, or else the end of the shelf.
std::optional<int> reserveOnShelf(AtlasPage::Shelf& shelf, int width, int pageWidth) {
    const auto gap = std::ranges::find_if(shelf.gaps, [&](const auto& each) { return each.width >= width; });
    if (gap != shelf.gaps.end()) {
        const int left = gap->left;
        gap->left += width;
        gap->width -= width;
        if (gap->width == 0) shelf.gaps.erase(gap);
        return left;
    }
    if (shelf.used + width > pageWidth) return std::nullopt;
    return std::exchange(shelf.used, shelf.used + width);
}

std::optional<Spot> reserve(AtlasPage& page, int width, int height) {
    const int shelfHeight = shelfHeightFor(height);
    for (AtlasPage::Shelf& shelf : page.shelves) {
        const bool suits = !isFree(shelf) && shelf.height >= height && shelf.height <= shelfHeight + shelfHeight / 4;
        if (!suits) continue;
        if (const std::optional<int> left = reserveOnShelf(shelf, width, page.width)) return Spot{*left, shelf.top};
    }
    if (const std::optional<Spot> spot = reserveFreeShelf(page, width, height)) return spot;
    const int top = page.shelves.empty() ? 0 : page.shelves.back().top + page.shelves.back().height;
    if (top + height > page.height) return std::nullopt;
    page.shelves.push_back({top, std::min(shelfHeight, page.height - top), width});
    return Spot{0, top};
}

std::int64_t areaOf(const AtlasPage& page) {
    return std::int64_t{page.width} * page.height;
}

/// Of a shared page, what the others could take.
std::int64_t roomOn(const AtlasPage& page) {
    return page.shared && !page.closing ? areaOf(page) - page.liveArea : 0;
}

/// A shared page that holds little, once it has had the time to fill, goes if the others have ample room for what it
/// holds; the places that images leave are used again, so nothing else makes a page mostly waste.
bool isMostlyWaste(const AtlasPage& page, std::int64_t roomElsewhere, std::int64_t frame) {
    constexpr std::int64_t kFillingFrames = 60;
    constexpr int kLittle = 8;
    constexpr int kAmple = 4;
    return page.shared && !page.openedForCopies && page.liveArea < areaOf(page) / kLittle &&
           frame - page.openedAt > kFillingFrames && roomElsewhere >= kAmple * page.liveArea;
}

void drop(AtlasPage& page) {
    glDeleteTextures(1, &page.name);
    page.name = 0;
}

}

AtlasImages AtlasImages::of(Image image, int levels) {
    AtlasImages images;
    if (image.empty()) return images;
    images.opaque = std::all_of(image.data(), image.data() + std::ptrdiff_t{image.width()} * image.height(),
                                [](const Color& pixel) { return pixel.a == 255; });
    for (int level = 0; level < levels; ++level) {
        if (level > 0) image = image.halved();
        images.levels.push_back(image.padded());
    }
    return images;
}

// A gap at the end of what is used shortens it instead.
void AtlasPage::Shelf::leave(int left, int width) {
    auto after = std::ranges::upper_bound(gaps, left, {}, &Gap::left);
    after = gaps.insert(after, {left, width});
    if (const auto next = std::next(after); next != gaps.end() && after->left + after->width == next->left) {
        after->width += next->width;
        gaps.erase(next);
    }
    if (after != gaps.begin())
        if (const auto before = std::prev(after); before->left + before->width == after->left) {
            before->width += after->width;
            after = std::prev(gaps.erase(after));
        }
    if (after->left + after->width == used) {
        used = after->left;
        gaps.erase(after);
    }
}

void AtlasPage::take(int top, std::int64_t area) {
    liveArea += area;
    const auto shelf = std::ranges::lower_bound(shelves, top, {}, &Shelf::top);
    if (shelf != shelves.end() && shelf->top == top) ++shelf->regions;
}

// A shelf that nothing on it is wanted from any more joins the free ones beside it, and those at the top of the page
// go, so that images of any height can have the space.
void AtlasPage::giveBack(int left, int top, int width, std::int64_t area) {
    liveArea -= area;
    const auto shelf = std::ranges::lower_bound(shelves, top, {}, &Shelf::top);
    if (shelf == shelves.end() || shelf->top != top) return;
    if (--shelf->regions > 0) return shelf->leave(left, width);
    shelf->used = 0;
    shelf->gaps.clear();
    auto first = shelf, last = std::next(shelf);
    while (first != shelves.begin() && isFree(*std::prev(first)))
        --first;
    while (last != shelves.end() && isFree(*last))
        ++last;
    if (last == shelves.end()) {
        shelves.erase(first, last);
        return;
    }
    first->height = std::prev(last)->top + std::prev(last)->height - first->top;
    shelves.erase(std::next(first), last);
}

AtlasRegion::AtlasRegion(std::shared_ptr<AtlasPage> page, Spot spot, int width, int height, bool opaque)
    : page_(std::move(page)), spot_(spot), width_(width), height_(height), area_(std::int64_t{width} * height),
      opaque_(opaque) {
    settle();
}

AtlasRegion::~AtlasRegion() {
    page_->giveBack(spot_.left, spot_.top, width_, area_);
    std::erase(page_->regions, this);
}

void AtlasRegion::relocate(std::shared_ptr<AtlasPage> page, Spot spot) {
    page_->giveBack(spot_.left, spot_.top, width_, area_);
    std::erase(page_->regions, this);
    page_ = std::move(page);
    spot_ = spot;
    settle();
}

// The outermost pixels of the place are padding.
void AtlasRegion::settle() {
    corner_ = {(spot_.left + 1.0) / page_->width, (spot_.top + height_ - 1.0) / page_->height};
    extent_ = {(width_ - 2.0) / page_->width, (2.0 - height_) / page_->height};
    page_->take(spot_.top, area_);
    page_->regions.push_back(this);
}

Atlas::~Atlas() {
    for (const auto& page : pages_)
        drop(*page);
    for (const auto& page : closing_)
        drop(*page);
    glDeleteFramebuffers(1, &reader_);
}

std::unique_ptr<AtlasRegion> Atlas::upload(const Image& padded, bool opaque) {
    const int width = padded.width(), height = padded.height();
    const auto put = [&](const std::shared_ptr<AtlasPage>& page, Spot spot) {
        glBindTexture(GL_TEXTURE_2D, page->name);
        glTexSubImage2D(GL_TEXTURE_2D, 0, spot.left, spot.top, width, height, GL_RGBA, GL_UNSIGNED_BYTE, padded.data());
        page->lastDrawn = frame_;
        ++revision_;
        return std::make_unique<AtlasRegion>(page, spot, width, height, opaque);
    };

    if (std::max(width, height) - 2 > kLargestShared) return put(addPage(width, height, false), {0, 0});
    const auto [page, spot] = reserveShared(width, height);
    return put(page, spot);
}

std::pair<std::shared_ptr<AtlasPage>, Spot> Atlas::reserveShared(int width, int height) {
    for (const auto& page : pages_)
        if (page->shared)
            if (const std::optional<Spot> spot = reserve(*page, width, height)) return {page, *spot};
    std::shared_ptr<AtlasPage> page = addPage(kPageSide, kPageSide, true);
    const Spot spot = *reserve(*page, width, height);
    return {std::move(page), spot};
}

std::shared_ptr<AtlasPage> Atlas::addPage(int width, int height, bool shared) {
    auto page = std::make_shared<AtlasPage>();
    page->width = width;
    page->height = height;
    page->shared = shared;
    page->openedAt = frame_;
    page->openedForCopies = copying_;
    glGenTextures(1, &page->name);
    glBindTexture(GL_TEXTURE_2D, page->name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    pages_.push_back(page);
    return page;
}

bool Atlas::readFrom(const AtlasPage& page, const std::function<void()>& copy) {
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    if (reader_ == 0) glGenFramebuffers(1, &reader_);
    glBindFramebuffer(GL_FRAMEBUFFER, reader_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, page.name, 0);
    const bool readable = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (readable) {
        copying_ = true;
        copy();
        copying_ = false;
    }
    // A texture that is deleted while attached to a framebuffer that is not bound keeps its memory.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    return readable;
}

// The pixels are copied on the graphics card exactly as they are, to the place that an upload would give them.
std::unique_ptr<AtlasRegion> Atlas::move(const AtlasRegion& region) {
    if (!region.isMovable()) return nullptr;
    std::unique_ptr<AtlasRegion> moved;
    readFrom(region.page(), [&] {
        const auto [page, spot] = reserveShared(region.width(), region.height());
        glBindTexture(GL_TEXTURE_2D, page->name);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, spot.left, spot.top, region.spot().left, region.spot().top,
                            region.width(), region.height());
        page->lastDrawn = frame_;
        ++revision_;
        moved = std::make_unique<AtlasRegion>(page, spot, region.width(), region.height(), region.isOpaque());
    });
    return moved;
}

void Atlas::closeDown() {
    // Long enough for what is on the screen to be drawn again, and short, since the page's memory is spent twice
    // meanwhile, at the time when a new screen's art is coming in.
    constexpr std::int64_t kClosingFrames = 30;
    std::erase_if(closing_, [&](const auto& page) {
        if (page->liveArea > 0 && frame_ - page->closedAt < kClosingFrames) return false;
        copyRest(*page);
        drop(*page);
        return true;
    });
}

// What is still wanted but was not drawn meanwhile, as the frames of a slow loop or a sweep on a timer, would
// otherwise be decoded again.
void Atlas::copyRest(AtlasPage& from) {
    if (from.regions.empty()) return;
    readFrom(from, [&] {
        for (AtlasRegion* region : std::vector(from.regions)) {
            const auto [page, spot] = reserveShared(region->width(), region->height());
            glBindTexture(GL_TEXTURE_2D, page->name);
            glCopyTexSubImage2D(GL_TEXTURE_2D, 0, spot.left, spot.top, region->spot().left, region->spot().top,
                                region->width(), region->height());
            page->lastDrawn = std::max(page->lastDrawn, from.lastDrawn);
            region->relocate(page, spot);
        }
        ++revision_;
    });
}

void Atlas::beginFrame() {
    closeDown();
    std::ranges::stable_sort(pages_, std::greater{}, &AtlasPage::lastDrawn);
    std::int64_t room = 0;
    for (const auto& page : pages_)
        room += roomOn(*page);
    std::int64_t keptPixels = 0;
    for (const auto& page : pages_) {
        // What is on the screen stays over the budget, or it would have to be decoded again at once.
        const bool overBudget = keptPixels + areaOf(*page) > kBudgetPixels && page->lastDrawn < frame_;
        if (page->liveArea == 0 || overBudget) {
            drop(*page);
            ++revision_;
        } else if (isMostlyWaste(*page, room - roomOn(*page), frame_)) {
            // Its images are drawn again from a copy rather than decoded again.
            room -= roomOn(*page);
            page->closing = true;
            page->closedAt = frame_;
            closing_.push_back(page);
            ++revision_;
        } else {
            keptPixels += areaOf(*page);
        }
    }
    std::erase_if(pages_, [](const auto& page) { return page->name == 0 || page->closing; });
    leftOut_ = 0;
    ++frame_;
}

AtlasUsage Atlas::usage() const {
    constexpr int kBytesPerPixel = 4;
    AtlasUsage usage;
    for (const auto* pages : {&pages_, &closing_})
        for (const auto& page : *pages) {
            usage.bytes += areaOf(*page) * kBytesPerPixel;
            usage.wantedBytes += page->liveArea * kBytesPerPixel;
        }
    return usage;
}

}
