#include "engine/render/QuadBatch.h"

#include "core/Error.h"

#include <GLES2/gl2.h>
#include <algorithm>
#include <cmath>
#include <fmt/core.h>
#include <limits>
#include <numeric>
#include <span>
#include <string>

namespace platform {
namespace {

/// The quads that a frame's vertices have room for at first; the room doubles as frames need more.
constexpr int kFirstRoom = 1024;
constexpr int kQuadIndexes[] = {0, 1, 2, 0, 2, 3};

enum Attribute : GLuint { kPosition, kSource, kColor, kMode };

constexpr const char* kVertexShader = R"(
attribute vec2 a_position, a_source, a_mode;
attribute vec4 a_color;
uniform vec2 u_scale;
varying vec2 v_source, v_mode;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_scale - 1.0, 0.0, 1.0);
    v_source = a_source;
    v_mode = a_mode;
    v_color = a_color;
})";

constexpr const char* kFragmentHead = R"(
precision highp float;
uniform sampler2D u_textures[4];
uniform float u_threshold;
varying vec2 v_source, v_mode;
varying vec4 v_color;
void main() {)";

constexpr const char* kSolidBody = "gl_FragColor = v_color;";
constexpr const char* kPlainBody = "gl_FragColor = texture2D(u_textures[0], v_source) * v_color;";
/// Without a colour to pass on, a rasteriser without a graphics card sets up less for each triangle.
constexpr const char* kUntintedBody = "gl_FragColor = texture2D(u_textures[0], v_source);";
constexpr const char* kGreyEnd = R"(
    float luminance = dot(color.rgb, vec3(0.2126, 0.7152, 0.0722));
    gl_FragColor = vec4(mix(color.rgb, vec3(luminance), v_mode.y), color.a);)";

/// A rasteriser without a graphics card samples every texture that a shader names, whichever branch a pixel takes,
/// so a batch's shader names only the textures that it has. Without a grey quad, the grey's mix by 0 would change no
/// pixel.
std::string mixedBody(int textures, bool grey) {
    std::string body = "vec4 texel = vec4(1.0);";
    for (int slot = 0; slot < textures; ++slot)
        body += fmt::format("{}if (v_mode.x < {}.5) texel = texture2D(u_textures[{}], v_source);\n",
                            slot > 0 ? "else " : "", slot, slot);
    body += "vec4 color = texel * v_color;";
    return body + (grey ? kGreyEnd : "gl_FragColor = color;");
}
constexpr const char* kCutOutBody = R"(
    if (texture2D(u_textures[0], v_source).a <= u_threshold) discard;
    gl_FragColor = v_color;)";

void attachShader(GLuint program, GLenum kind, const std::string& source) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader);
}

void describeAttribute(Attribute attribute, int count, GLenum type, bool normalised, std::size_t offset) {
    glEnableVertexAttribArray(attribute);
    // With a buffer bound, GL takes the offset into it in place of a pointer.
    glVertexAttribPointer(attribute, count, type, normalised, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset)); // NOLINT(performance-no-int-to-ptr)
}

/// The indexes count from the first vertex of each batch, which is as far as 16-bit indexes reach.
void describeVertices(int firstQuad) {
    const std::size_t base = std::size_t{4} * firstQuad * sizeof(Vertex);
    describeAttribute(kPosition, 2, GL_FLOAT, false, base + offsetof(Vertex, x));
    describeAttribute(kSource, 2, GL_FLOAT, false, base + offsetof(Vertex, u));
    describeAttribute(kColor, 4, GL_UNSIGNED_BYTE, true, base + offsetof(Vertex, color));
    describeAttribute(kMode, 2, GL_UNSIGNED_BYTE, false, base + offsetof(Vertex, slot));
}

constexpr GLuint kAllBits = 0xff;

/// Boxes that together hold every pixel that changed. Boxes that meet become one, so that no pixel is drawn twice, and
/// beyond a few the two that waste least when joined are joined, since each box draws all the frame's batches.
class DamageBoxes {
public:
    DamageBoxes(const PixelBox& whole, Size designSize)
        : whole_(whole), across_(whole.width / designSize.width), up_(whole.height / designSize.height) {}

