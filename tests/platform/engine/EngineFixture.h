/*
 * Gives the engine tests a running engine, a folder to write art into and helpers that step
 * frames, tap and collect notes. Callbacks made by `note` append to `notes`, which a test compares
 * with the words it expects. The fixture is also the runtime's diagnostics, so errors and missing
 * resources gather in `problems_`, and the destructor fails a test that leaves one untaken.
 */
#pragma once

#include "core/Runtime.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Nodes.h"
#include "shell/Files.h"
#include "shell/Shell.h"
#include "shell/TempFolder.h"

#include <gmock/gmock.h>

namespace platform {

inline void PrintTo(Vec2 point, std::ostream* out) {
    *out << '(' << point.x << ", " << point.y << ')';
}

inline void PrintTo(Size size, std::ostream* out) {
    *out << size.width << " x " << size.height;
}

// The unary plus promotes a channel to int, as a byte would be printed as a character.
inline void PrintTo(Color color, std::ostream* out) {
    *out << "rgba(" << +color.r << ", " << +color.g << ", " << +color.b << ", " << +color.a << ')';
}

MATCHER_P2(IsAt, x, y, "") {
    return (arg - Vec2(x, y)).length() < 1e-6;
}

/// An engine with an empty scene and an empty folder of art. Problems that a test does not take fail it.
class EngineFixture : public testing::Test, public Object, private Diagnostics {
protected:
    using Texts = std::vector<std::string>;

    explicit EngineFixture(EngineOptions options = {}) : options_(std::move(options)) { restart(); }
    ~EngineFixture() override { EXPECT_THAT(problems_, testing::IsEmpty()); }

    /// Kills the shell and the engine and starts them again on the same profile.
    void restart(TargetPlatform platform = TargetPlatform::Android) {
        // The engine must go before the shell it runs on: `emplace` on the shell alone would
        // destroy the old one under a live engine.
        engine_.reset();
        shell_.emplace(ShellOptions{
            .profileFolder = profile_.path(), .appFolder = art.path(), .platform = platform, .durableWrites = false});
        engine_.emplace(options_);
        files().addSearchPath(art.path());
        engine().runScene(create<SceneNode>());
        scene = engine().runningScene();
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine().step();
    }
    void wait(double seconds) { step(static_cast<int>(std::lround(seconds * Clock::kFramesPerSecond))); }
    void tap(Vec2 point) {
        engine().input().press(point);
        engine().input().release();
    }
    void writeFile(std::string_view name, std::string_view bytes) {
        art.write(name, bytes);
        // Lets a name that was already read be read again with its new bytes.
        files().clearCache();
    }
    void writePicture(std::string_view name, const Image& image, double density = 1) {
        writeFile(name, image.toPng(density));
    }

    /// A callback that adds a word to `notes`.
    auto note(std::string word) {
        return call([this, word = std::move(word)] { notes.push_back(word); });
    }
    // Leaves `notes` empty, so the next expectation sees only what came after this one.
    Texts takeNotes() { return std::exchange(notes, {}); }
    /// The errors and missing resources so far.
    Texts takeProblems() { return std::exchange(problems_, {}); }

    TempFolder art;
    Ref<Node> scene;
    Texts notes;

private:
    void logged(LogLevel level, std::string_view line) override {
        if (level == LogLevel::Error) problems_.emplace_back(line);
    }
    void errorReported(const ErrorReport& report) override { problems_.push_back(report.message); }
    void resourceMissing(std::string_view path) override { problems_.push_back("missing " + std::string(path)); }

    Texts problems_;
    TempFolder profile_;
    // Members are destroyed in reverse, so the engine goes first, then the shell, and `problems_`
    // outlives whatever still reports to it.
    Runtime runtime_{{.diagnostics = this}};
    EngineOptions options_;
    std::optional<Shell> shell_;
    std::optional<Engine> engine_;
};

}
