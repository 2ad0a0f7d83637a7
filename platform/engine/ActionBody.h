#pragma once

#include "engine/Action.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <optional>
#include <utility>

namespace platform {

namespace detail {
/// Room in the block of the run that is being started, aligned as a double, or null when none is or it is full.
void* roomInRunBlock(std::size_t bytes);
bool isInRunBlock(const void* address);
/// While a node's rest is looked for: actions then make no call and leave pictures and progress alone.
bool isLookingAhead();
}

/// How much of a run's block an object takes: blocks lay their contents out on this grain.
constexpr std::size_t roomInBlockFor(std::size_t bytes) {
    constexpr std::size_t kGrain = alignof(double);
    return (bytes + kGrain - 1) / kGrain * kGrain;
}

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

    /// A copy, made with `place` so that a run that is starting keeps its actions in one block.
    virtual ActionBody* clone() const = 0;
    /// The room that `clone` takes in a run's block, with the actions that this one holds.
    virtual std::size_t footprint() const = 0;
    virtual double duration() const = 0;
    /// Called before the first `advance`, and again for each repetition.
    virtual void start(Node& node) = 0;
    /// Moves on by `dt` seconds. Once the action has ended, answers the part of `dt` that it did not use.
    virtual std::optional<double> advance(ActionRun& run, double dt) = 0;

    /// The tween that this action's next step would go on with alone, and nothing else, as long as that tween does not
    /// end; null when there is none or the step would do more. The runner then steps that tween by `goOn` instead.
    virtual ActionBody* leafUnderWay() { return nullptr; }
    /// For the tween that `leafUnderWay` answers: moves on by `dt` seconds and answers true when that leaves it under
    /// way, as `advance` would; otherwise changes nothing and answers false, so that `advance` takes the step.
    virtual bool goOn(Node&, double) { return false; }

    /// Turns the action round, if it has a reverse.
    virtual void reverse() {}
    /// Applies `easing` directly; false when the action must be eased by bending its time instead.
    virtual bool takeEasing(Easing) { return false; }

    /// The room that the actions held by this one take; a body that holds some says so, see `Cloneable`.
    std::size_t partsFootprint() const { return 0; }

protected:
    /// Makes a body in the block of the run that is being started when it has room, and on the heap otherwise.
    template <class T, class... Args>
    static T* place(Args&&... args) {
        if (void* room = alignof(T) <= alignof(double) ? detail::roomInRunBlock(sizeof(T)) : nullptr)
            return new (room) T(std::forward<Args>(args)...);
        return new T(std::forward<Args>(args)...);
    }
};

/// Sums of frame times fall short of the round number by about this much.
inline constexpr double kTimeTolerance = 1e-9;

/// An action that blends between two states in a fixed time.
class Tween : public ActionBody {
public:
    explicit Tween(double seconds);

    double duration() const final { return seconds_; }
    void start(Node& node) final;
    std::optional<double> advance(ActionRun& run, double dt) override {
        return advanceApplying(run, dt, [this](Node& node, double t) { apply(node, t); });
    }
    void reverse() override;
    bool takeEasing(Easing easing) final;

protected:
    /// Notes the state from which the blend starts.
    virtual void begin(Node&) {}
    /// `t` runs from 0 to exactly 1, and may overshoot on the way.
    virtual void apply(Node& node, double t) = 0;

    /// The blend's step, which calls `apply`: a final kind of tween passes its own, so that the call is direct and
    /// the two inline into one.
    template <class Apply>
    std::optional<double> advanceApplying(ActionRun& run, double dt, Apply apply) {
        if (goOnApplying(run.node, dt, apply)) return std::nullopt;
        elapsed_ += dt;
        apply(run.node, 1);
        return std::max(0.0, elapsed_ - seconds_);
    }
    /// The step of a blend that does not end it, as `goOn` takes it.
    template <class Apply>
    [[gnu::always_inline]] bool goOnApplying(Node& node, double dt, Apply apply) {
        const double elapsed = elapsed_ + dt;
        if (!(elapsed < seconds_ - kTimeTolerance)) return false;
        elapsed_ = elapsed;
        const double t = elapsed / seconds_;
        apply(node, easing_.curve == Easing::Curve::Linear ? t : easing_(t));
        return true;
    }

private:
    double seconds_;
    double elapsed_ = 0;
    Easing easing_;
};

/// Supplies `clone` and `footprint`: `class Shake final : public Cloneable<Shake, Tween>`. A body that holds actions
/// adds their room with a `partsFootprint` of its own.
template <class Derived, class Base = ActionBody>
class Cloneable : public Base {
public:
    using Base::Base;
    ActionBody* clone() const override { return ActionBody::place<Derived>(self()); }
    std::size_t footprint() const override { return roomInBlockFor(sizeof(Derived)) + self().partsFootprint(); }

private:
    const Derived& self() const { return static_cast<const Derived&>(*this); }
};

/// For a tween, the step also calls the kind's own `apply` directly. A kind whose `apply` is private names
/// `friend Cloneable` (or `friend typename Kind::Cloneable` in a template).
template <class Derived>
class Cloneable<Derived, Tween> : public Tween {
public:
    using Tween::Tween;
    ActionBody* clone() const override { return ActionBody::place<Derived>(self()); }
    std::size_t footprint() const override { return roomInBlockFor(sizeof(Derived)) + self().partsFootprint(); }
    std::optional<double> advance(ActionRun& run, double dt) final { return advanceApplying(run, dt, applier()); }
    ActionBody* leafUnderWay() final { return this; }
    bool goOn(Node& node, double dt) final { return goOnApplying(node, dt, applier()); }

private:
    const Derived& self() const { return static_cast<const Derived&>(*this); }
    auto applier() {
        return [this](Node& node, double t) { static_cast<Derived&>(*this).apply(node, t); };
    }
};

}
