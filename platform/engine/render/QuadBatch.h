#pragma once

#include "core/Geometry.h"

#include <array>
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
};

/// What a quad is filled with.
struct Material {
    /// 0 for a plain colour.
    unsigned texture = 0;
    bool grey = false;

    bool operator==(const Material&) const = default;
};

/// Collects quads and draws as many as it can in one call.
///
/// A batch that mixes materials needs a shader that does several times the work for each pixel, which tells when
/// there is no graphics card. So large quads are batched only with their like.
class QuadBatch {
public:
    static constexpr int kTextures = 4;

    QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;
    ~QuadBatch();

    void beginFrame(Size designSize);
    /// Four corners for the caller to place, in order round the quad.
    Vertex* add(Material material, Color color, bool large);
    void flush();
    /// While set, pixels are kept or discarded by their texture's alpha, for writing a stencil.
    void setAlphaTest(std::optional<double> threshold);
    int drawCalls() const { return drawCalls_; }

private:
    struct Program {
        unsigned name = 0;
        int scale = -1;
        int threshold = -1;
    };
    enum Shader { kSolid, kPlain, kMixed, kCutOut, kShaderCount };

    static Program link(const char* fragmentBody);
    void switchTo(Material material, bool large);
    Shader shader() const;

    std::array<Program, kShaderCount> programs_;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    Size designSize_;
    std::optional<double> alphaTest_;

    std::vector<Vertex> vertices_;
    int quads_ = 0;
    std::array<unsigned, kTextures> textures_{};
    int textureCount_ = 0;
    Material material_;
    std::uint8_t slot_ = 0;
    bool mixed_ = false;
    bool hasLarge_ = false;
    int drawCalls_ = 0;
};

}
