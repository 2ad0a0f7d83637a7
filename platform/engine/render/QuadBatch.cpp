#include "engine/render/QuadBatch.h"

#include "core/Error.h"

#include <GLES2/gl2.h>
#include <algorithm>
#include <string>

namespace platform {
namespace {

/// As many as 16-bit indexes reach.
constexpr int kMaxQuads = 16384;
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
constexpr const char* kMixedBody = R"(
    vec4 texel = vec4(1.0);
    if (v_mode.x < 0.5) texel = texture2D(u_textures[0], v_source);
    else if (v_mode.x < 1.5) texel = texture2D(u_textures[1], v_source);
    else if (v_mode.x < 2.5) texel = texture2D(u_textures[2], v_source);
    else if (v_mode.x < 3.5) texel = texture2D(u_textures[3], v_source);
    vec4 color = texel * v_color;
    float luminance = dot(color.rgb, vec3(0.2126, 0.7152, 0.0722));
    gl_FragColor = vec4(mix(color.rgb, vec3(luminance), v_mode.y), color.a);)";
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

}

QuadBatch::QuadBatch()
    : programs_{link(kSolidBody), link(kPlainBody), link(kMixedBody), link(kCutOutBody)}, vertices_(4 * kMaxQuads) {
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

void QuadBatch::beginFrame(Size designSize) {
    designSize_ = designSize;
    quads_ = drawCalls_ = 0;
    alphaTest_.reset();
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    describeAttribute(kPosition, 2, GL_FLOAT, false, offsetof(Vertex, x));
    describeAttribute(kSource, 2, GL_FLOAT, false, offsetof(Vertex, u));
    describeAttribute(kColor, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, color));
    describeAttribute(kMode, 2, GL_UNSIGNED_BYTE, false, offsetof(Vertex, slot));
}

Vertex* QuadBatch::add(Material material, Color color, bool large) {
    if (quads_ == kMaxQuads || (large && mixed_)) flush();
    if (quads_ == 0 || material != material_) switchTo(material, large);
    hasLarge_ |= large;
    Vertex* corners = &vertices_[4 * quads_++];
    std::fill_n(corners, 4, Vertex{0, 0, 0, 0, color, slot_, material.grey});
    return corners;
}

void QuadBatch::switchTo(Material material, bool large) {
    const auto slotOf = [&] {
        return std::find(textures_.begin(), textures_.begin() + textureCount_, material.texture) - textures_.begin();
    };
    if (large || hasLarge_ || alphaTest_ || (material.texture != 0 && slotOf() == kTextures)) flush();
    mixed_ = quads_ > 0;
    if (quads_ == 0) textureCount_ = 0;
    material_ = material;
    slot_ = material.texture != 0 ? static_cast<std::uint8_t>(slotOf()) : kTextures;
    if (material.texture != 0 && slot_ == textureCount_) textures_[textureCount_++] = material.texture;
}

QuadBatch::Shader QuadBatch::shader() const {
    if (alphaTest_) return material_.texture != 0 ? kCutOut : kSolid;
    if (mixed_ || material_.grey) return kMixed;
    return material_.texture != 0 ? kPlain : kSolid;
}

void QuadBatch::flush() {
    if (quads_ == 0) return;
    const Program& program = programs_[shader()];
    glUseProgram(program.name);
    glUniform2f(program.scale, static_cast<float>(2 / designSize_.width), static_cast<float>(2 / designSize_.height));
    if (alphaTest_) glUniform1f(program.threshold, static_cast<float>(*alphaTest_));
    for (int slot = textureCount_ - 1; slot >= 0; --slot) {
        glActiveTexture(GL_TEXTURE0 + slot);
        glBindTexture(GL_TEXTURE_2D, textures_[slot]);
    }
    glBufferData(GL_ARRAY_BUFFER, 4 * quads_ * GLsizeiptr{sizeof(Vertex)}, vertices_.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, quads_ * int{std::size(kQuadIndexes)}, GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    quads_ = 0;
    mixed_ = hasLarge_ = false;
}

void QuadBatch::setAlphaTest(std::optional<double> threshold) {
    flush();
    alphaTest_ = threshold;
}

}
