#pragma once

#include <cstdint>

namespace platform {

/// The one source of time. It moves only when it is told to, so a run without a window goes as fast as it can.
class Clock {
public:
    static constexpr int kFramesPerSecond = 60;
    static constexpr double kFrameTime = 1.0 / kFramesPerSecond;

    explicit Clock(double now) : start_(now) {}

    std::int64_t frame() const { return frame_; }
    /// The seconds of play: the frames so far. It never jumps.
    double elapsed() const { return static_cast<double>(frame_) * kFrameTime; }
    /// The device's time in seconds since 1970. It jumps when frames were not run, as in the background.
    double now() const { return start_ + elapsed(); }
    std::int64_t unixTime() const { return static_cast<std::int64_t>(now()); }

    void tick() { ++frame_; }
    void setNow(double now) { start_ = now - elapsed(); }

    /// The computer's real time, for whoever keeps this clock in step with it.
    static double systemNow();

private:
    double start_;
    std::int64_t frame_ = 0;
};

}
