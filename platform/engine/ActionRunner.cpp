#include "engine/ActionRunner.h"

#include "core/Runtime.h"
#include "engine/CacheLines.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <new>
#include <sanitizer/asan_interface.h>

namespace platform {
namespace {

constexpr std::size_t kHeadRoom = roomInBlockFor(sizeof(RunningAction));
/// How many runs ahead of the one being stepped its first line is asked for, and then the rest.
constexpr std::size_t kHeadAhead = 8;
constexpr std::size_t kRestAhead = 4;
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

thread_local bool lookingAhead = false;

/// Longer than any action that ends: one step of it ends them all.
constexpr double kPastEveryEnd = 1e9;

/// Marks the look for a node's rest while it lasts.
class LookAhead {
public:
    LookAhead() : outer_(std::exchange(lookingAhead, true)) {}
    LookAhead(const LookAhead&) = delete;
    LookAhead& operator=(const LookAhead&) = delete;
    ~LookAhead() { lookingAhead = outer_; }

private:
    bool outer_;
};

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

bool detail::isLookingAhead() {
    return lookingAhead;
}

// The node's actions are copied, with how far each has come, and run to their ends on a stand-in that starts as the
// node is now; the node's own runs go on untouched.
std::optional<NodeRest> ActionRunner::restOf(const Node& node) {
    NodeRest rest{.position = node.position(),
                  .scale = {node.scaleX(), node.scaleY()},
                  .rotation = node.rotation(),
                  .opacity = node.opacity(),
                  .visible = node.isVisible()};
    std::vector<const RunningAction*> runs;
    for (const RunningAction* running : node.running_) {
        if (running->ended || running->role != RunningAction::Role::Action) continue;
        if (!std::isfinite(running->action.duration())) return std::nullopt;
        runs.push_back(running);
    }
    if (runs.empty()) return rest;
    const Owned<Node> holder = create<Node>();
    const Owned<Node> standIn = create<Node>();
    holder->addChild(standIn);
    standIn->setSize(node.size());
    standIn->setAnchor(node.anchor());
    standIn->setPlacedByCorner(node.isPlacedByCorner());
    standIn->setPosition(rest.position);
    standIn->setScale(rest.scale.x, rest.scale.y);
    standIn->setRotation(rest.rotation);
    standIn->setColor(node.color());
    standIn->setOpacity(rest.opacity);
    standIn->setVisible(rest.visible);
    {
        const LookAhead looking;
        for (const RunningAction* running : runs) {
            Action copy = running->action;
            ActionRun run{*standIn};
            if (!running->started) copy.body()->start(*standIn);
            copy.body()->advance(run, kPastEveryEnd);
            if (!standIn->parent()) break;
        }
    }
    return NodeRest{.position = standIn->position(),
                    .scale = {standIn->scaleX(), standIn->scaleY()},
                    .rotation = standIn->rotation(),
                    .opacity = standIn->opacity(),
                    .visible = standIn->isVisible(),
                    .removed = !standIn->parent()};
}

std::optional<NodeRest> restOf(const Node& node) {
    return ActionRunner::restOf(node);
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
    for (RunningAction* running : all_)
        if (!running->ended) running->run.node.running_.clear();
    for (RunningAction* running : all_)
        release(running);
}

// The action given is copied into the run's block, and let go of only once the block is closed, as what it held may
// run code as it goes.
ActionHandle ActionRunner::add(Node& node, Action action, int tag, RunningAction::Role role) {
    if (!action || node.isRetired()) return {};
    const std::size_t bytes = kHeadRoom + action.body()->footprint();
    // So that nothing fails once the run has been made.
    all_.reserve(all_.size() + 1);
    node.running_.reserve(node.running_.size() + 1);
    auto* memory = static_cast<std::byte*>(blocks_.take(bytes));
    RunningAction* running = nullptr;
    try {
        const BlockScope open(memory + kHeadRoom, memory + bytes);
        running = new (memory) RunningAction{{node}, Action(action), nullptr, lastId_ + 1, tag, role};
    } catch (...) {
        blocks_.give(memory, linesOf(bytes));
        throw;
    }
    running->blockLines = linesOf(bytes);
    node.running_.push_back(running);
    all_.push_back(running);
    return {node, ++lastId_};
}

// Inline in the loop over the runs, which comes here for each of them.
[[gnu::always_inline]] void ActionRunner::advance(RunningAction& running, double dt) {
    bool goesOn = false;
    guarded([&] {
        // The usual step goes on with one tween, which is stepped directly rather than through the actions around it.
        if (running.underWay && running.underWay->goOn(running.run.node, dt)) {
            goesOn = true;
            return;
        }
        ActionBody& body = *running.action.body();
        if (!std::exchange(running.started, true)) body.start(running.run.node);
        goesOn = !body.advance(running.run, dt);
        noteUnderWay(running, goesOn && !running.ended ? body.leafUnderWay() : nullptr);
    });
    if (goesOn || running.ended) return;
    running.ended = true;
    std::erase(running.run.node.running_, &running);
}

void ActionRunner::advance(double dt) {
    // Runs added on the way lie past these; the list may grow, and is read afresh for each run.
    const std::size_t due = dueCount_;
    bool anyEnded = false;
    const auto advanceAt = [&](std::size_t index) __attribute__((always_inline)) {
        RunningAction& running = *all_[index];
        if (!running.ended && running.run.node.isInScene()) advance(running, dt);
        anyEnded |= running.ended;
    };
    std::size_t i = 0;
    for (; i + kHeadAhead < due; ++i) {
        fetchLine(all_[i + kHeadAhead]);
        fetchRest(*all_[i + kRestAhead]);
        advanceAt(i);
    }
    for (; i < due; ++i) {
        if (i + kRestAhead < due) fetchRest(*all_[i + kRestAhead]);
        advanceAt(i);
    }
    dueCount_ = 0;
    if (!anyEnded) return;

    // Destroyed only once the list is whole again: a captured handle may start or stop actions as it goes.
    std::vector<RunningAction*> ended;
    for (RunningAction*& running : all_)
        if (running->ended) ended.push_back(std::exchange(running, nullptr));
    std::erase(all_, nullptr);
    for (RunningAction* running : ended)
        release(running);
}

void ActionRunner::noteUnderWay(RunningAction& running, ActionBody* leaf) {
    if (leaf == running.underWay) return;
    running.underWay = leaf;
    if (leaf) running.underWayLines = linesOf(std::min(leaf->footprint(), kMostBytesAhead));
}

// A run's first line, its head, says where its tween under way lies, how long its block is and where its node lies, so
// it is asked for first, a few runs ahead; and once it has come, what the step reads: the tween under way, or else the
// whole block, and the node's first line.
[[gnu::always_inline]] void ActionRunner::fetchRest(const RunningAction& soon) {
    if (soon.underWay)
        fetchLines(soon.underWay, soon.underWayLines);
    else
        fetchLines(&soon, soon.blockLines);
    fetchLine(&soon.run.node);
}

}
