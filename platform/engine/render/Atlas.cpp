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

std::optional<Spot> reserve(AtlasPage& page, int width, int height) {
    const int shelfHeight = (height + kShelfStep - 1) / kShelfStep * kShelfStep;
    for (AtlasPage::Shelf& shelf : page.shelves) {
        const bool suits = shelf.height >= height && shelf.height <= shelfHeight + shelfHeight / 4;
        if (suits && shelf.used + width <= page.width)
            return Spot{std::exchange(shelf.used, shelf.used + width), shelf.top};
    }
    const int top = page.shelves.empty() ? 0 : page.shelves.back().top + page.shelves.back().height;
    if (top + height > page.height) return std::nullopt;
    page.shelves.push_back({top, std::min(shelfHeight, page.height - top), width});
    return Spot{0, top};
}

std::int64_t areaOf(const AtlasPage& page) {
    return std::int64_t{page.width} * page.height;
}

bool isMostlyWaste(const AtlasPage& page) {
    return page.liveArea == 0 || (page.givenArea > areaOf(page) / 3 && page.liveArea < page.givenArea / 3);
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

AtlasRegion::AtlasRegion(std::shared_ptr<AtlasPage> page, Spot spot, int width, int height, bool opaque)
    : page_(std::move(page)), spot_(spot), width_(width), height_(height), area_(std::int64_t{width} * height),
      opaque_(opaque) {
    settle();
}

AtlasRegion::~AtlasRegion() {
    page_->liveArea -= area_;
    std::erase(page_->regions, this);
}

void AtlasRegion::relocate(std::shared_ptr<AtlasPage> page, Spot spot) {
    page_->liveArea -= area_;
    std::erase(page_->regions, this);
    page_ = std::move(page);
    spot_ = spot;
    settle();
}

// The outermost pixels of the place are padding.
void AtlasRegion::settle() {
    corner_ = {(spot_.left + 1.0) / page_->width, (spot_.top + height_ - 1.0) / page_->height};
    extent_ = {(width_ - 2.0) / page_->width, (2.0 - height_) / page_->height};
    page_->givenArea += area_;
    page_->liveArea += area_;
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

// The pixels are copied on the graphics card exactly as they are, to the place that an upload would give them.
std::unique_ptr<AtlasRegion> Atlas::move(const AtlasRegion& region) {
    if (!region.isMovable()) return nullptr;
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    if (reader_ == 0) glGenFramebuffers(1, &reader_);
    glBindFramebuffer(GL_FRAMEBUFFER, reader_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, region.page().name, 0);
    std::unique_ptr<AtlasRegion> moved;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        const auto [page, spot] = reserveShared(region.width(), region.height());
        glBindTexture(GL_TEXTURE_2D, page->name);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, spot.left, spot.top, region.spot().left, region.spot().top,
                            region.width(), region.height());
        page->lastDrawn = frame_;
        ++revision_;
        moved = std::make_unique<AtlasRegion>(page, spot, region.width(), region.height(), region.isOpaque());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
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
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    if (reader_ == 0) glGenFramebuffers(1, &reader_);
    glBindFramebuffer(GL_FRAMEBUFFER, reader_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, from.name, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        for (AtlasRegion* region : std::vector(from.regions)) {
            const auto [page, spot] = reserveShared(region->width(), region->height());
            glBindTexture(GL_TEXTURE_2D, page->name);
            glCopyTexSubImage2D(GL_TEXTURE_2D, 0, spot.left, spot.top, region->spot().left, region->spot().top,
                                region->width(), region->height());
            page->lastDrawn = std::max(page->lastDrawn, from.lastDrawn);
            region->relocate(page, spot);
        }
        ++revision_;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
}

void Atlas::beginFrame() {
    closeDown();
    std::ranges::stable_sort(pages_, std::greater{}, &AtlasPage::lastDrawn);
    std::int64_t keptPixels = 0;
    for (const auto& page : pages_) {
        // What is on the screen stays over the budget, or it would have to be decoded again at once.
        const bool overBudget = keptPixels + areaOf(*page) > kBudgetPixels && page->lastDrawn < frame_;
        if (!overBudget && isMostlyWaste(*page) && page->shared && page->liveArea > 0) {
            // Its images are drawn again from a copy rather than decoded again.
            page->closing = true;
            page->closedAt = frame_;
            closing_.push_back(page);
            ++revision_;
        } else if (overBudget || isMostlyWaste(*page)) {
            drop(*page);
            ++revision_;
        } else {
            keptPixels += areaOf(*page);
        }
    }
    std::erase_if(pages_, [](const auto& page) { return page->name == 0 || page->closing; });
    ++frame_;
}

}
