#pragma once

#include "core/Geometry.h"
#include "engine/render/FrameCopy.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

struct Vertex {
    /// In design units.
    float x, y;
    float u, v;
    /// Premultiplied. With an alpha of 0 it adds light, so additive drawing needs no change of state.
    Color color;
    /// Which of the batch's textures to sample; `QuadBatch::kTextures` for none.
    std::uint8_t slot;
    std::uint8_t grey;

    bool operator==(const Vertex&) const = default;
};

/// Where a quad's corners stand, in order round it, as its vertices take them.
struct QuadCorners {
    std::array<float, 4> x, y;
};

/// In one comparison rather than one for each channel.
inline bool isWhite(Color color) {
    return std::bit_cast<std::uint32_t>(color) == std::bit_cast<std::uint32_t>(Color::white());
}

/// What a quad is filled with.
struct Material {
    /// 0 for a plain colour.
    unsigned texture = 0;
    bool grey = false;

    bool operator==(const Material&) const = default;
};

/// Collects a frame's quads, and the changes of clip between them, and draws as many quads as it can in one call.
///
/// A batch that mixes materials needs a shader that does several times the work for each pixel, which tells when
/// there is no graphics card. So large quads are batched only with their like.
///
/// Nothing reaches the graphics card before `submit`, so a frame that is the same as the last need not be drawn,
/// and what an opaque quad over the whole frame hides is left out.
class QuadBatch {
public:
    static constexpr int kTextures = 4;

    QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;
    ~QuadBatch();

    void beginFrame(Size designSize, PixelBox viewport);
    /// Four corners for the caller to place, in order round the quad. An opaque quad replaces what is beneath it.
    [[gnu::always_inline]] Vertex* add(Material material, Color color, bool large, bool opaque) {
        Vertex* corners = open(material, color, large, opaque);
        std::fill_n(corners, 4, Vertex{0, 0, 0, 0, color, slot_, material.grey});
        return corners;
    }
    /// The same, with nothing written: the caller writes each corner whole, sampling the texture in `slot()`, as a
    /// sprite does.
    [[gnu::always_inline]] Vertex* addBlank(Material material, Color color, bool large, bool opaque) {
        return open(material, color, large, opaque);
    }
    /// `addBlank` for a quad that goes on with the open batch in the room kept from the frames before; null, with
    /// nothing changed, for one that would need more.
    [[gnu::always_inline]] Vertex* extend(Material material, Color color, bool large, bool opaque) {
        if (large || frame_.quads >= openEnd_ || material != material_) return nullptr;
        // Written only when they change, as they seldom do within a batch.
        if (!opaque) openOpaque_ = false;
        if (!isWhite(color)) openUntinted_ = false;
        return frame_.vertices.data() + std::size_t{4} * frame_.quads++;
    }
    /// Where the quad added last finds its texture.
    std::uint8_t slot() const { return slot_; }
    /// The quad added last fills the whole frame and hides all before it.
    void coverFrame();
    /// Ends the open batch.
    void flush();

    // Changes of state, which end the open batch.

    void setScissor(const PixelBox& box);
    /// Keeps only the pixels that the lowest `bits` of the stencil all mark; 0 turns the test off.
    void testStencil(int bits);
    /// Until `endStencil`, quads mark one bit of the stencil buffer instead of colouring. An inverted stencil starts
    /// marked and is cleared where quads fall.
    void beginStencil(int bit, bool inverted);
    void endStencil();
    /// While set, pixels are kept or discarded by their texture's alpha, for writing a stencil.
    void setAlphaTest(std::optional<double> threshold);

    /// Whether the recorded frame is what the last submitted one was, so that the picture on screen still holds.
    bool repeatsLast() const;
    /// Hands the recorded frame to the graphics card. `pagesChanged` says that textures may hold other pixels under
    /// their old names.
    void submit(bool pagesChanged);
    /// Of the frame submitted last.
    int drawCalls() const { return drawCalls_; }
    /// Says that the screen still shows the frame submitted last when the next one is drawn, as an offscreen buffer
    /// does, so that no copy of it need be kept and put back.
    void setScreenKeepsPixels(bool keeps) { screenKeepsPixels_ = keeps; }

private:
    struct Program {
        unsigned name = 0;
        int scale = -1;
        int threshold = -1;
    };
    enum Shader : std::uint8_t { kSolid, kPlain, kMixed, kCutOut, kUntinted, kShaderCount };

