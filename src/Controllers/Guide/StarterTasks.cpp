/*
 * Keeps three task counts for one user in the `LoginControl` store, under a key that holds the
 * user's id. The constructor and `saveTask` have to agree on the layout: each task name maps to a
 * list of count and goal, and only the count is read back.
 */
#include "Controllers/Guide/StarterTasks.h"

#include "Controllers/Login/LoginControl.h"
#include "Model/User.h"

#include <algorithm>
#include <array>

namespace casino {
namespace {

struct Task {
    std::string_view name;
    GuideType marker;
    int goal;
    Coins reward;
};

constexpr std::array<Task, StarterTasks::kCount> kTasks{{
    {"task1", GuideType::task1, 7, 50'000},
    {"task2", GuideType::task2, 3, 50'000},
    {"task3", GuideType::task3, 2, 100'000},
}};

const Task& taskAt(int task) {
    return kTasks.at(task - 1);
}

}

StarterTasks::StarterTasks(std::int64_t userId) : key_(fmt::format("guide_task_str{}", userId)) {
    const Value stored = LoginControl::getInstance().getDBWithKey(key_);
    for (const Task& task : kTasks)
        counts_.push(std::clamp(stored[task.name][1].asInt(), 0, task.goal));
}

int StarterTasks::goalOf(int task) {
    return taskAt(task).goal;
}

Coins StarterTasks::rewardOf(int task) {
    return taskAt(task).reward;
}

GuideType StarterTasks::markerOf(int task) {
    return taskAt(task).marker;
}

int StarterTasks::firstOpen() {
    // Goes from the last task down, so the furthest finished one decides: with task 2 done the
    // answer is 3, whatever the mark of task 1.
    for (int task : range(kCount, 1, -1))
        if (GuideControl::getInstance().isOverGuide(markerOf(task))) return task + 1;
    return 1;
}

void StarterTasks::advance(int task) {
    const int level = User::getInstance().level;
    // Task 3 counts the levels beyond 3, the goal of task 2: level 5 gives 2, which completes it.
    const int count = task == 1 ? counts_[task] + 1 : task == 2 ? level : level - goalOf(2);
    counts_[task] = std::clamp(count, 0, goalOf(task));
    saveTask(task);
}

void StarterTasks::saveTask(int step) const {
    Value progress = Value::map({{"step", step}});
    for (int task : range(1, kCount))
        progress.set(taskAt(task).name, Value::list({counts_[task], goalOf(task)}));
    LoginControl::getInstance().saveDBWithKey(key_, progress);
}

}