    void add(const Vertex* corners) {
        constexpr float kFar = std::numeric_limits<float>::max();
        float left = kFar, bottom = kFar, right = -kFar, top = -kFar;
        for (int corner = 0; corner < 4; ++corner) {
            left = std::min(left, corners[corner].x), right = std::max(right, corners[corner].x);
            bottom = std::min(bottom, corners[corner].y), top = std::max(top, corners[corner].y);
        }
        // A pixel more all round, for what filtering and rounding reach.
        const auto edge = [](double pixel, int limit) { return std::clamp(static_cast<int>(pixel), 0, limit); };
        const int x0 = edge(std::floor(left * across_) - 1, whole_.width);
        const int x1 = edge(std::ceil(right * across_) + 1, whole_.width);
        const int y0 = edge(std::floor(bottom * up_) - 1, whole_.height);
        const int y1 = edge(std::ceil(top * up_) + 1, whole_.height);
        if (x1 > x0 && y1 > y0) join({whole_.left + x0, whole_.bottom + y0, x1 - x0, y1 - y0});
    }

    /// Once it is, what else changed makes no difference.
    bool isWhole() const { return boxes_.size() == 1 && boxes_.front() == whole_; }
    std::vector<PixelBox> take() { return std::move(boxes_); }

private:
    static constexpr std::size_t kMostBoxes = 8;

    static PixelBox around(const PixelBox& a, const PixelBox& b) {
        const int left = std::min(a.left, b.left), bottom = std::min(a.bottom, b.bottom);
        const int right = std::max(a.left + a.width, b.left + b.width);
        const int top = std::max(a.bottom + a.height, b.bottom + b.height);
        return {left, bottom, right - left, top - bottom};
    }
    static bool meet(const PixelBox& a, const PixelBox& b) {
        return a.left <= b.left + b.width && b.left <= a.left + a.width && a.bottom <= b.bottom + b.height &&
               b.bottom <= a.bottom + a.height;
    }
    static std::int64_t area(const PixelBox& box) { return std::int64_t{box.width} * box.height; }

    void join(PixelBox box) {
        for (auto met = boxes_.begin(); met != boxes_.end();) {
            if (!meet(*met, box)) {
                ++met;
                continue;
            }
            box = around(box, *met);
            boxes_.erase(met);
            met = boxes_.begin();
        }
        if (boxes_.size() < kMostBoxes) {
            boxes_.push_back(box);
            return coverAllIfMost();
        }

        // The box joins the one that it wastes least beside, which may then meet others.
        const auto waste = [&](const PixelBox& other) { return area(around(box, other)) - area(other); };
        const auto nearest = std::ranges::min_element(boxes_, {}, waste);
        const PixelBox joined = around(box, *nearest);
        boxes_.erase(nearest);
        join(joined);
    }

    /// Past a share of the frame, one box over all of it costs less than the copy and the frame's batches in each box.
    void coverAllIfMost() {
        constexpr double kMostShare = 0.5;
        const std::int64_t covered =
            std::transform_reduce(boxes_.begin(), boxes_.end(), std::int64_t{0}, std::plus{}, area);
        if (covered > kMostShare * static_cast<double>(area(whole_))) boxes_.assign(1, whole_);
    }

    PixelBox whole_;
    double across_;
    double up_;
    std::vector<PixelBox> boxes_;
};

}

QuadBatch::QuadBatch()
    : programs_{link(kSolidBody), link(kPlainBody), Program{}, link(kCutOutBody), link(kUntintedBody)} {
    for (int textures = 0; textures <= kTextures; ++textures)
        for (const bool grey : {false, true})
            mixedPrograms_[textures][grey] = link(mixedBody(textures, grey).c_str());
    std::vector<GLushort> indexes;
    for (int quad = 0; quad < kMaxQuads; ++quad)
        for (const int corner : kQuadIndexes)
            indexes.push_back(static_cast<GLushort>(4 * quad + corner));
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::ssize(indexes) * GLsizeiptr{sizeof(GLushort)}, indexes.data(),
                 GL_STATIC_DRAW);
}

QuadBatch::~QuadBatch() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    for (const Program& program : programs_)
        glDeleteProgram(program.name);
    for (const auto& byGrey : mixedPrograms_)
        for (const Program& program : byGrey)
            glDeleteProgram(program.name);
}

