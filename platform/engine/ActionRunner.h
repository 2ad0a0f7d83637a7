#pragma once

#include "engine/ActionBody.h"
#include "engine/Node.h"

#include <array>
#include <cstddef>
#include <vector>

namespace platform {

struct RunList;

/// One run of an action on a node. The runner owns it; the node lists it until it has ended. It heads a block of
/// memory that holds a copy of the action's bodies too, in the order in which they are stepped.
struct RunningAction {
    /// A node's update and step run like actions, but are not stopped with them.
    enum class Role : unsigned char { Action, Update, Step };

    ActionRun run;
    Action action;
    /// The runner's list, which holds what a step reads of this run at `slot`.
    RunList* list;
    std::uint64_t id;
    std::uint32_t slot;
    int tag;
    Role role;
    bool started = false;
    /// From then on `run.node` may be gone.
    bool ended = false;
    /// The block's length in whole cache lines, up to the most that this holds.
    std::uint8_t blockLines = 1;
};

/// What a frame's step reads of a run, so that the usual one need not read the run's own head.
struct RunSlot {
    /// Null once the run has been let go of, until the list is next compacted.
    RunningAction* running;
    /// Null once the run has ended.
    Node* node;
    /// The tween that the next step goes on with alone, if it does not end; see `ActionBody::leafUnderWay`.
    ActionBody* underWay = nullptr;
    /// The length of the tween under way in whole cache lines, up to a few.
    std::uint8_t underWayLines = 0;
    std::uint8_t blockLines = 1;
};

/// The runs in the order in which they were started. Those that end leave gaps, which are closed now and then.
struct RunList {
    std::vector<RunSlot> slots;
    /// The places of the runs that have ended since the last frame's end, which lets go of them.
    std::vector<std::uint32_t> ended;

    void end(RunningAction& running) noexcept {
        running.ended = true;
        slots[running.slot].node = nullptr;
        slots[running.slot].underWay = nullptr;
        ended.push_back(running.slot);
    }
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
    void beginFrame() { dueCount_ = list_.slots.size(); }
    void advance(double dt);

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
            running->run.*reason = true;
            running->list->end(*running);
            return true;
        });
    }
    void advance(std::size_t index, double dt);
    void noteUnderWay(std::size_t index, ActionBody* leaf);
    static void fetchRest(const RunSlot& soon);
    /// Lets go of the runs that have ended, and closes the gaps that they leave once there are many.
    void releaseEnded();
    void compact() noexcept;
    /// Frees a run's block, with the action in it.
    void release(RunningAction* running) noexcept;

    BlockPool blocks_;
    RunList list_;
    std::size_t gaps_ = 0;
    std::size_t dueCount_ = 0;
    std::uint64_t lastId_ = 0;
};

}
