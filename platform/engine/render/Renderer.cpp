#include "engine/render/Renderer.h"

#include "engine/Node.h"
#include "engine/render/StencilExtent.h"
#include "engine/render/Texture.h"

#include <GLES2/gl2.h>
#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr int kStencilBits = 8;
constexpr GLuint kAllBits = 0xff;
/// Of the frame; see `QuadBatch`.
constexpr double kLargeShare = 1.0 / 12;

Color vertexColor(const Pen& pen) {
    const std::uint8_t alpha = pen.tint.a;
    Color color = modulate(pen.tint, {alpha, alpha, alpha});
    if (pen.blend == Blend::Additive) color.a = 0;
    return color;
}

void setPosition(Vertex& vertex, Vec2 position) {
    vertex.x = static_cast<float>(position.x);
    vertex.y = static_cast<float>(position.y);
}

void setSource(Vertex& vertex, Vec2 source) {
    vertex.u = static_cast<float>(source.x);
    vertex.v = static_cast<float>(source.y);
}

void placeQuad(Vertex* corners, const Transform& transform, const Rect& area) {
    setPosition(corners[0], transform.apply(area.origin()));
    setPosition(corners[1], transform.apply(Vec2{area.right(), area.y}));
    setPosition(corners[2], transform.apply(Vec2{area.right(), area.top()}));
    setPosition(corners[3], transform.apply(Vec2{area.x, area.top()}));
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

void Renderer::drawFrame(const Node* scene, Size frameSize, Size designSize) {
    frameSize_ = frameSize;
    pixelScale_ = {frameSize.width / designSize.width, frameSize.height / designSize.height};
    largeArea_ = designSize.width * designSize.height * kLargeShare;
    clips_.assign(1, {{0, 0, designSize.width, designSize.height}});
    applied_.reset();
    writingStencil_ = false;

    glViewport(0, 0, static_cast<int>(frameSize.width), static_cast<int>(frameSize.height));
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    atlas_.beginFrame();
    batch_.beginFrame(designSize);
    if (scene) scene->render(*this, {});
    batch_.flush();
}

Image Renderer::readPixels() const {
    Image image(static_cast<int>(frameSize_.width), static_cast<int>(frameSize_.height));
    glReadPixels(0, 0, image.width(), image.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    image.flipVertically();
    return image;
}

bool Renderer::shows(const Pen& pen, const Rect& box) const {
    const Rect& clip = clips_.back().box;
    return (pen.tint.a > 0 || writingStencil_) && !isEmpty(box) && !isEmpty(clip) && box.intersects(clip);
}

const AtlasRegion* Renderer::regionOf(const Picture& picture, double texelsPerPixelSquared) {
    // Filtering copes with up to two texels to a pixel.
    const int level = texelsPerPixelSquared <= squared(2) ? 0 : texelsPerPixelSquared <= squared(4) ? 1 : 2;
    const AtlasRegion* region = picture.data()->texture->region(atlas_, level);
    if (region) region->page().lastDrawn = atlas_.frame();
    return region;
}

Vertex* Renderer::addQuad(const Pen& pen, const AtlasRegion* region, const Rect& box) {
    if (applied_ != clips_.back()) applyClip();
    return batch_.add({region ? region->page().name : 0, pen.grey}, vertexColor(pen),
                      box.width * box.height > largeArea_);
}

void Renderer::drawPicture(const Pen& pen, const Picture& picture, const Rect& area, const Rect& part) {
    const Transform& transform = pen.transform;
    const Rect box = transform.apply(area);
    if (!picture || !shows(pen, box)) return;

    // The axis that is shrunk least decides the level, so that a squeezed picture stays sharp along the other.
    const PictureData& data = *picture.data();
    const Size texels = data.texture->pixels();
    const double across = squared(texels.width * data.part.width * part.width / (area.width * pixelScale_.x)) /
                          (squared(transform.a) + squared(transform.b));
    const double up = squared(texels.height * data.part.height * part.height / (area.height * pixelScale_.y)) /
                      (squared(transform.c) + squared(transform.d));
    const AtlasRegion* region = regionOf(picture, std::min(across, up));
    if (!region) return;

    Vertex* corners = addQuad(pen, region, box);
    placeQuad(corners, transform, area);
    const Vec2 low = locate(*region, picture, part.origin());
    const Vec2 high = locate(*region, picture, {part.right(), part.top()});
    setSource(corners[0], low);
    setSource(corners[1], {high.x, low.y});
    setSource(corners[2], high);
    setSource(corners[3], {low.x, high.y});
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
    if (shows(pen, box)) placeQuad(addQuad(pen, nullptr, box), pen.transform, area);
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
}

template <class Draw>
void Renderer::pushStencil(StencilRule rule, Draw draw) {
    StencilExtent extent(pixelScale_, rule);
    draw(extent);
    Clip clip = clips_.back();
    const Rect covered = intersection(clip.box, extent.box());
    if (!rule.inverted) clip.box = covered;
    clips_.push_back(clip);

    const bool boxSuffices = isEmpty(covered) || (extent.fillsBox() && !rule.inverted);
    if (!boxSuffices && !writingStencil_ && clip.stencilBits < kStencilBits) writeStencil(rule, draw);
}

template <class Draw>
void Renderer::writeStencil(StencilRule rule, Draw draw) {
    applyClip();
    batch_.setAlphaTest(rule.alphaThreshold < 1 ? rule.alphaThreshold : -1);
    const GLuint bit = 1U << clips_.back().stencilBits;
    glEnable(GL_STENCIL_TEST);
    glStencilMask(bit);
    glClearStencil(rule.inverted ? kAllBits : 0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glStencilFunc(GL_ALWAYS, rule.inverted ? 0 : kAllBits, kAllBits);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);

    writingStencil_ = true;
    draw(*this);
    batch_.setAlphaTest(std::nullopt);
    writingStencil_ = false;

    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    ++clips_.back().stencilBits;
    applied_.reset();
}

void Renderer::applyClip() {
    batch_.flush();
    const Clip& clip = clips_.back();
    applied_ = clip;
    const auto pixel = [](double coordinate) { return static_cast<int>(std::lround(coordinate)); };
    const int left = pixel(clip.box.x * pixelScale_.x), bottom = pixel(clip.box.y * pixelScale_.y);
    glEnable(GL_SCISSOR_TEST);
    glScissor(left, bottom, pixel(clip.box.right() * pixelScale_.x) - left,
              pixel(clip.box.top() * pixelScale_.y) - bottom);

    if (writingStencil_) return;
    if (clip.stencilBits == 0) return glDisable(GL_STENCIL_TEST);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, kAllBits, (1U << clip.stencilBits) - 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

}