QuadBatch::Program QuadBatch::link(const char* fragmentBody) {
    const GLuint program = glCreateProgram();
    attachShader(program, GL_VERTEX_SHADER, kVertexShader);
    attachShader(program, GL_FRAGMENT_SHADER, std::string(kFragmentHead) + fragmentBody + "}");
    glBindAttribLocation(program, kPosition, "a_position");
    glBindAttribLocation(program, kSource, "a_source");
    glBindAttribLocation(program, kColor, "a_color");
    glBindAttribLocation(program, kMode, "a_mode");
    glLinkProgram(program);

    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        std::array<char, 1024> log{};
        glGetProgramInfoLog(program, log.size(), nullptr, log.data());
        fail(std::string("cannot build a shader: ") + log.data());
    }
    constexpr GLint kUnits[kTextures] = {0, 1, 2, 3};
    glUseProgram(program);
    glUniform1iv(glGetUniformLocation(program, "u_textures"), kTextures, kUnits);
    return {program, glGetUniformLocation(program, "u_scale"), glGetUniformLocation(program, "u_threshold")};
}

void QuadBatch::beginFrame(Size designSize, PixelBox viewport) {
    frame_.designSize = designSize;
    frame_.viewport = viewport;
    frame_.quads = 0;
    frame_.commands.clear();
    frame_.firstShown = 0;
    openFirst_ = openEnd_ = 0;
    alphaTest_.reset();
}

Vertex* QuadBatch::openBatch(Material material, Color color, bool large, bool opaque) {
    if (openQuads() == kMaxQuads || (large && mixed_)) flush();
    if (openQuads() == 0 || material != material_) switchTo(material, large);
    hasLarge_ |= large;
    openOpaque_ &= opaque;
    openUntinted_ &= isWhite(color);
    std::vector<Vertex>& vertices = frame_.vertices;
    const std::size_t first = std::size_t{4} * frame_.quads++;
    if (first + 4 > vertices.size()) vertices.resize(std::max(2 * vertices.size(), std::size_t{4} * kFirstRoom));
    openEnd_ = std::min(openFirst_ + kMaxQuads, static_cast<int>(vertices.size() / 4));
    return vertices.data() + first;
}

void QuadBatch::coverFrame() {
    frame_.firstShown = frame_.quads - 1;
}

void QuadBatch::switchTo(Material material, bool large) {
    const auto slotOf = [&] {
        return std::find(textures_.begin(), textures_.begin() + textureCount_, material.texture) - textures_.begin();
    };
    if (large || hasLarge_ || alphaTest_ || (material.texture != 0 && slotOf() == kTextures)) flush();
    mixed_ = openQuads() > 0;
    if (openQuads() == 0) textureCount_ = 0;
    anyGrey_ = (openQuads() > 0 && anyGrey_) || material.grey;
    material_ = material;
    slot_ = material.texture != 0 ? static_cast<std::uint8_t>(slotOf()) : kTextures;
    if (material.texture != 0 && slot_ == textureCount_) textures_[textureCount_++] = material.texture;
}

QuadBatch::Shader QuadBatch::shader() const {
    if (alphaTest_) return material_.texture != 0 ? kCutOut : kSolid;
    if (mixed_ || material_.grey) return kMixed;
    if (material_.texture == 0) return kSolid;
    return openUntinted_ ? kUntinted : kPlain;
}

void QuadBatch::flush() {
    if (openQuads() == 0) return;
    Command draw{.kind = Command::Kind::Draw,
                 .shader = shader(),
                 .opaque = openOpaque_ && !alphaTest_,
                 .grey = anyGrey_,
                 .textureCount = static_cast<std::uint8_t>(textureCount_),
                 .textures = textures_,
                 .threshold = static_cast<float>(alphaTest_.value_or(0)),
                 .firstQuad = openFirst_,
                 .quads = openQuads()};
    std::fill(draw.textures.begin() + textureCount_, draw.textures.end(), 0);
    frame_.commands.push_back(draw);
    openFirst_ = frame_.quads;
    openEnd_ = 0;
    openOpaque_ = openUntinted_ = true;
    mixed_ = hasLarge_ = false;
}

void QuadBatch::addState(Command command) {
    flush();
    frame_.commands.push_back(command);
}

void QuadBatch::setScissor(const PixelBox& box) {
    addState({.kind = Command::Kind::Scissor, .box = box});
}

void QuadBatch::testStencil(int bits) {
    addState({.kind = Command::Kind::StencilTest, .box = {.left = bits}});
}

void QuadBatch::beginStencil(int bit, bool inverted) {
    addState({.kind = Command::Kind::BeginStencil, .box = {.left = bit, .width = inverted ? 1 : 0}});
}

void QuadBatch::endStencil() {
    addState({.kind = Command::Kind::EndStencil});
}

void QuadBatch::setAlphaTest(std::optional<double> threshold) {
    flush();
    alphaTest_ = threshold;
}

