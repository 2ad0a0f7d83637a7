#pragma once

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Nodes.h"
#include "engine/Widgets.h"
#include "platform/shell/ShellFixture.h"
#include "shell/Files.h"

namespace platform {

inline constexpr Color kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

/// An engine with an empty scene, one pixel to the design unit.
class StageFixture : public ShellFixture {
protected:
    StageFixture() { startEngine(); }

    void startEngine() {
        files().addSearchPath(app.path());
        stage.emplace(EngineOptions{.frameSize = {800, 450}});
        stage->runScene(create<SceneNode>());
    }

    void addFile(std::string_view name, std::string_view bytes) {
        app.write(name, bytes);
        files().clearCache();
    }
    void addPicture(std::string_view name, int width, int height, Color color = Color::white()) {
        addFile(name, Image(width, height, color).toPng());
    }

    Node& scene() { return *stage->runningScene(); }
    Input& input() { return stage->input(); }

    void step(int frames = 1) {
        for (int frame = 0; frame < frames; ++frame)
            stage->step();
    }
    void wait(double seconds) { step(static_cast<int>(std::lround(seconds * Clock::kFramesPerSecond))); }

    void tap(Vec2 point) {
        input().press(point);
        input().release();
    }
    /// Moves the finger evenly, and leaves it down.
    void drag(Vec2 from, Vec2 by, int frames = 10) {
        input().press(from);
        for (int frame = 1; frame <= frames; ++frame) {
            input().move(from + by * frame / frames);
            step();
        }
    }

    Color pixelAt(int x, int y) {
        const Image frame = stage->capture();
        return frame.at(x, frame.height() - 1 - y);
    }

    std::optional<Engine> stage;
};

}
