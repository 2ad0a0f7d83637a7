/*
 * Draws frames into an off-screen texture with a stencil buffer, and copies that texture over the
 * whole screen with one textured rectangle. The constructor builds the copying program and the
 * rectangle's corners once, while fit() makes the texture, stencil and framebuffer anew for each
 * new size. A frame then goes fit(), bind(), drawing, show(). All of it, the destructor included,
 * needs the GL context to be current.
 */
#include "engine/render/FrameTarget.h"

#include "core/Error.h"

#include <GLES2/gl2.h>
#include <array>
#include <string>

namespace platform {
namespace {

enum Attribute : GLuint { kPosition, kSource };

constexpr const char* kVertexShader = R"(
attribute vec2 a_position, a_source;
varying vec2 v_source;
void main() {
    gl_Position = vec4(a_position, 0.0, 1.0);
    v_source = a_source;
})";

constexpr const char* kFragmentShader = R"(
precision highp float;
uniform sampler2D u_frame;
varying vec2 v_source;
void main() { gl_FragColor = texture2D(u_frame, v_source); })";

/// Round the whole screen, with where each corner lies on the texture.
constexpr std::array<float, 16> kCorners = {-1, -1, 0, 0, 1, -1, 1, 0, 1, 1, 1, 1, -1, 1, 0, 1};

GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

GLuint linkCopy() {
    const GLuint program = glCreateProgram();
    for (const GLuint shader :
         {compile(GL_VERTEX_SHADER, kVertexShader), compile(GL_FRAGMENT_SHADER, kFragmentShader)}) {
        glAttachShader(program, shader);
        // While attached, the shader is only marked for deletion, so it lives as long as the
        // program.
        glDeleteShader(shader);
    }
    // Locations take effect at the next link, so they are bound before it.
    glBindAttribLocation(program, kPosition, "a_position");
    glBindAttribLocation(program, kSource, "a_source");
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) fail("cannot build the shader that shows a frame");
    glUseProgram(program);
    // The sampler reads texture unit 0, the unit that show() binds the texture to. Uniforms are
    // set on the program in use, hence the call before.
    glUniform1i(glGetUniformLocation(program, "u_frame"), 0);
    return program;
}

}

FrameTarget::FrameTarget() : program_(linkCopy()) {
    GLint bound = 0;
    // The screen's framebuffer need not be 0 on every platform, so its name is asked for.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    screen_ = static_cast<unsigned>(bound);
    glGenBuffers(1, &corners_);
    glBindBuffer(GL_ARRAY_BUFFER, corners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kCorners), kCorners.data(), GL_STATIC_DRAW);
}

FrameTarget::~FrameTarget() {
    release();
    glDeleteBuffers(1, &corners_);
    glDeleteProgram(program_);
}

// GL ignores the name 0 when deleting, so this also works before the first fit(). The zeroed
// framebuffer makes the next fit() build again.
void FrameTarget::release() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
    glDeleteRenderbuffers(1, &stencil_);
    framebuffer_ = texture_ = stencil_ = 0;
}

bool FrameTarget::fit(int width, int height) {
    if (framebuffer_ != 0 && width == width_ && height == height_) return false;
    release();
    width_ = width;
    height_ = height;

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Each pixel of the copy takes exactly one of the texture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // OpenGL ES 2 samples a texture whose sides are not powers of two as black unless it clamps to
    // the edge and uses no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Without data the pixels are undefined, so after fit() gives true the whole frame must be
    // drawn.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenRenderbuffers(1, &stencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, stencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);

    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) fail("cannot draw into a texture");
    glBindFramebuffer(GL_FRAMEBUFFER, screen_);
    return true;
}

void FrameTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void FrameTarget::bindScreen() const {
    glBindFramebuffer(GL_FRAMEBUFFER, screen_);
}

// Leaves the viewport, program, texture and vertex attributes changed, the scissor and stencil
// tests off and blending on, so later drawing must set what it needs.
void FrameTarget::show() const {
    glBindFramebuffer(GL_FRAMEBUFFER, screen_);
    glViewport(0, 0, width_, height_);
    // Clipping, masks or blending left over from the frame would otherwise cut or tint the copy.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glUseProgram(program_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindBuffer(GL_ARRAY_BUFFER, corners_);
    constexpr GLsizei kStride = 4 * sizeof(float);
    // Quad drawing may leave four attributes enabled, but the copy supplies only two.
    for (GLuint attribute = 0; attribute < 4; ++attribute)
        glDisableVertexAttribArray(attribute);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kSource);
    // Each corner is 16 bytes: the position at byte 0, the place on the texture at byte 8.
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, kStride, nullptr);
    glVertexAttribPointer(kSource, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(2 * sizeof(float))); // NOLINT(performance-no-int-to-ptr)
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    glEnable(GL_BLEND);
}

}
