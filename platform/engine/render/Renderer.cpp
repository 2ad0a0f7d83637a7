#include "engine/render/Renderer.h"

#include "core/Clock.h"
#include "engine/Node.h"
#include "engine/render/StencilExtent.h"
#include "engine/render/Texture.h"

#include <GLES2/gl2.h>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

namespace platform {
namespace {

constexpr int kStencilBits = 8;
constexpr std::uint8_t kOpaque = 255;
/// Of the frame; see `QuadBatch`.
constexpr double kLargeShare = 1.0 / 12;

Color vertexColor(const Pen& pen) {
    // White stays white, as most quads are.
    if (isWhite(pen.tint) && pen.blend == Blend::Normal) return pen.tint;
    const std::uint8_t alpha = pen.tint.a;
    Color color = isWhite(pen.tint) ? pen.tint : modulate(pen.tint, {alpha, alpha, alpha});
    if (pen.blend == Blend::Additive) color.a = 0;
    return color;
}

template <class Point>
void setPosition(Point& vertex, Vec2 position) {
    vertex.x = static_cast<float>(position.x);
    vertex.y = static_cast<float>(position.y);
}

void setSource(Vertex& vertex, Vec2 source) {
    vertex.u = static_cast<float>(source.x);
    vertex.v = static_cast<float>(source.y);
}

QuadCorners turnedCorners(const Transform& transform, const Rect& area) {
    QuadCorners corners;
    const std::array<Vec2, 4> points{area.origin(), Vec2{area.right(), area.y}, Vec2{area.right(), area.top()},
                                     Vec2{area.x, area.top()}};
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 point = transform.apply(points[i]);
        corners.x[i] = static_cast<float>(point.x);
        corners.y[i] = static_cast<float>(point.y);
    }
    return corners;
}

void placeQuad(Vertex* corners, const Transform& transform, const Rect& area) {
    const QuadCorners at = turnedCorners(transform, area);
    for (std::size_t i = 0; i < at.x.size(); ++i) {
        corners[i].x = at.x[i];
        corners[i].y = at.y[i];
    }
}

// As `turnedCorners` for a transform that neither turns nor shears: the same sums, less the terms that are zero.
QuadCorners uprightCorners(const Transform& transform, const Rect& area) {
    const auto x = [&](double local) { return static_cast<float>(transform.a * local + transform.tx); };
    const auto y = [&](double local) { return static_cast<float>(transform.d * local + transform.ty); };
    const float left = x(area.x), right = x(area.right()), bottom = y(area.y), top = y(area.top());
    return {{left, right, right, left}, {bottom, bottom, top, top}};
}

/// `Transform::apply` of a rectangle, for a transform that neither turns nor shears: the same sums, less the terms
/// that are zero.
Rect uprightBox(const Transform& transform, const Rect& area) {
    const double width = transform.a * area.width, height = transform.d * area.height;
    return {transform.a * area.x + transform.tx + std::min(width, 0.0),
            transform.d * area.y + transform.ty + std::min(height, 0.0), std::abs(width), std::abs(height)};
}

/// Where a point given in fractions of a picture lies on its page.
Vec2 locate(const AtlasRegion& region, const Picture& picture, Vec2 point) {
    const Rect& part = picture.data()->part;
    return region.locate({part.x + point.x * part.width, part.y + point.y * part.height});
}

Rect boxAround(Vec2 a, Vec2 b, Vec2 c) {
    const auto [left, right] = std::minmax({a.x, b.x, c.x});
    const auto [bottom, top] = std::minmax({a.y, b.y, c.y});
    return {left, bottom, right - left, top - bottom};
}

bool isEmpty(const Rect& box) {
    return !(box.width > 0 && box.height > 0);
}

double squared(double number) {
    return number * number;
}

}

// Half a second of the screen standing still, in real time since frames are paced only on a device; longer than a
// device takes to decode a screen's pictures.
constexpr double kLongestHold = 0.5;