    struct Command {
        enum class Kind : std::uint8_t { Draw, Scissor, StencilTest, BeginStencil, EndStencil };
        Kind kind = Kind::Draw;
        Shader shader = kSolid;
        bool opaque = false;
        /// Some of its quads are drawn grey.
        bool grey = false;
        std::uint8_t textureCount = 0;
        std::array<unsigned, kTextures> textures{};
        float threshold = 0;
        int firstQuad = 0;
        int quads = 0;
        /// Of the scissor; for the stencil, `left` is the bit or the bits and `width` says whether it is inverted.
        PixelBox box;

        bool operator==(const Command&) const = default;
    };

    struct Frame {
        Size designSize;
        PixelBox viewport;
        /// Four corners to a quad, for the first `quads` quads; beyond them, room kept from frame to frame, so that a
        /// quad is written in place rather than appended corner by corner.
        std::vector<Vertex> vertices;
        int quads = 0;
        std::vector<Command> commands;
        /// The first quad that is drawn: all before it is hidden.
        int firstShown = 0;

        bool operator==(const Frame& other) const;
    };

    /// As many as 16-bit indexes reach.
    static constexpr int kMaxQuads = 16384;

    /// Room for a quad's corners. Inline for the usual quad, which goes on with the open batch in room kept from the
    /// frames before.
    [[gnu::always_inline]] Vertex* open(Material material, Color color, bool large, bool opaque) {
        Vertex* corners = extend(material, color, large, opaque);
        return corners ? corners : openBatch(material, color, large, opaque);
    }
    /// `open` for a quad that may start a batch or need more room.
    Vertex* openBatch(Material material, Color color, bool large, bool opaque);
    static Program link(const char* fragmentBody);
    int openQuads() const { return frame_.quads - openFirst_; }
    void switchTo(Material material, bool large);
    Shader shader() const;
    void addState(Command command);
    void run(const Command& command, const Frame& frame);
    void draw(const Command& command, int firstQuad);
    /// A quad as its pixels see it, whichever batch it fell in.
    struct QuadView {
        const Vertex* corners;
        const Command* command;

        bool drawsLike(const QuadView& other) const;
    };

    void redraw(const PixelBox& box);
    std::vector<PixelBox> changedPixels();
    /// Adds to `damage` what differs between the draws of the last frame's commands [`before`, `beforeEnd`) and this
    /// frame's [`now`, `nowEnd`).
    template <class Damage>
    void compareDraws(std::size_t before, std::size_t beforeEnd, std::size_t now, std::size_t nowEnd, Damage& damage);
    static void viewQuads(const Frame& frame, std::size_t first, std::size_t end, std::vector<QuadView>& views);

    /// Mixed batches take theirs from `mixedPrograms_`.
    std::array<Program, kShaderCount> programs_;
    /// By the number of textures and whether any quad is grey.
    std::array<std::array<Program, 2>, kTextures + 1> mixedPrograms_;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    std::optional<double> alphaTest_;

    Frame frame_;
    /// As the graphics card last had it.
    Frame submitted_;
    bool hasSubmitted_ = false;
    FrameCopy copy_;
    /// Whether the copy holds the frame submitted last.
    bool copyHolds_ = false;
    bool screenKeepsPixels_ = false;
    /// What the frame being submitted draws again now; the rest stays from the last.
    PixelBox damage_;
    /// The open batch's first quad; it holds those from there to the frame's last.
    int openFirst_ = 0;
    /// Below which the open batch may go on in the room kept, without starting another; at 0 none is open.
    int openEnd_ = 0;
    bool openOpaque_ = true;
    /// Its quads are all drawn in white, which leaves the texture as it is.
    bool openUntinted_ = true;
    std::array<unsigned, kTextures> textures_{};
    int textureCount_ = 0;
    Material material_;
    std::uint8_t slot_ = 0;
    bool mixed_ = false;
    bool anyGrey_ = false;
    bool hasLarge_ = false;
    int drawCalls_ = 0;
    /// Kept from frame to frame, for comparing them.
    std::vector<QuadView> nowQuads_, lastQuads_;
};

}