bool QuadBatch::repeatsLast() const {
    return openQuads() == 0 && hasSubmitted_ && submitted_ == frame_;
}

// A frame drawn whole is not kept, which spares the copy while everything moves. Once only parts of the frame change,
// the copy is taken, and from then on put back and mended where they changed.
void QuadBatch::submit(bool pagesChanged) {
    flush();
    const PixelBox& viewport = frame_.viewport;
    if (!screenKeepsPixels_ && copy_.fit(viewport.width, viewport.height)) copyHolds_ = false;
    // A screen that keeps its pixels holds the last frame as long as it is drawn at the same size.
    const bool lastHolds = screenKeepsPixels_ ? hasSubmitted_ && submitted_.viewport == viewport : copyHolds_;
    std::vector<PixelBox> damage = pagesChanged ? std::vector{viewport} : changedPixels();
    const bool whole = damage.size() == 1 && damage.front() == viewport;
    if (!whole && !lastHolds) damage = {viewport};
    if (!screenKeepsPixels_ && copyHolds_ && !whole) copy_.restore();

    glViewport(viewport.left, viewport.bottom, viewport.width, viewport.height);
    glEnable(GL_SCISSOR_TEST);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    if (!damage.empty())
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr{4} * frame_.quads * GLsizeiptr{sizeof(Vertex)}, frame_.vertices.data(),
                     GL_STREAM_DRAW);

    drawCalls_ = 0;
    for (const PixelBox& box : damage)
        redraw(box);
    if (!whole && !screenKeepsPixels_)
        for (const PixelBox& box : damage)
            copy_.keep(box);
    copyHolds_ = !whole && !screenKeepsPixels_;
    // The last frame's buffers are reused for the next.
    std::swap(submitted_, frame_);
    hasSubmitted_ = true;
}

// The whole frame again, inside one box, over what was there.
void QuadBatch::redraw(const PixelBox& box) {
    damage_ = box;
    glScissor(box.left, box.bottom, box.width, box.height);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Hidden under an opaque quad, the black would be painted over at once.
    if (frame_.firstShown == 0) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Each box draws the frame's batches once more, but the frame has only as many as one box draws.
    const int before = drawCalls_;
    for (const Command& command : frame_.commands)
        run(command, frame_);
    drawCalls_ = std::max(before, drawCalls_ - before);
}

// Batching decides nothing of what a pixel shows: only the quads that fall on it, in their order, and the changes of
// clip between them. So the clips must be the same, but between them quads may come, go or be batched otherwise.
std::vector<PixelBox> QuadBatch::changedPixels() {
    const Frame& last = submitted_;
    const bool alike = hasSubmitted_ && last.designSize == frame_.designSize && last.viewport == frame_.viewport &&
                       last.firstShown == frame_.firstShown;
    if (!alike) return {frame_.viewport};

    const auto drawsEnd = [](const std::vector<Command>& commands, std::size_t index) {
        while (index < commands.size() && commands[index].kind == Command::Kind::Draw)
            ++index;
        return index;
    };
    DamageBoxes boxes(frame_.viewport, frame_.designSize);
    for (std::size_t now = 0, before = 0;; ++now, ++before) {
        const std::size_t nowEnd = drawsEnd(frame_.commands, now), beforeEnd = drawsEnd(last.commands, before);
        compareDraws(before, beforeEnd, now, nowEnd, boxes);
        now = nowEnd, before = beforeEnd;
        const bool nowDone = now == frame_.commands.size(), lastDone = before == last.commands.size();
        if (nowDone && lastDone) return boxes.take();
        if (nowDone || lastDone || frame_.commands[now] != last.commands[before]) return {frame_.viewport};
    }
}

// What the two have in common at either end is the same; all between is taken as changed, in both frames.
template <class Damage>
void QuadBatch::compareDraws(std::size_t before, std::size_t beforeEnd, std::size_t now, std::size_t nowEnd,
                             Damage& damage) {
    viewQuads(submitted_, before, beforeEnd, lastQuads_);
    viewQuads(frame_, now, nowEnd, nowQuads_);
    const std::size_t shorter = std::min(lastQuads_.size(), nowQuads_.size());
    std::size_t head = 0, tail = 0;
    while (head < shorter && nowQuads_[head].drawsLike(lastQuads_[head]))
        ++head;
    while (head + tail < shorter &&
           nowQuads_[nowQuads_.size() - 1 - tail].drawsLike(lastQuads_[lastQuads_.size() - 1 - tail]))
        ++tail;
    for (const std::vector<QuadView>* quads : {&nowQuads_, &lastQuads_})
        for (std::size_t index = head; index + tail < quads->size() && !damage.isWhole(); ++index)
            damage.add((*quads)[index].corners);
}