bool Renderer::drawFrame(const Node* scene, Size frameSize, Size designSize, bool evenIfUnchanged) {
    drawWanted_ = drawWanted_ || evenIfUnchanged;
    const bool mayHold = !heldSince_ || Clock::systemNow() - *heldSince_ < kLongestHold;
    atlas_.setHolding(atlas_.isLive() && mayHold);
    const bool changed = record(scene, frameSize, designSize);
    if (holdsBack() || (!changed && !drawWanted_)) return false;
    submit();
    return true;
}

// The screen keeps the last frame meanwhile. Once a frame has waited its longest, frames are drawn as they come until
// one is whole again.
bool Renderer::holdsBack() {
    if (atlas_.leftOut() == 0) heldSince_.reset();
    if (atlas_.leftOut() == 0 || !atlas_.isHolding()) return false;
    if (!heldSince_) heldSince_ = Clock::systemNow();
    return true;
}

bool Renderer::record(const Node* scene, Size frameSize, Size designSize) {
    frameSize_ = frameSize;
    pixelScale_ = {frameSize.width / designSize.width, frameSize.height / designSize.height};
    largeArea_ = designSize.width * designSize.height * kLargeShare;
    clips_.assign(1, {{0, 0, designSize.width, designSize.height}});
    resolved_ = {};
    noteClipEdges();
    applied_.reset();
    clipApplied_ = false;
    writingStencil_ = false;

    atlas_.beginFrame();
    batch_.beginFrame(designSize, {0, 0, static_cast<int>(frameSize.width), static_cast<int>(frameSize.height)});
    if (scene) scene->render(*this, {});
    batch_.flush();
    // The card's pages may have changed under the same names.
    if (std::exchange(atlasRevision_, atlas_.revision()) != atlasRevision_) pagesChanged_ = true;
    return pagesChanged_ || !batch_.repeatsLast();
}

void Renderer::submit() {
    batch_.submit(std::exchange(pagesChanged_, false));
    drawWanted_ = false;
}

