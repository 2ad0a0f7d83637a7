/*
 * Keeps a copy of the screen in a texture and draws it back over the whole viewport. `fit` must
 * come first, as it makes the texture that `keep` copies a box of pixels into and `restore` draws
 * from. All of it needs the GL context to be current, the destructor included.
 */
#include "engine/render/FrameCopy.h"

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

// Compile errors are not checked here: a shader that failed makes the link fail, which `linkCopy`
// reports.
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
        // Only marks the shader for deletion; it lives on until the program it is attached to
        // goes.
        glDeleteShader(shader);
    }
    // Attribute places take effect at linking, so they must be bound before it.
    glBindAttribLocation(program, kPosition, "a_position");
    glBindAttribLocation(program, kSource, "a_source");
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) fail("cannot build the shader that shows a frame");
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "u_frame"), 0);
    return program;
}

}

FrameCopy::FrameCopy() : program_(linkCopy()) {
    glGenBuffers(1, &corners_);
    glBindBuffer(GL_ARRAY_BUFFER, corners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kCorners), kCorners.data(), GL_STATIC_DRAW);
}

FrameCopy::~FrameCopy() {
    glDeleteTextures(1, &texture_);
    glDeleteBuffers(1, &corners_);
    glDeleteProgram(program_);
}

// True means that the texture is new and its pixels are undefined until `keep` has filled them.
bool FrameCopy::fit(int width, int height) {
    if (texture_ != 0 && width == width_ && height == height_) return false;
    // GL ignores the name 0, so the first call needs no check.
    glDeleteTextures(1, &texture_);
    width_ = width;
    height_ = height;

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Each pixel of the screen takes exactly one of the texture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // OpenGL ES 2 samples a texture whose sides are not powers of two only with clamped edges and
    // no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The screen may have no alpha, and a copy from it can only go into a texture without one.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    return true;
}

void FrameCopy::restore() const {
    // Sets the state it relies on itself, since whatever drew before may have left a scissor, a
    // stencil test or a colour mask that would cut the copy.
    glViewport(0, 0, width_, height_);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glUseProgram(program_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindBuffer(GL_ARRAY_BUFFER, corners_);
    constexpr GLsizei kStride = 4 * sizeof(float);
    constexpr GLuint kAttributes = 4;
    // An array left enabled by other drawing could still point into a buffer that is too short or
    // gone.
    for (GLuint attribute = 0; attribute < kAttributes; ++attribute)
        glDisableVertexAttribArray(attribute);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kSource);
    // Each corner is four floats, 16 bytes: the position at byte 0 and the source at byte 8.
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, kStride, nullptr);
    glVertexAttribPointer(kSource, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(2 * sizeof(float))); // NOLINT(performance-no-int-to-ptr)
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    // Blending is left on whatever it was before; the program, buffer, texture and attribute
    // arrays stay as set here, so later drawing must bind its own.
    glEnable(GL_BLEND);
}

void FrameCopy::keep(const PixelBox& box) const {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Reads the framebuffer bound at the time. The box has the same coordinates on both sides, as
    // texture and screen match pixel for pixel, and it must lie within the size given to `fit`, or
    // GL rejects the copy.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, box.left, box.bottom, box.left, box.bottom, box.width, box.height);
}

}
