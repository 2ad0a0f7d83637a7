#pragma once

#include "engine/Action.h"

#include <optional>

namespace platform {

/// What an action sees of the run that it is part of.
struct ActionRun {
    Node& node;
    /// Set when a call made by the action has stopped it: nothing more may happen.
    bool stopped = false;
    /// Set when the node has been removed: only steps that take no time may still follow.
    bool orphaned = false;
};

/// The working part of an `Action`; derive from it for a new kind of action.
class ActionBody {
public:
    virtual ~ActionBody() = default;

    virtual ActionBody* clone() const = 0;
    virtual double duration() const = 0;
    /// Called before the first `advance`, and again for each repetition.
    virtual void start(Node& node) = 0;
    /// Moves on by `dt` seconds. Once the action has ended, answers the part of `dt` that it did not use.
    virtual std::optional<double> advance(ActionRun& run, double dt) = 0;

    /// Turns the action round, if it has a reverse.
    virtual void reverse() {}
    /// Applies `easing` directly; false when the action must be eased by bending its time instead.
    virtual bool takeEasing(Easing) { return false; }
};

/// An action that blends between two states in a fixed time.
class Tween : public ActionBody {
public:
    explicit Tween(double seconds);

    double duration() const final { return seconds_; }
    void start(Node& node) final;
    std::optional<double> advance(ActionRun& run, double dt) final;
    void reverse() override;
    bool takeEasing(Easing easing) final;

protected:
    /// Notes the state from which the blend starts.
    virtual void begin(Node&) {}
    /// `t` runs from 0 to exactly 1, and may overshoot on the way.
    virtual void apply(Node& node, double t) = 0;

private:
    double seconds_;
    double elapsed_ = 0;
    Easing easing_;
};

/// Supplies `clone`: `class Shake final : public Cloneable<Shake, Tween>`.
template <class Derived, class Base = ActionBody>
class Cloneable : public Base {
public:
    using Base::Base;
    ActionBody* clone() const override { return new Derived(static_cast<const Derived&>(*this)); }
};

/// Sums of frame times fall short of the round number by about this much.
inline constexpr double kTimeTolerance = 1e-9;

}
