#pragma once

#include "engine/ActionBody.h"
#include "engine/Node.h"
#include "engine/Rest.h"

#include <array>
#include <cstddef>
#include <vector>

namespace platform {

/// One run of an action on a node. The runner owns it; the node lists it until it has ended. It heads a block of
/// memory that holds a copy of the action's bodies too, in the order in which they are stepped.
struct RunningAction {
    /// A node's update and step run like actions, but are not stopped with them.
    enum class Role : unsigned char { Action, Update, Step };

    ActionRun run;
    Action action;
    /// The tween that the next step goes on with alone, if it does not end; see `ActionBody::leafUnderWay`.
    ActionBody* underWay = nullptr;
    std::uint64_t id;
    int tag;
    Role role;
    bool started = false;
    /// From then on `run.node` may be gone.
    bool ended = false;
    /// The block's length in whole cache lines, up to the most that this holds.
    std::uint8_t blockLines = 1;
    /// The length of the tween under way in whole cache lines, up to a few.
    std::uint8_t underWayLines = 0;
};

/// Memory for the blocks of runs, in whole cache lines. Blocks of a few lines come one after another from large chunks
/// and are reused, so that runs started together lie together, and a frame steps through them in the order in which
/// they lie; larger ones come from the heap.
class BlockPool {
public:
    BlockPool() = default;
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;
    ~BlockPool();

    /// Room for `bytes`, which begins a cache line.
    void* take(std::size_t bytes);
    /// Gives back a block that `take` made for `lines` whole lines' worth of bytes.
    void give(void* block, std::size_t lines) noexcept;

private:
    static constexpr std::size_t kMostLines = 8;
    static constexpr std::size_t kChunkBytes = std::size_t{64} << 10;

    struct Free {
        Free* next;
    };

    std::array<Free*, kMostLines + 1> free_{};
    std::vector<std::byte*> chunks_;
    std::byte* next_ = nullptr;
    std::byte* end_ = nullptr;
};

/// Advances the actions of all nodes, in the order in which they were started.
class ActionRunner {
public:
    ActionRunner() = default;
    ActionRunner(const ActionRunner&) = delete;
    ActionRunner& operator=(const ActionRunner&) = delete;
    ~ActionRunner();

    ActionHandle add(Node& node, Action action, int tag, RunningAction::Role role);

    /// Actions added from here on wait for the next frame.
    void beginFrame() { dueCount_ = all_.size(); }
    void advance(double dt);

    /// See `platform::restOf`.
    static std::optional<NodeRest> restOf(const Node& node);

    template <class Predicate>
    static void stopIf(Node& node, Predicate matches) {
        endIf(node, matches, &ActionRun::stopped);
    }
    /// Like `stopIf`, for a node that is being removed.
    template <class Predicate>
    static void orphanIf(Node& node, Predicate matches) {
        endIf(node, matches, &ActionRun::orphaned);
    }

private:
    template <class Predicate>
    static void endIf(Node& node, Predicate matches, bool ActionRun::*reason) {
        std::erase_if(node.running_, [&](RunningAction* running) {
            if (!matches(*running)) return false;
            running->ended = running->run.*reason = true;
            return true;
        });
    }
    static void advance(RunningAction& running, double dt);
    static void noteUnderWay(RunningAction& running, ActionBody* leaf);
    static void fetchRest(const RunningAction& soon);
    /// Frees a run's block, with the action in it.
    void release(RunningAction* running) noexcept;

    BlockPool blocks_;
    std::vector<RunningAction*> all_;
    std::size_t dueCount_ = 0;
    std::uint64_t lastId_ = 0;
};

}
