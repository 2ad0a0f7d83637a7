#pragma once

#include "Controllers/Guide/GuideControl.h"

namespace casino {

/// A player's progress in the three starter tasks, which count from 1: seven spins, level 3, two levels more.
class StarterTasks {
public:
    static constexpr int kCount = 3;

    /// Reads what is stored.
    explicit StarterTasks(std::int64_t userId);

    static int goalOf(int task);
    static Coins rewardOf(int task);
    /// Under which the guide records the task as done.
    static GuideType markerOf(int task);
    /// Whether the task's count is the player's level rather than a tally of spins.
    static bool followsLevel(int task) { return task > 1; }
    /// Beyond `kCount` once all are done.
    static int firstOpen();

    int countOf(int task) const { return counts_[task]; }
    /// Counts a spin, or takes the player's level, and stores the progress.
    void advance(int task);

private:
    void saveTask(int step) const;

    std::string key_;
    List<int> counts_;
};

}
