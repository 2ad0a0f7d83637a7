#pragma once

#include "engine/Action.h"

#include <string>

namespace platform {

class Layout;

/// A play head on a layout's key frames, at 60 frames a second; made by `Layout`. While it plays it is an action of
/// the layout node, so stopping that node's actions stops it, and of two timelines the later one has the last word.
class Timeline : public Object {
public:
    explicit Timeline(Layout& layout);

    /// Shows `from` at once. A range that does not loop stays on `to`.
    void play(double from, double to, bool loop = false);
    /// Shows a frame and stays there.
    void holdAt(double frame);
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    void setSpeed(double speed) { speed_ = speed; }

    double frame() const { return frame_; }
    bool isPlaying() const { return !paused_ && action_.isRunning(); }

    /// Hears the file's events as play reaches them, never from inside `play`. It may also take no argument.
    void onFrameEvent(Callback<void(const std::string& name)> handler) { frameEvent_ = std::move(handler); }
    /// Called each time play reaches the end of its range.
    void onLastFrame(Callback<> handler) { lastFrame_ = std::move(handler); }

private:
    class Player;

    /// False once the range has ended. A handler that interferes sets `stopped`.
    bool advance(double dt, const bool& stopped);
    void raiseEvents(const bool& stopped);

    Ref<Layout> layout_;
    ActionHandle action_;
    double from_ = 0;
    double to_ = 0;
    double frame_ = 0;
    double speed_ = 1;
    bool loop_ = false;
    bool paused_ = false;
    std::size_t nextEvent_ = 0;
    Callback<void(const std::string&)> frameEvent_;
    Callback<> lastFrame_;
};

}
