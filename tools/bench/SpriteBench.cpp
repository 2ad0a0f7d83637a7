/*
 * Builds a scene of moving sprites and draws it frame after frame in two ways: through the engine,
 * and as ready-made quads in a single OpenGL call. In each frame the engine steps and draws first,
 * then the raw batch copies the sprites' boxes from the same scene and draws those, so both work
 * from the same positions. Four timings are kept per frame, two by wall clock and two by the
 * thread's CPU time, and the median of each is returned.
 */
#include "bench/SpriteBench.h"

#include "core/Runtime.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Nodes.h"
#include "engine/render/Renderer.h"
#include "engine/render/Surface.h"
#include "shell/Shell.h"
#include "shell/TempFolder.h"

#include <GLES2/gl2.h>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace tools {
namespace {

using namespace platform;

constexpr int kSprites = 10'000;
constexpr int kSpriteSide = 8;
constexpr Size kFrame{1280, 720};
// Sprites start at least this far from the frame's edges and move at most this far along each
// axis, so x starts within 40 to 1240 and stays within 0 to 1280.
constexpr double kSwing = 40;
constexpr int kWarmUpFrames = 30;
constexpr int kFrames = 300;

constexpr const char* kVertexShader = R"(
attribute vec4 a_corner;
varying vec2 v_source;
void main() { gl_Position = vec4(a_corner.xy, 0.0, 1.0); v_source = a_corner.zw; })";
constexpr const char* kFragmentShader = R"(
precision highp float;
uniform sampler2D u_texture;
varying vec2 v_source;
void main() { gl_FragColor = texture2D(u_texture, v_source); })";

/// The least that drawing the sprites can cost: their corners, ready made, sent and drawn in one call.
/// Its objects go with the engine's context.
class RawBatch {
public:
    explicit RawBatch(const Image& picture) : program_(glCreateProgram()) {
        attach(GL_VERTEX_SHADER, kVertexShader);
        attach(GL_FRAGMENT_SHADER, kFragmentShader);
        // Takes effect only at the link, so it must come before it; draw() feeds the corners to
        // attribute 0.
        glBindAttribLocation(program_, 0, "a_corner");
        glLinkProgram(program_);

        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        // The default filter reads mipmaps, and with none uploaded the texture would count as
        // incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, picture.width(), picture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     picture.data());

        std::vector<GLushort> indexes;
        // Two triangles share each quad's diagonal: quad 1 gives 4, 5, 6 and 4, 6, 7. The last
        // index is 39,999; beyond 16,384 sprites the 16-bit indexes would wrap.
        for (int quad = 0; quad < kSprites; ++quad)
            for (const int corner : {0, 1, 2, 0, 2, 3})
                indexes.push_back(static_cast<GLushort>(4 * quad + corner));
        glGenBuffers(1, &vertexBuffer_);
        glGenBuffers(1, &indexBuffer_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, byteSize(indexes), indexes.data(), GL_STATIC_DRAW);
    }

    // Writes four floats for each corner, clip-space x and y and then the texture position, in the
    // corner order that the indexes count on. On the 1280-wide frame, x = 320 becomes 320 * 2 /
    // 1280 - 1 = -0.5.
    void copyQuads(const Node& scene) {
        corners_.clear();
        for (const Ref<Node>& sprite : scene.children()) {
            const Rect box = sprite->boundingBox();
            for (const Vec2 corner : {anchors::bottomLeft, anchors::bottomRight, anchors::topRight, anchors::topLeft}) {
                const double x = (box.x + corner.x * box.width) * 2 / kFrame.width - 1;
                const double y = (box.y + corner.y * box.height) * 2 / kFrame.height - 1;
                for (const double number : {x, y, corner.x, corner.y})
                    corners_.push_back(static_cast<float>(number));
            }
        }
    }

    // Needs copyQuads() first, on a scene of kSprites children, since the index count is fixed
    // whatever corners_ holds.
    void draw() const {
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(program_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        glBufferData(GL_ARRAY_BUFFER, byteSize(corners_), corners_.data(), GL_STREAM_DRAW);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
        glDrawElements(GL_TRIANGLES, 6 * kSprites, GL_UNSIGNED_SHORT, nullptr);
        // Waits until the drawing is done; otherwise the caller would time little more than the
        // queuing of commands.
        glFinish();
    }

private:
    template <class T>
    static GLsizeiptr byteSize(const std::vector<T>& items) {
        return static_cast<GLsizeiptr>(items.size() * sizeof(T));
    }
    void attach(GLenum kind, const char* source) const {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program_, shader);
    }

    GLuint program_;
    GLuint texture_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    std::vector<float> corners_;
};

Owned<SceneNode> makeSwarm(std::string_view picture) {
    Owned<SceneNode> scene = create<SceneNode>();
    for (int i = 0; i < kSprites; ++i) {
        const Vec2 position{rng().real(kSwing, kFrame.width - kSwing), rng().real(kSwing, kFrame.height - kSwing)};
        const Action move = act::moveBy(rng().real(0.5, 2), {rng().real(-kSwing, kSwing), rng().real(-kSwing, kSwing)});
        // The move is followed by its reverse, so a sprite comes back to its start instead of
        // drifting away.
        scene->add<Sprite>({.position = position}, picture)->run(act::forever(move, move.reversed()));
    }
    return scene;
}

template <class F>
double timed(F work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// CPU time of this thread alone, which other programs on the computer do not lengthen.
template <class F>
double threadTimed(F work) {
    const auto now = [] {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
    };
    const double start = now();
    work();
    return now() - start;
}

// Needs more than kWarmUpFrames times. It sorts its own copy; of the 300 left from 330 it returns
// the one at index 150, the upper of the middle two.
double medianAfterWarmUp(std::vector<double> times) {
    times.erase(times.begin(), times.begin() + kWarmUpFrames);
    std::ranges::sort(times);
    return times[times.size() / 2];
}

}

SpriteTimes measureSprites() {
    const Image picture(kSpriteSide, kSpriteSide, {200, 160, 40, 200});
    const TempFolder folder;
    folder.write("dot.png", picture.toPng());
    Runtime runtime;
    Shell shell({.profileFolder = folder.path() + "profile", .appFolder = folder.path(), .durableWrites = false});
    Engine engine({.output = EngineOptions::Output::Offscreen, .frameSize = kFrame, .designSize = kFrame});
    engine.runScene(makeSwarm(folder.path() + "dot.png"));
    engine.render();
    RawBatch floor(picture);

    // In turns, so that both see the same load on the computer.
    Renderer& renderer = engine.surface().renderer();
    std::vector<double> engineTimes, ownTimes, floorTimes, writeTimes;
    for (int frame = 0; frame < kWarmUpFrames + kFrames; ++frame) {
        double own = 0;
        engineTimes.push_back(timed([&] {
            // The thread clock covers stepping and recording only; submitting and presenting count
            // towards the engine's wall time alone.
            own = threadTimed([&] {
                engine.step();
                renderer.record(engine.runningScene().get(), kFrame, kFrame);
            });
            renderer.submit();
            engine.surface().present();
        }));
        ownTimes.push_back(own);
        // Reads where the step above has just put the sprites, and must precede draw(), which
        // uploads these corners. It is timed apart, so the floor covers only sending and drawing
        // them.
        writeTimes.push_back(threadTimed([&] { floor.copyQuads(*engine.runningScene()); }));
        floorTimes.push_back(timed([&] { floor.draw(); }));
    }
    return {medianAfterWarmUp(engineTimes), medianAfterWarmUp(ownTimes), medianAfterWarmUp(floorTimes),
            medianAfterWarmUp(writeTimes)};
}

}
