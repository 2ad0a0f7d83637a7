/*
 * Builds actions out of other actions: one after another, side by side, or over again. Each
 * compound passes the frame's time down through `advance`, which returns nothing while the action
 * goes on and the unused time once it ends. That rest goes to the next step or round, so no time
 * is lost where one ends and another begins. `start` resets the progress and must come before
 * `advance`; the parts themselves are started as their turn comes.
 */
#include "engine/ActionBody.h"
#include "engine/Actions.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

namespace platform::act {
namespace {

/// The actions that a compound one holds. A copy made while a run is being started lies in the run's block, between
/// the compound and the actions themselves, so that stepping them reads on through one stretch of memory.
class ActionList {
public:
    /// Takes those that are not empty.
    explicit ActionList(std::span<Action> actions)
        : items_(allocate(static_cast<std::size_t>(
              std::ranges::count_if(actions, [](const Action& action) { return static_cast<bool>(action); })))) {
        // The room was counted before anything moved, and this pass applies the same test, so the
        // actions fit exactly. The caller's actions are moved out.
        for (Action& action : actions)
            if (action) new (items_ + size_++) Action(std::move(action));
    }
    // Takes room in the run's block if there is any, else on the heap. The actions are
    // copy-constructed into raw memory.
    ActionList(const ActionList& other) : size_(other.size_) {
        void* room = platform::detail::roomInRunBlock(bytes(size_));
        inBlock_ = room != nullptr;
        items_ = inBlock_ ? static_cast<Action*>(room) : allocate(size_);
        std::uninitialized_copy_n(other.items_, size_, items_);
    }
    ActionList& operator=(const ActionList&) = delete;
    ~ActionList() {
        std::destroy_n(items_, size_);
        // The actions are destroyed in either case, but room inside a block belongs to the block.
        if (!inBlock_) ::operator delete(items_);
    }

    std::span<Action> all() { return {items_, size_}; }
    std::span<const Action> all() const { return {items_, size_}; }
    std::size_t size() const { return size_; }
    Action& operator[](std::size_t index) { return items_[index]; }

    // The array and the bodies of its actions, counted through all levels of nesting. Keep it in
    // step with what the copy constructor takes.
    std::size_t footprint() const {
        std::size_t room = roomInBlockFor(bytes(size_));
        for (const Action& action : all())
            room += action.body()->footprint();
        return room;
    }

private:
    static std::size_t bytes(std::size_t count) { return count * sizeof(Action); }
    static Action* allocate(std::size_t count) { return static_cast<Action*>(::operator new(bytes(count))); }

    Action* items_;
    std::uint32_t size_ = 0;
    bool inBlock_ = false;
};

class Sequence final : public Cloneable<Sequence> {
public:
    explicit Sequence(std::span<Action> steps) : steps_(steps) {}

    // An endless step makes the sum infinite.
    double duration() const override {
        double total = 0;
        for (const Action& step : steps_.all())
            total += step.duration();
        return total;
    }
    void start(Node&) override {
        index_ = 0;
        stepStarted_ = false;
    }
    // The usual frame, in which the step under way goes on, is kept short; a step that ends goes on in `advanceSteps`.
    [[gnu::always_inline]] std::optional<double> advance(ActionRun& run, double dt) override {
        if (!stepStarted_ || run.stopped || run.orphaned) return advanceSteps(run, dt);
        const std::optional<double> left = steps_[index_].body()->advance(run, dt);
        if (!left) return std::nullopt;
        // Move on before calling `advanceSteps`, or the ended step would be started again.
        ++index_;
        stepStarted_ = false;
        return advanceSteps(run, *left);
    }
    // The step under way goes on alone while it lasts, as in the short path of `advance`.
    ActionBody* leafUnderWay() override { return stepStarted_ ? steps_[index_].body()->leafUnderWay() : nullptr; }
    // Both the order and the steps turn round: A, B becomes B reversed, then A reversed.
    void reverse() override {
        std::ranges::reverse(steps_.all());
        for (Action& step : steps_.all())
            step.body()->reverse();
    }
    std::size_t partsFootprint() const { return steps_.footprint(); }

private:
    // Runs steps until one needs more time than is left. If a step uses 0.01 of a frame of 0.016,
    // the next gets 0.006 in the same call. With no steps at all, `dt` comes back whole.
    [[gnu::noinline]] std::optional<double> advanceSteps(ActionRun& run, double dt) {
        for (; index_ < steps_.size(); ++index_, stepStarted_ = false) {
            ActionBody& step = *steps_[index_].body();
            // Tested before each step, as the one before may have stopped the run. An orphaned run
            // still carries out steps that take no time, up to the first that takes some.
            if (run.stopped || (run.orphaned && step.duration() > 0)) return std::nullopt;
            if (!std::exchange(stepStarted_, true)) step.start(run.node);
            const std::optional<double> left = step.advance(run, dt);
            if (!left) return std::nullopt;
            dt = *left;
        }
        return dt;
    }

    ActionList steps_;
    std::size_t index_ = 0;
    bool stepStarted_ = false;
};

class Spawn final : public Cloneable<Spawn> {
public:
    explicit Spawn(std::span<Action> parts) : parts_(parts) {}

