#include "engine/ActionRunner.h"

#include "core/Runtime.h"
#include "engine/CacheLines.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <new>
#include <sanitizer/asan_interface.h>

namespace platform {
namespace {

constexpr std::size_t kHeadRoom = roomInBlockFor(sizeof(RunningAction));
/// How many runs ahead of the one being stepped what its step reads is asked for.
constexpr std::size_t kRestAhead = 4;
/// The list is compacted once more than one slot in this many is a gap.
constexpr std::size_t kGapShare = 4;
/// Of a large tween under way, the first lines are asked for, and the processor goes on by itself.
constexpr std::size_t kMostBytesAhead = 4 * kCacheLine;

constexpr std::align_val_t kLineAlignment{kCacheLine};

std::uint8_t linesOf(std::size_t bytes) {
    return static_cast<std::uint8_t>(
        std::min<std::size_t>((bytes + kCacheLine - 1) / kCacheLine, std::numeric_limits<std::uint8_t>::max()));
}

/// The block of the run that is being started, into which its action is copied.
struct OpenBlock {
    std::byte* begin;
    std::byte* next;
    std::byte* end;
};

thread_local OpenBlock* openBlock = nullptr;

/// Keeps a block open while it lasts.
class BlockScope {
public:
    BlockScope(std::byte* begin, std::byte* end)
        : block_{begin, begin, end}, outer_(std::exchange(openBlock, &block_)) {}
    BlockScope(const BlockScope&) = delete;
    BlockScope& operator=(const BlockScope&) = delete;
    ~BlockScope() { openBlock = outer_; }

private:
    OpenBlock block_;
    OpenBlock* outer_;
};

}

void* detail::roomInRunBlock(std::size_t bytes) {
    if (!openBlock) return nullptr;
    const std::size_t room = roomInBlockFor(bytes);
    if (static_cast<std::size_t>(openBlock->end - openBlock->next) < room) return nullptr;
    return std::exchange(openBlock->next, openBlock->next + room);
}

bool detail::isInRunBlock(const void* address) {
    const auto* byte = static_cast<const std::byte*>(address);
    return openBlock && std::less_equal<>()(openBlock->begin, byte) && std::less<>()(byte, openBlock->end);
}

BlockPool::~BlockPool() {
    for (std::byte* chunk : chunks_) {
        ASAN_UNPOISON_MEMORY_REGION(chunk, kChunkBytes);
        ::operator delete(chunk, kLineAlignment);
    }
}

void* BlockPool::take(std::size_t bytes) {
    const std::size_t lines = linesOf(bytes);
    if (lines > kMostLines) return ::operator new(bytes, kLineAlignment);
    if (Free* reused = free_[lines]) {
        ASAN_UNPOISON_MEMORY_REGION(reused, lines * kCacheLine);
        free_[lines] = reused->next;
        return reused;
    }
    const std::size_t room = lines * kCacheLine;
    if (static_cast<std::size_t>(end_ - next_) < room) {
        chunks_.reserve(chunks_.size() + 1);
        next_ = static_cast<std::byte*>(::operator new(kChunkBytes, kLineAlignment));
        end_ = next_ + kChunkBytes;
        chunks_.push_back(next_);
        ASAN_POISON_MEMORY_REGION(next_, kChunkBytes);
    }
    ASAN_UNPOISON_MEMORY_REGION(next_, room);
    return std::exchange(next_, next_ + room);
}

void BlockPool::give(void* block, std::size_t lines) noexcept {
    if (lines > kMostLines) {
        ::operator delete(block, kLineAlignment);
        return;
    }
    free_[lines] = new (block) Free{free_[lines]};
    // So that the sanitizer still tells a run that is used after its end.
    ASAN_POISON_MEMORY_REGION(block, lines * kCacheLine);
}

void ActionRunner::release(RunningAction* running) noexcept {
    const std::size_t lines = running->blockLines;
    running->~RunningAction();
    blocks_.give(running, lines);
}

ActionRunner::~ActionRunner() {
    for (const RunSlot& slot : list_.slots)
        if (slot.node) slot.node->running_.clear();
    for (const RunSlot& slot : list_.slots)
        if (slot.running) release(slot.running);
}

// The action given is copied into the run's block, and let go of only once the block is closed, as what it held may
// run code as it goes.
ActionHandle ActionRunner::add(Node& node, Action action, int tag, RunningAction::Role role) {
    if (!action || node.isRetired()) return {};
    const std::size_t bytes = kHeadRoom + action.body()->footprint();
    // So that nothing fails once the run has been made.
    list_.slots.reserve(list_.slots.size() + 1);
    list_.ended.reserve(list_.slots.size() + 1);
    node.running_.reserve(node.running_.size() + 1);
    auto* memory = static_cast<std::byte*>(blocks_.take(bytes));
    const auto slot = static_cast<std::uint32_t>(list_.slots.size());
    RunningAction* running = nullptr;
    try {
        const BlockScope open(memory + kHeadRoom, memory + bytes);
        running = new (memory) RunningAction{{node}, Action(action), &list_, lastId_ + 1, slot, tag, role};
    } catch (...) {
        blocks_.give(memory, linesOf(bytes));
        throw;
    }
    running->blockLines = linesOf(bytes);
    node.running_.push_back(running);
    list_.slots.push_back({running, &node, nullptr, 0, running->blockLines});
    return {node, ++lastId_};
}

// Inline in the loop over the runs, which comes here for each of them. What an action calls may add runs, so the slot
// is looked up again after the action's own step.
[[gnu::always_inline]] void ActionRunner::advance(std::size_t index, double dt) {
    bool goesOn = false;
    RunningAction* ran = nullptr;
    guarded([&] {
        // The usual step goes on with one tween, which is stepped directly rather than through the actions around it.
        if (const RunSlot& slot = list_.slots[index]; slot.underWay && slot.underWay->goOn(*slot.node, dt)) {
            goesOn = true;
            return;
        }
        RunningAction& running = *list_.slots[index].running;
        ran = &running;
        ActionBody& body = *running.action.body();
        if (!std::exchange(running.started, true)) body.start(running.run.node);
        goesOn = !body.advance(running.run, dt);
        noteUnderWay(index, goesOn && !running.ended ? body.leafUnderWay() : nullptr);
    });
    if (goesOn) return;
    if (!ran) ran = list_.slots[index].running;
    if (ran->ended) return;
    std::erase(ran->run.node.running_, ran);
    list_.end(*ran);
}

void ActionRunner::advance(double dt) {
    // Runs added on the way lie past these; the list may grow, and is read afresh for each run.
    const std::size_t due = dueCount_;
    const auto advanceAt = [&](std::size_t index) __attribute__((always_inline)) {
        const RunSlot& slot = list_.slots[index];
        if (slot.node && slot.node->isInScene()) advance(index, dt);
    };
    std::size_t i = 0;
    for (; i + kRestAhead < due; ++i) {
        fetchRest(list_.slots[i + kRestAhead]);
        advanceAt(i);
    }
    for (; i < due; ++i)
        advanceAt(i);
    dueCount_ = 0;
    if (!list_.ended.empty()) releaseEnded();
}

// Destroyed only once the list is whole again: a captured handle may start or stop actions as it goes.
void ActionRunner::releaseEnded() {
    std::vector<RunningAction*> ended;
    ended.reserve(list_.ended.size());
    for (const std::uint32_t slot : list_.ended)
        ended.push_back(std::exchange(list_.slots[slot].running, nullptr));
    list_.ended.clear();
    gaps_ += ended.size();
    if (gaps_ * kGapShare > list_.slots.size()) compact();
    for (RunningAction* running : ended)
        release(running);
}

void ActionRunner::compact() noexcept {
    std::size_t kept = 0;
    for (const RunSlot& slot : list_.slots) {
        if (!slot.running) continue;
        slot.running->slot = static_cast<std::uint32_t>(kept);
        list_.slots[kept++] = slot;
    }
    list_.slots.resize(kept);
    gaps_ = 0;
}

void ActionRunner::noteUnderWay(std::size_t index, ActionBody* leaf) {
    RunSlot& slot = list_.slots[index];
    if (leaf == slot.underWay) return;
    slot.underWay = leaf;
    if (leaf) slot.underWayLines = linesOf(std::min(leaf->footprint(), kMostBytesAhead));
}

// A run's slot says where its tween under way lies, how long its block is and where its node lies; what the step
// reads is asked for a few runs ahead: the tween under way, or else the whole block, and the node's first line.
[[gnu::always_inline]] void ActionRunner::fetchRest(const RunSlot& soon) {
    if (soon.underWay)
        fetchLines(soon.underWay, soon.underWayLines);
    else if (soon.running)
        fetchLines(soon.running, soon.blockLines);
    if (soon.node) fetchLine(soon.node);
}

}
