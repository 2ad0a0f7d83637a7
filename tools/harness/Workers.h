#pragma once

#include "core/Value.h"

#include <functional>

namespace tools {

/// Half the computer's threads: drawing and painting bring threads of their own.
int defaultWorkerCount();

/// Runs `job` for 1 to `count`, each in a process of its own, so that they run side by side and a crash ends only one.
/// `done` gets each job's value here, in the order in which they end; absent for one that crashed.
/// Call it before this process has drawn or painted anything, since threads do not survive the fork.
void runInWorkers(int count, int atOnce, const std::function<platform::Value(int)>& job,
                  const std::function<void(int, const platform::Value&)>& done);

}