void QuadBatch::viewQuads(const Frame& frame, std::size_t first, std::size_t end, std::vector<QuadView>& views) {
    views.clear();
    for (std::size_t index = first; index < end; ++index) {
        const Command& command = frame.commands[index];
        for (int quad = command.firstQuad; quad < command.firstQuad + command.quads; ++quad)
            views.push_back({&frame.vertices[std::size_t{4} * quad], &command});
    }
}

bool QuadBatch::Frame::operator==(const Frame& other) const {
    const auto used = [](const Frame& frame) { return std::span(frame.vertices.data(), std::size_t{4} * frame.quads); };
    return designSize == other.designSize && viewport == other.viewport && quads == other.quads &&
           commands == other.commands && firstShown == other.firstShown && std::ranges::equal(used(*this), used(other));
}

bool QuadBatch::QuadView::drawsLike(const QuadView& other) const {
    const auto textureOf = [](const QuadView& quad) {
        const std::uint8_t slot = quad.corners[0].slot;
        return slot < kTextures ? quad.command->textures[slot] : 0;
    };
    // An alpha test cuts out pixels, so it counts with its threshold.
    const auto cutOut = [](const QuadView& quad) {
        return quad.command->shader == kCutOut ? quad.command->threshold : -1.0F;
    };
    const auto sameCorner = [](const Vertex& a, const Vertex& b) {
        return a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v && a.color == b.color && a.grey == b.grey;
    };
    return textureOf(*this) == textureOf(other) && cutOut(*this) == cutOut(other) &&
           std::equal(corners, corners + 4, other.corners, sameCorner);
}

void QuadBatch::run(const Command& command, const Frame& frame) {
    using Kind = Command::Kind;
    switch (command.kind) {
    case Kind::Draw:
        if (command.firstQuad + command.quads > frame.firstShown)
            draw(command, std::max(command.firstQuad, frame.firstShown));
        break;
    case Kind::Scissor: {
        const PixelBox& box = command.box;
        const int left = std::max(box.left, damage_.left), bottom = std::max(box.bottom, damage_.bottom);
        const int right = std::min(box.left + box.width, damage_.left + damage_.width);
        const int top = std::min(box.bottom + box.height, damage_.bottom + damage_.height);
        glScissor(left, bottom, std::max(0, right - left), std::max(0, top - bottom));
        break;
    }
    case Kind::StencilTest:
        if (command.box.left == 0) {
            glDisable(GL_STENCIL_TEST);
            break;
        }
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, kAllBits, (1U << command.box.left) - 1);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        break;
    case Kind::BeginStencil: {
        const bool inverted = command.box.width != 0;
        glEnable(GL_STENCIL_TEST);
        glStencilMask(1U << command.box.left);
        glClearStencil(inverted ? kAllBits : 0);
        glClear(GL_STENCIL_BUFFER_BIT);
        glStencilFunc(GL_ALWAYS, inverted ? 0 : kAllBits, kAllBits);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        break;
    }
    case Kind::EndStencil: glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE); break;
    }
}

// Blending gives an opaque quad's own colour, so it is left off where the graphics card would only waste time on it.
void QuadBatch::draw(const Command& command, int firstQuad) {
    const Program& program =
        command.shader == kMixed ? mixedPrograms_[command.textureCount][command.grey] : programs_[command.shader];
    glUseProgram(program.name);
    glUniform2f(program.scale, static_cast<float>(2 / frame_.designSize.width),
                static_cast<float>(2 / frame_.designSize.height));
    if (command.shader == kCutOut) glUniform1f(program.threshold, command.threshold);
    for (int slot = command.textureCount - 1; slot >= 0; --slot) {
        glActiveTexture(GL_TEXTURE0 + slot);
        glBindTexture(GL_TEXTURE_2D, command.textures[slot]);
    }
    if (command.opaque) glDisable(GL_BLEND);
    describeVertices(command.firstQuad);
    const int skipped = firstQuad - command.firstQuad;
    const int indexCount = int{std::size(kQuadIndexes)};
    glDrawElements(GL_TRIANGLES, (command.quads - skipped) * indexCount, GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(std::size_t{sizeof(GLushort)} * skipped * // NOLINT
                                                 indexCount));
    if (command.opaque) glEnable(GL_BLEND);
    ++drawCalls_;
}

}