Image Renderer::readPixels() const {
    Image image(static_cast<int>(frameSize_.width), static_cast<int>(frameSize_.height));
    glReadPixels(0, 0, image.width(), image.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    image.flipVertically();
    return image;
}

bool Renderer::shows(const Pen& pen, const Rect& box) const {
    return (pen.tint.a > 0 || writingStencil_) && !isEmpty(box) && meetsClip(box);
}

// As `Rect::intersects` of the box and the innermost clip's box, when that is not empty.
bool Renderer::meetsClip(const Rect& box) const {
    const Edges& clip = clipEdges_;
    return box.x <= clip.right && clip.left <= box.right() && box.y <= clip.top && clip.bottom <= box.top();
}

// Whatever a box holds, infinities or not-a-number, it cannot lie both right of +inf and left of -inf.
void Renderer::noteClipEdges() {
    constexpr double kFar = std::numeric_limits<double>::infinity();
    const Rect& box = clips_.back().box;
    clipEdges_ = isEmpty(box) ? Edges{kFar, kFar, -kFar, -kFar} : Edges{box.x, box.y, box.right(), box.top()};
}

const AtlasRegion* Renderer::regionOf(const Picture& picture, double texelsPerPixelSquared, bool* settled) {
    // Filtering copes with up to two texels to a pixel.
    const int level = texelsPerPixelSquared <= squared(2) ? 0 : texelsPerPixelSquared <= squared(4) ? 1 : 2;
    Texture& texture = *picture.data()->texture;
    const AtlasRegion* region = texture.residentRegion(level);
    if (settled) *settled = region != nullptr;
    if (!region) region = texture.region(atlas_, level);
    if (region) region->page().lastDrawn = atlas_.frame();
    return region;
}

Vertex* Renderer::addQuad(const Pen& pen, const AtlasRegion* region, const Rect& box) {
    if (!clipApplied_) applyClip();
    const Color color = vertexColor(pen);
    const bool opaque = color.a == kOpaque && (!region || region->isOpaque()) && !writingStencil_;
    return batch_.add({region ? region->page().name : 0, pen.grey}, color, box.width * box.height > largeArea_, opaque);
}

// Only an upright quad drawn unclipped can be known to cover the frame.
void Renderer::noteCover(const Pen& pen, const Rect& box, bool opaque) {
    const Clip& whole = clips_.front();
    if (!opaque || clips_.size() > 1 || !clipApplied_ || pen.transform.b != 0 || pen.transform.c != 0) return;
    const Rect& frame = whole.box;
    if (box.x <= frame.x && box.y <= frame.y && box.right() >= frame.right() && box.top() >= frame.top())
        batch_.coverFrame();
}

// Writes a quad's corners whole, each in a few wide stores rather than field by field: where it stands, what it
// samples, then its colour and texture with the padding behind them.
void Renderer::writeCorners(Vertex* corners, const QuadCorners& at, const Sampled& sampled, Color color,
                            std::uint8_t slot, bool grey) {
    static_assert(sizeof(Vertex) == 24 && offsetof(Vertex, u) == 8 && offsetof(Vertex, color) == 16 &&
                  offsetof(Vertex, grey) == 21);
    const std::uint64_t paint =
        std::uint64_t{std::bit_cast<std::uint32_t>(color)} | std::uint64_t{slot} << 32 | std::uint64_t{grey} << 40;
    for (std::size_t i = 0; i < at.x.size(); ++i) {
        const std::array<float, 2> place{at.x[i], at.y[i]};
        auto* bytes = reinterpret_cast<std::byte*>(corners + i); // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
        std::memcpy(bytes, place.data(), sizeof place);
        std::memcpy(bytes + offsetof(Vertex, u), sampled.source[i].data(), sizeof sampled.source[i]);
        std::memcpy(bytes + offsetof(Vertex, color), &paint, sizeof paint);
    }
}

// Any bit that differs leaves the sum above zero; a null region never matches, as the key is reset to 0.
bool Renderer::matches(const Resolved& resolved, std::uint64_t data, std::uint64_t revision, const Transform& transform,
                       const Rect& area) {
    const auto bits = [](double number) { return std::bit_cast<std::uint64_t>(number); };
    return ((resolved.a ^ bits(transform.a)) | (resolved.b ^ bits(transform.b)) | (resolved.c ^ bits(transform.c)) |
            (resolved.d ^ bits(transform.d)) | (resolved.x ^ bits(area.x)) | (resolved.y ^ bits(area.y)) |
            (resolved.width ^ bits(area.width)) | (resolved.height ^ bits(area.height)) | (resolved.data ^ data) |
            (resolved.revision ^ revision)) == 0;
}

// For the whole picture, the terms that multiply by the part's size of 1 or add its corner's 0 are left out; the sums
// come out the same.
template <bool kWhole>
[[gnu::always_inline]] inline void Renderer::recordPicture(const Pen& pen, const Picture& picture, const Rect& area,
                                                           const Rect& part) {
    if (!picture) return;
    const Transform& transform = pen.transform;
    const bool upright = transform.isUpright();
    const Rect box = upright ? uprightBox(transform, area) : transform.apply(area);
    if (!shows(pen, box)) return;

    const PictureData& data = *picture.data();
    Resolved& resolved = resolved_;
    Sampled sampled;
    const auto bits = [](double number) { return std::bit_cast<std::uint64_t>(number); };
    const auto key = reinterpret_cast<std::uintptr_t>(&data); // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
    const auto revision = static_cast<std::uint64_t>(atlas_.revision());
    const bool large = box.width * box.height > largeArea_;
    if (kWhole && upright && matches(resolved, key, revision, transform, area)) {
        sampled = resolved.sampled;
    } else {
        // The axis that is shrunk least decides the level, so that a squeezed picture stays sharp along the other.
        const Size texels = data.texture->pixels();
        const double wide = texels.width * data.part.width * (kWhole ? 1 : part.width);
        const double high = texels.height * data.part.height * (kWhole ? 1 : part.height);
        const double across =
            squared(wide / (area.width * pixelScale_.x)) / (squared(transform.a) + squared(transform.b));
        const double up = squared(high / (area.height * pixelScale_.y)) / (squared(transform.c) + squared(transform.d));
        bool settled = false;
        const AtlasRegion* region = regionOf(picture, std::min(across, up), &settled);
        resolved.data = 0;
        if (!region) return;
        const Rect& whole = data.part;
        const Vec2 first = kWhole ? region->locate(whole.origin()) : locate(*region, picture, part.origin());
        const Vec2 last = kWhole ? region->locate({whole.right(), whole.top()})
                                 : locate(*region, picture, {part.right(), part.top()});
        const auto left = static_cast<float>(first.x), bottom = static_cast<float>(first.y);
        const auto right = static_cast<float>(last.x), top = static_cast<float>(last.y);
        sampled = {
            {{{left, bottom}, {right, bottom}, {right, top}, {left, top}}}, region->page().name, region->isOpaque()};
        // A region that had to be asked for may be asked for again, until its pixels come.
        if (kWhole && upright && settled && !large) {
            const Transform& t = transform;
            const double width = t.a * area.width, height = t.d * area.height;
            resolved = {bits(t.a),
                        bits(t.b),
                        bits(t.c),
                        bits(t.d),
                        bits(area.x),
                        bits(area.y),
                        bits(area.width),
                        bits(area.height),
                        key,
                        revision,
                        sampled,
                        {t.a * area.x, t.d * area.y},
                        {t.a * area.right(), t.d * area.top()},
                        {std::min(width, 0.0), std::min(height, 0.0)},
                        {std::abs(width), std::abs(height)}};
        }
    }

    // What `addQuad` does, with a region known to be there and each corner written whole, at once.
    if (!clipApplied_) applyClip();
    const Color color = vertexColor(pen);
    const bool opaque = color.a == kOpaque && sampled.opaque && !writingStencil_;
    Vertex* corners = batch_.addBlank({sampled.page, pen.grey}, color, large, opaque);
    writeCorners(corners, upright ? uprightCorners(transform, area) : turnedCorners(transform, area), sampled, color,
                 batch_.slot(), pen.grey);
    if (opaque) noteCover(pen, box, opaque);
}

// The whole picture of the sprite before, at the same size, scale and place in its own space, as most sprites of a
// swarm or a column of symbols come: with the clip on the card already and room in the open batch, nothing is asked
// for and nothing is called, and only the translation is added. Gives false, having changed nothing, where
// `recordPicture` must do it; the sums are its own.
[[gnu::always_inline]] inline bool Renderer::recordAgain(const Pen& pen, const Picture& picture, const Rect& area) {
    const Transform& transform = pen.transform;
    const Resolved& resolved = resolved_;
    const auto key =
        reinterpret_cast<std::uintptr_t>(picture.data()); // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
    if (!clipApplied_ || !matches(resolved, key, static_cast<std::uint64_t>(atlas_.revision()), transform, area))
        return false;
    const Vec2 low{resolved.near.x + transform.tx, resolved.near.y + transform.ty};
    const Vec2 high{resolved.far.x + transform.tx, resolved.far.y + transform.ty};
    const Rect box{low.x + resolved.boxOffset.x, low.y + resolved.boxOffset.y, resolved.boxSize.x, resolved.boxSize.y};
    if (!((pen.tint.a > 0 || writingStencil_) && meetsClip(box))) return true;

    const Sampled& sampled = resolved.sampled;
    const Color color = vertexColor(pen);
    const bool opaque = color.a == kOpaque && sampled.opaque && !writingStencil_;
    Vertex* corners = batch_.extend({sampled.page, pen.grey}, color, false, opaque);
    if (!corners) return false;
    const auto left = static_cast<float>(low.x), right = static_cast<float>(high.x);
    const auto bottom = static_cast<float>(low.y), top = static_cast<float>(high.y);
    writeCorners(corners, {{left, right, right, left}, {bottom, bottom, top, top}}, sampled, color, batch_.slot(),
                 pen.grey);
    if (opaque) noteCover(pen, box, opaque);
    return true;
}

// Every sprite comes this way, nearly all of them upright.
void Renderer::drawPicture(const Pen& pen, const Picture& picture, const Rect& area, const Rect& part) {
    recordPicture<false>(pen, picture, area, part);
}

void Renderer::drawPicture(const Pen& pen, const Picture& picture, const Rect& area) {
    if (!recordAgain(pen, picture, area)) recordWhole(pen, picture, area);
}

void Renderer::recordWhole(const Pen& pen, const Picture& picture, const Rect& area) {
    recordPicture<true>(pen, picture, area, {0, 0, 1, 1});
}

// A triangle goes into the batch as a quad whose last corner repeats the third.
void Renderer::drawTriangles(const Pen& pen, const Picture& picture, std::span<const TexturedPoint> points) {
    if (!picture) return;
    const double texelsPerPixel = densityOf(picture) / (pen.transform.stretch() * pixelScale_.y);
    for (; points.size() >= 3; points = points.subspan(3)) {
        const Rect box = pen.transform.apply(boxAround(points[0].position, points[1].position, points[2].position));
        const AtlasRegion* region = shows(pen, box) ? regionOf(picture, squared(texelsPerPixel)) : nullptr;
        if (!region) continue;
        Vertex* corners = addQuad(pen, region, box);
        for (std::size_t i = 0; i < 3; ++i) {
            setPosition(corners[i], pen.transform.apply(points[i].position));
            setSource(corners[i], locate(*region, picture, points[i].source));
        }
        corners[3] = corners[2];
    }
}

void Renderer::fillRect(const Pen& pen, const Rect& area) {
    const Rect box = pen.transform.apply(area);
    if (!shows(pen, box)) return;
    Vertex* corners = addQuad(pen, nullptr, box);
    placeQuad(corners, pen.transform, area);
    noteCover(pen, box, corners[0].color.a == kOpaque && !writingStencil_);
}

void Renderer::fillTriangles(const Pen& pen, std::span<const Vec2> points) {
    for (; points.size() >= 3; points = points.subspan(3)) {
        const Rect box = pen.transform.apply(boxAround(points[0], points[1], points[2]));
        if (!shows(pen, box)) continue;
        Vertex* corners = addQuad(pen, nullptr, box);
        for (std::size_t i = 0; i < 3; ++i)
            setPosition(corners[i], pen.transform.apply(points[i]));
        corners[3] = corners[2];
    }
}

void Renderer::pushClip(const Pen& pen, const Rect& area) {
    pushStencil({}, [&](Canvas& canvas) { canvas.fillRect(pen, area); });
}

void Renderer::pushClip(const Pen& pen, const Node& stencil, StencilRule rule) {
    pushStencil(rule, [&](Canvas& canvas) { stencil.render(canvas, {pen.transform, Color::white()}); });
}

void Renderer::popClip() {
    clips_.pop_back();
    noteClipEdges();
    clipApplied_ = applied_ == clips_.back();
}

template <class Draw>
void Renderer::pushStencil(StencilRule rule, Draw draw) {
    StencilExtent extent(pixelScale_, rule);
    draw(extent);
    Clip clip = clips_.back();
    const Rect covered = intersection(clip.box, extent.box());
    if (!rule.inverted) clip.box = covered;
    clips_.push_back(clip);
    noteClipEdges();
    clipApplied_ = applied_ == clips_.back();

    const bool boxSuffices = isEmpty(covered) || (extent.fillsBox() && !rule.inverted);
    if (!boxSuffices && !writingStencil_ && clip.stencilBits < kStencilBits) writeStencil(rule, draw);
}

template <class Draw>
void Renderer::writeStencil(StencilRule rule, Draw draw) {
    applyClip();
    batch_.setAlphaTest(rule.alphaThreshold < 1 ? rule.alphaThreshold : -1);
    batch_.beginStencil(clips_.back().stencilBits, rule.inverted);

    writingStencil_ = true;
    draw(*this);
    batch_.setAlphaTest(std::nullopt);
    writingStencil_ = false;

    batch_.endStencil();
    ++clips_.back().stencilBits;
    applied_.reset();
    clipApplied_ = false;
}

void Renderer::applyClip() {
    batch_.flush();
    const Clip& clip = clips_.back();
    applied_ = clip;
    clipApplied_ = true;
    const auto pixel = [](double coordinate) { return static_cast<int>(std::lround(coordinate)); };
    const int left = pixel(clip.box.x * pixelScale_.x), bottom = pixel(clip.box.y * pixelScale_.y);
    batch_.setScissor(
        {left, bottom, pixel(clip.box.right() * pixelScale_.x) - left, pixel(clip.box.top() * pixelScale_.y) - bottom});
    if (!writingStencil_) batch_.testStencil(clip.stencilBits);
}

}
