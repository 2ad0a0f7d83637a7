/*
 * Plays a layout's key frames through a Player action on the layout node: each step moves the play
 * head, shows the frame, raises the events it reached and reports the end of the range. Handlers
 * may stop or restart play, so state is settled before they are called and `stopped` is checked
 * after events.
 */
#include "engine/layout/Timeline.h"

#include "engine/ActionBody.h"
#include "engine/layout/Layout.h"
#include "engine/layout/LayoutData.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

/// Moves a timeline on, and keeps it alive meanwhile.
class Timeline::Player final : public ActionBody {
public:
    explicit Player(Timeline& timeline) : timeline_(&timeline) {}

    ActionBody* clone() const override { return place<Player>(*timeline_); }
    std::size_t footprint() const override { return roomInBlockFor(sizeof(Player)); }
    // Speed, pauses and loops leave the length open, so the run ends through the result of
    // `advance`.
    double duration() const override { return std::numeric_limits<double>::infinity(); }
    void start(Node&) override {}
    std::optional<double> advance(ActionRun& run, double dt) override {
        return timeline_->advance(dt, run.stopped) ? std::nullopt : std::optional(0.0);
    }

private:
    Owned<Timeline> timeline_;
};

Timeline::Timeline(Layout& layout) : layout_(layout) {}

void Timeline::play(double from, double to, bool loop) {
    // The action that is about to stop may be the last hold on this timeline.
    const Owned<Timeline> self(this);
    holdAt(from);
    from_ = from;
    to_ = std::max(from, to);
    loop_ = loop;
    paused_ = false;
    nextEvent_ = 0;
    if (layout_) action_ = layout_->run(Action(new Player(*this)));
}

void Timeline::holdAt(double frame) {
    action_.stop();
    frame_ = frame;
    if (layout_) layout_->showFrame(frame);
}

bool Timeline::advance(double dt, const bool& stopped) {
    if (paused_) return true;
    const double reached = frame_ + std::max(0.0, dt * speed_) * Animation::kFramesPerSecond;
    const bool atEnd = reached + Animation::kFrameTolerance >= to_;
    frame_ = atEnd ? to_ : reached;
    layout_->showFrame(frame_);
    raiseEvents(stopped);
    if (stopped || !atEnd) return true;

    if (loop_) {
        // Carries the overshoot into the next round: in a range from 0 to 60, reaching 63 goes on
        // at 3. An empty range stays on `from_`.
        frame_ = to_ > from_ ? from_ + std::fmod(std::max(0.0, reached - to_), to_ - from_) : from_;
        nextEvent_ = 0;
    }
    // Copied first, since the handler may call `play` and change `loop_`.
    const bool goesOn = loop_;
    lastFrame_();
    return goesOn;
}

void Timeline::raiseEvents(const bool& stopped) {
    if (!layout_->isLoaded()) return;
    const std::vector<FrameEvent>& events = layout_->rig_.data()->timeline.events;
    while (!stopped && layout_ && nextEvent_ < events.size()) {
        const FrameEvent& event = events[nextEvent_];
        if (event.frame > frame_ + Animation::kFrameTolerance) return;
        ++nextEvent_;
        // Events before the range are passed over silently.
        if (event.frame >= from_) frameEvent_(event.name);
    }
}

}
