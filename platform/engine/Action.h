#pragma once

#include "core/Callback.h"
#include "engine/Easing.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace platform {

class ActionBody;
class Node;

/// Something that a node does over time; made by the functions of "engine/Actions.h" and started by `Node::run`.
/// An action is a value: a copy is an independent clone, and one action may be run on many nodes.
class Action {
public:
    /// The empty action, which takes no time and does nothing.
    Action() = default;
    /// Calls `callback` and takes no time.
    Action(Callback<> callback);
    template <class F>
    Action(Bound<F> call) : Action(Callback<>(std::move(call))) {}
    /// Takes `body`, made with `new`, over; see "engine/ActionBody.h".
    explicit Action(ActionBody* body) : body_(reinterpret_cast<std::byte*>(body)) {}

    /// A copy made while a run is being started lies in that run's block, when there is room.
    Action(const Action& other);
    Action(Action&& other) noexcept : body_(std::exchange(other.body_, nullptr)) {}
    Action& operator=(Action other) noexcept;
    ~Action();

    explicit operator bool() const { return body_ != nullptr; }
    /// Seconds; infinite for an action without end.
    double duration() const;

    /// This action with its progress reshaped, as in `act::moveBy(.3, {0, 5}).ease(ease::backOut)`.
    [[nodiscard]] Action ease(Easing easing) const&;
    [[nodiscard]] Action ease(Easing easing) &&;
    /// This action backwards. Actions that go *to* a value have no reverse and stay as they are.
    [[nodiscard]] Action reversed() const;

    ActionBody* body() const { return reinterpret_cast<ActionBody*>(body_ - (isInBlock() ? kInBlock : 0)); }

private:
    /// Marks a body that its run's block holds, which goes with the block rather than being deleted. The mark is added
    /// to the pointer itself, as bodies are aligned, so that the pointer stays a pointer into the body.
    static constexpr std::uintptr_t kInBlock = 1;

    bool isInBlock() const { return (reinterpret_cast<std::uintptr_t>(body_) & kInBlock) != 0; }

    /// The body's first byte, or the one after it when the mark is set.
    std::byte* body_ = nullptr;
};

/// Names one run of an action. It may be kept and used after the action or its node has gone.
class ActionHandle {
public:
    ActionHandle() = default;
    ActionHandle(Node& node, std::uint64_t id);

    bool isRunning() const;
    void stop() const;

private:
    Ref<Node> node_;
    std::uint64_t id_ = 0;
};

}
