/*
 * Manages the bodies behind `Action` values: copying, destroying, easing and reversing them.
 * Easing is first offered to the body; one that refuses is wrapped in a body that feeds it uneven
 * time. Handles find their run by its id among the node's running actions, and tweens get their
 * common start, reversal and easing here.
 */
#include "engine/Action.h"

#include "core/Runtime.h"
#include "engine/ActionBody.h"
#include "engine/ActionRunner.h"
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

class Call final : public Cloneable<Call> {
public:
    explicit Call(Callback<> callback) : callback_(std::move(callback)) {}

    double duration() const override { return 0; }
    void start(Node&) override {}
    std::optional<double> advance(ActionRun&, double dt) override {
        // An exception from the callback is reported and the run goes on. All of `dt` is handed
        // back, so the next action can use it.
        if (!detail::isLookingAhead()) guarded(callback_);
        return dt;
    }
    // Nothing to reshape, and accepting spares a wrapper that would divide by a duration of 0.
    bool takeEasing(Easing) override { return true; }

private:
    Callback<> callback_;
};

/// Eases a compound action by feeding it time unevenly. Time cannot run back, so an overshoot is cut off.
class BentTime final : public Cloneable<BentTime> {
public:
    // `seconds_` reads `inner_`, so `inner_` must stay declared before it.
    BentTime(Action inner, Easing easing) : inner_(std::move(inner)), easing_(easing), seconds_(inner_.duration()) {}

    double duration() const override { return seconds_; }
    void start(Node& node) override {
        elapsed_ = given_ = 0;
        innerEnded_ = false;
        inner_.body()->start(node);
    }
    std::optional<double> advance(ActionRun& run, double dt) override {
        elapsed_ += dt;
        const bool ended = elapsed_ >= seconds_ - kTimeTolerance;
        // With 2 seconds and an easing that gives 0.25 at half time, 1 second elapsed becomes 0.5.
        // The last step gives the full time whatever the easing answers.
        const double bent = ended ? seconds_ : std::clamp(easing_(elapsed_ / seconds_) * seconds_, given_, seconds_);
        // The inner action gets only the difference from last time, and nothing once it has ended.
        if (!innerEnded_) innerEnded_ = inner_.body()->advance(run, bent - given_).has_value();
        given_ = bent;
        return ended ? std::optional(std::max(0.0, elapsed_ - seconds_)) : std::nullopt;
    }
    void reverse() override {
        inner_.body()->reverse();
        easing_ = easing_.mirrored();
    }
    std::size_t partsFootprint() const { return inner_.body()->footprint(); }

private:
    Action inner_;
    Easing easing_;
    double seconds_;
    double elapsed_ = 0;
    double given_ = 0;
    bool innerEnded_ = false;
};

}

Action::Action(Callback<> callback) : Action(new Call(std::move(callback))) {}

Action::Action(const Action& other) {
    static_assert(alignof(ActionBody) > kInBlock, "the mark takes a bit that a body's address leaves clear");
    if (!other) return;
    ActionBody* copy = other.body()->clone();
    // The copy may lie in a run's block; the mark tells the destructor not to delete it.
    body_ = reinterpret_cast<std::byte*>(copy) + (detail::isInRunBlock(copy) ? kInBlock : 0);
}

Action& Action::operator=(Action other) noexcept {
    std::swap(body_, other.body_);
    return *this;
}

Action::~Action() {
    if (!body_) return;
    // The block owns the memory, so only the destructor runs.
    if (isInBlock())
        body()->~ActionBody();
    else
        delete body();
}

double Action::duration() const {
    return body_ ? body()->duration() : 0;
}

Action Action::ease(Easing easing) const& {
    return Action(*this).ease(easing);
}

Action Action::ease(Easing easing) && {
    // Endless actions stay as they are, since progress is a share of the duration.
    if (!body_ || body()->takeEasing(easing) || std::isinf(duration())) return std::move(*this);
    return Action(new BentTime(std::move(*this), easing));
}

Action Action::reversed() const {
    Action copy = *this;
    if (copy) copy.body()->reverse();
    return copy;
}

ActionHandle::ActionHandle(Node& node, std::uint64_t id) : node_(node), id_(id) {}

bool ActionHandle::isRunning() const {
    return node_ && std::ranges::find(node_->running_, id_, &RunningAction::id) != node_->running_.end();
}

void ActionHandle::stop() const {
    if (node_) ActionRunner::stopIf(*node_, [this](const RunningAction& running) { return running.id == id_; });
}

// NaN fails the comparison too and becomes 0.
Tween::Tween(double seconds) : seconds_(seconds > 0 ? seconds : 0) {}

void Tween::start(Node& node) {
    elapsed_ = 0;
    begin(node);
}

void Tween::reverse() {
    easing_ = easing_.mirrored();
}

bool Tween::takeEasing(Easing easing) {
    // A tween holds one curve; a second easing is refused, so `Action::ease` wraps the tween and
    // both apply.
    if (easing_.curve != Easing::Curve::Linear) return false;
    easing_ = easing;
    return true;
}

}
