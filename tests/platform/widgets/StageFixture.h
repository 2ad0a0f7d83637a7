/*
 * Gives widget tests a stage of 800 by 450 with helpers for pictures, touches and pixels. A drag
 * ends with the finger still down, so the caller has to release it and may let time pass first.
 */
#pragma once

#include "engine/Widgets.h"
#include "platform/engine/EngineFixture.h"

namespace platform {

inline constexpr Color kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

/// One pixel to the design unit.
class StageFixture : public EngineFixture {
protected:
    StageFixture() : EngineFixture({.frameSize = {800, 450}}) {}

    void addPicture(std::string_view name, int width, int height, Color color = Color::white()) {
        writePicture(name, Image(width, height, color));
    }

    Input& input() { return engine().input(); }

    /// Moves the finger evenly, and leaves it down.
    void drag(Vec2 from, Vec2 by, int frames = 10) {
        input().press(from);
        for (int frame = 1; frame <= frames; ++frame) {
            input().move(from + by * frame / frames);
            step();
        }
    }

    Color pixelAt(int x, int y) {
        const Image frame = engine().capture();
        // Image rows count from the top and stage heights from the bottom, so height 0 reads row
        // 449 of 450.
        return frame.at(x, frame.height() - 1 - y);
    }
};

}