    double duration() const override {
        double longest = 0;
        for (const Action& part : parts_.all())
            longest = std::max(longest, part.duration());
        return longest;
    }
    // Parts are started one by one in the first `advance`, not here.
    void start(Node&) override { states_.assign(parts_.size(), State::Waiting); }
    std::optional<double> advance(ActionRun& run, double dt) override {
        // Ends with its longest part: if two parts end in this frame with 0.07 and 0.02 left, the
        // result is 0.02. One part still running makes it absent.
        std::optional<double> leastLeft = dt;
        for (std::size_t i = 0; i < parts_.size() && !run.stopped; ++i) {
            // An ended part must not be advanced again while longer ones go on.
            if (states_[i] == State::Ended) continue;
            if (states_[i] == State::Waiting) parts_[i].body()->start(run.node);
            const std::optional<double> left = parts_[i].body()->advance(run, dt);
            states_[i] = left ? State::Ended : State::Running;
            leastLeft = std::min(leastLeft, left); // absent is least
        }
        return leastLeft;
    }
    // Parts that began together must end together when played backwards, so shorter ones wait
    // first: in a spawn of 3 seconds, a part of 1 second gets a delay of 2. The total is taken
    // before any part is changed.
    void reverse() override {
        const double total = duration();
        for (Action& part : parts_.all()) {
            part.body()->reverse();
            if (const double wait = total - part.duration(); wait > 0) part = sequence(delay(wait), std::move(part));
        }
    }
    // Each part is eased over its own duration, not over that of the whole.
    bool takeEasing(Easing easing) override {
        for (Action& part : parts_.all())
            part = std::move(part).ease(easing);
        return true;
    }
    std::size_t partsFootprint() const { return parts_.footprint(); }

private:
    enum class State : unsigned char { Waiting, Running, Ended };

    ActionList parts_;
    std::vector<State> states_;
};

// Plays one action round after round, restarting it each time. A counted repeat ends with the time
// that its last round left over.
class Repeat final : public Cloneable<Repeat> {
public:
    /// Without `times` it never ends.
    Repeat(Action inner, std::optional<int> times)
        : inner_(std::move(inner)), times_(times), instant_(inner_.duration() < kShortestLoop),
          overSequence_(dynamic_cast<Sequence*>(inner_.body()) != nullptr) {}

    double duration() const override {
        return times_ ? *times_ * inner_.duration() : std::numeric_limits<double>::infinity();
    }
    void start(Node&) override {
        done_ = 0;
        roundStarted_ = false;
    }
    // As in a sequence, a round under way goes on in a short path, and one that ends goes on in `advanceRounds`.
    std::optional<double> advance(ActionRun& run, double dt) override {
        if (!roundStarted_ || run.stopped || run.orphaned) return advanceRounds(run, dt);
        const std::optional<double> left = advanceInner(run, dt);
        if (!left) return std::nullopt;
        return endRound(run, *left);
    }
    ActionBody* leafUnderWay() override { return roundStarted_ ? inner_.body()->leafUnderWay() : nullptr; }
    void reverse() override { inner_.body()->reverse(); }
    std::size_t partsFootprint() const { return inner_.body()->footprint(); }

private:
    // Below this an endless loop is held to one round a frame. Otherwise a round that uses no time
    // would leave `dt` as it was, and the loop in `advanceRounds` would not end.
    static constexpr double kShortestLoop = 1e-4;

    // Carries the rest of one round into the next: with rounds of 0.25 and a `dt` of 0.6, two
    // rounds end and the third gets 0.1. Unlike a sequence, it begins nothing more once the run is
    // orphaned.
    [[gnu::noinline]] std::optional<double> advanceRounds(ActionRun& run, double dt) {
        while (!run.stopped && !run.orphaned) {
            if (!std::exchange(roundStarted_, true)) inner_.body()->start(run.node);
            const std::optional<double> left = advanceInner(run, dt);
            if (!left) break;
            roundStarted_ = false;
            dt = *left;
            // `done_` is counted just when `times_` is set, so an endless loop cannot overflow it.
            if (times_ && ++done_ == *times_) return dt;
            // An endless loop that takes no time goes round once a frame.
            if (!times_ && instant_) break;
        }
        return std::nullopt;
    }
    // Makes the same tests in the same order as the end of a round in `advanceRounds`; change both
    // together.
    [[gnu::noinline]] std::optional<double> endRound(ActionRun& run, double left) {
        roundStarted_ = false;
        if (times_ && ++done_ == *times_) return left;
        if (!times_ && instant_) return std::nullopt;
        return advanceRounds(run, left);
    }

    // A loop of a sequence, the usual kind, steps it by a direct call that inlines.
    [[gnu::always_inline]] std::optional<double> advanceInner(ActionRun& run, double dt) {
        // The cast rests on the `dynamic_cast` in the constructor. As `Sequence` is final, the
        // call needs no virtual dispatch.
        if (overSequence_) return static_cast<Sequence*>(inner_.body())->advance(run, dt);
        return inner_.body()->advance(run, dt);
    }

    // Must stay declared before `instant_` and `overSequence_`, which are initialised from it.
    Action inner_;
    std::optional<int> times_;
    bool instant_;
    /// Copies and reversals keep the inner action's kind.
    bool overSequence_;
    int done_ = 0;
    bool roundStarted_ = false;
};

}

Action detail::sequenceOf(std::span<Action> steps) {
    return Action(new Sequence(steps));
}

Action detail::spawnOf(std::span<Action> parts) {
    return Action(new Spawn(parts));
}

Action sequence(std::vector<Action> steps) {
    return detail::sequenceOf(steps);
}

Action spawn(std::vector<Action> parts) {
    return detail::spawnOf(parts);
}

// An empty action or a count below 1 gives an empty action, which the lists of `sequence` and
// `spawn` leave out.
Action repeat(Action action, int times) {
    return action && times > 0 ? Action(new Repeat(std::move(action), times)) : Action();
}

// In a sequence, steps after this one are not reached, as it does not end.
Action forever(Action action) {
    return action ? Action(new Repeat(std::move(action), std::nullopt)) : Action();
}

}
