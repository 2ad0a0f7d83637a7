#pragma once

namespace tools {

/// Median frame times, in seconds.
struct SpriteTimes {
    /// A step and a drawn frame of the engine.
    double engine = 0;
    /// The engine's own share of that, without the graphics card: the step, and the frame made ready to hand over.
    double ownCpu = 0;
    /// The same quads in one raw batch.
    double floor = 0;
    /// Working out and writing those quads' vertices alone, without the graphics card.
    double write = 0;

    double ratio() const { return engine / floor; }
    /// What the engine's own share costs against writing the vertices alone: a figure that a loaded computer colours
    /// less than either time.
    double ownVsWrite() const { return ownCpu / write; }
};

/// Times 10,000 small sprites, each moved by an action, at 1280 x 720. It makes an engine of its own, so no game
/// may be running.
SpriteTimes measureSprites();

}
