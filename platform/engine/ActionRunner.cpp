#include "engine/ActionRunner.h"

#include "core/Runtime.h"

namespace platform {

ActionRunner::~ActionRunner() {
    for (const auto& running : all_)
        if (!running->ended) running->run.node.running_.clear();
}

ActionHandle ActionRunner::add(Node& node, Action action, int tag, RunningAction::Role role) {
    if (!action || node.isRetired()) return {};
    all_.emplace_back(new RunningAction{{node}, std::move(action), ++lastId_, tag, role});
    node.running_.push_back(all_.back().get());
    return {node, lastId_};
}

void ActionRunner::advance(double dt) {
    bool anyEnded = false;
    for (std::size_t i = 0; i < dueCount_; ++i) {
        RunningAction& running = *all_[i];
        if (!running.ended && running.run.node.isInScene()) advance(running, dt);
        anyEnded |= running.ended;
    }
    dueCount_ = 0;
    if (!anyEnded) return;

    // Destroyed only once the list is whole again: a captured handle may start or stop actions as it goes.
    std::vector<std::unique_ptr<RunningAction>> ended;
    for (auto& running : all_)
        if (running->ended) ended.push_back(std::move(running));
    std::erase(all_, nullptr);
}

void ActionRunner::advance(RunningAction& running, double dt) {
    bool goesOn = false;
    guarded([&] {
        if (!std::exchange(running.started, true)) running.action.body()->start(running.run.node);
        goesOn = !running.action.body()->advance(running.run, dt);
    });
    if (goesOn || running.ended) return;
    running.ended = true;
    std::erase(running.run.node.running_, &running);
}

}
