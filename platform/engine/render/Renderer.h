#pragma once

#include "engine/Canvas.h"
#include "engine/render/Atlas.h"
#include "engine/render/QuadBatch.h"

#include <array>
#include <optional>
#include <vector>

namespace platform {

/// Draws a scene with OpenGL ES 2, into the context that is current when it is made.
class Renderer final : public Canvas {
public:
    /// `frameSize` is in pixels. Without a scene the frame is black. A frame that would come out as the last one did
    /// is left as it is, unless it is wanted anyway; gives whether it was drawn. A frame of play that would leave out
    /// pictures still on their way is not drawn for a while, so that what comes into view comes whole.
    bool drawFrame(const Node* scene, Size frameSize, Size designSize, bool evenIfUnchanged = false);
    /// The two halves of `drawFrame`: the engine's own work, which gives whether the frame differs from the last
    /// one drawn, and the graphics card's.
    bool record(const Node* scene, Size frameSize, Size designSize);
    void submit();
    Image readPixels() const;
    int drawCalls() const { return batch_.drawCalls(); }
    /// See `QuadBatch::setScreenKeepsPixels`.
    void setScreenKeepsPixels(bool keeps) { batch_.setScreenKeepsPixels(keeps); }
    Atlas& atlas() { return atlas_; }

    void drawPicture(const Pen& pen, const Picture& picture, const Rect& area, const Rect& part) override;
    void drawPicture(const Pen& pen, const Picture& picture, const Rect& area) override;
    void drawTriangles(const Pen& pen, const Picture& picture, std::span<const TexturedPoint> points) override;
    void fillRect(const Pen& pen, const Rect& area) override;
    void fillTriangles(const Pen& pen, std::span<const Vec2> points) override;
    void pushClip(const Pen& pen, const Rect& area) override;
    void pushClip(const Pen& pen, const Node& stencil, StencilRule rule) override;
    void popClip() override;
    Vec2 pixelScale() const override { return pixelScale_; }

private:
    struct Clip {
        /// In design units; nothing outside it is drawn.
        Rect box;
        /// Each nested stencil takes one bit of the stencil buffer.
        int stencilBits = 0;

        bool operator==(const Clip&) const = default;
    };

    template <class Draw>
    void pushStencil(StencilRule rule, Draw draw);
    template <class Draw>
    void writeStencil(StencilRule rule, Draw draw);
    void applyClip();
    void noteClipEdges();

    /// Where a quad's corners, in order round it, sample a picture's page; and what the page is.
    struct Sampled {
        std::array<std::array<float, 2>, 4> source;
        unsigned page;
        bool opaque;
    };

    template <bool kWhole>
    void recordPicture(const Pen& pen, const Picture& picture, const Rect& area, const Rect& part);
    struct Resolved;
    static bool matches(const Resolved& resolved, std::uint64_t data, std::uint64_t revision,
                        const Transform& transform, const Rect& area);
    static void writeCorners(Vertex* corners, const QuadCorners& at, const Sampled& sampled, Color color,
                             std::uint8_t slot, bool grey);
    bool recordAgain(const Pen& pen, const Picture& picture, const Rect& area);
    [[gnu::noinline]] void recordWhole(const Pen& pen, const Picture& picture, const Rect& area);
    bool shows(const Pen& pen, const Rect& box) const;
    bool meetsClip(const Rect& box) const;
    /// `settled`, if given, says whether the region was on the card already, so that nothing was asked for.
    const AtlasRegion* regionOf(const Picture& picture, double texelsPerPixelSquared, bool* settled = nullptr);
    Vertex* addQuad(const Pen& pen, const AtlasRegion* region, const Rect& box);
    void noteCover(const Pen& pen, const Rect& box, bool opaque);
    /// Whether the frame just recorded is to wait for the pictures that it left out.
    bool holdsBack();

    Atlas atlas_;
    QuadBatch batch_;
    Size frameSize_;
    Vec2 pixelScale_;
    double largeArea_ = 0;
    std::vector<Clip> clips_;
    /// The whole picture drawn upright last, and where its pixels were found: the next drawn over the same area at the
    /// same scale samples the same level of the same place, and lies where its translation puts the same box, as the
    /// sprites of a swarm or a column of symbols do. Good for one frame, and only while no page is moved or let go.
    /// The key is compared bit for bit, in one sum.
    struct Resolved {
        /// In the order of the transform's and the area's fields, so that they are compared a few at once.
        std::uint64_t a = 0, b = 0, c = 0, d = 0, x = 0, y = 0, width = 0, height = 0, data = 0, revision = 0;
        Sampled sampled;
        /// The area's lower-left and upper-right corners and its box, by the transform less its translation: what
        /// the next sprite adds its own translation to. Kept only for a box that is neither empty nor large.
        Vec2 near, far, boxOffset, boxSize;
    } resolved_;
    /// The innermost clip's box by its edges, worked out as clips come and go rather than for every quad. An empty
    /// clip's edges lie the wrong way round, so that no box meets them.
    struct Edges {
        double left, bottom, right, top;
    } clipEdges_{};
    /// The clip that the graphics card has, which follows `clips_` only when something is drawn.
    std::optional<Clip> applied_;
    /// Whether `applied_` is the innermost clip: kept as clips come and go, as every quad asks.
    bool clipApplied_ = false;
    bool writingStencil_ = false;
    std::int64_t atlasRevision_ = -1;
    /// Since the last frame that was drawn.
    bool pagesChanged_ = true;
    bool drawWanted_ = false;
    /// When the frames that wait for their pictures began to.
    std::optional<double> heldSince_;
};

}
