/*
 * Counts timers down and calls those that are due. beginFrame fixes how many take part, and
 * advance goes through just those, so timers appended later wait.
 */
#include "engine/Scheduler.h"

#include "core/Runtime.h"
#include "engine/ActionBody.h"

#include <algorithm>

namespace platform {

TimerId Scheduler::after(double seconds, Callback<> callback) {
    return add(seconds, false, std::move(callback));
}

TimerId Scheduler::every(double seconds, Callback<> callback) {
    return add(seconds, true, std::move(callback));
}

TimerId Scheduler::add(double seconds, bool repeats, Callback<> callback) {
    timers_.push_back({TimerId{++lastId_}, seconds, seconds, repeats, std::move(callback)});
    return timers_.back().id;
}

void Scheduler::cancel(TimerId id) {
    const auto timer = std::ranges::find(timers_, id, &Timer::id);
    // Only emptied, not erased, as a callback may cancel while advance walks the list by index;
    // advance drops it at its end.
    if (timer != timers_.end()) timer->callback.take();
}

bool Scheduler::isPending(TimerId id) const {
    const auto timer = std::ranges::find(timers_, id, &Timer::id);
    return timer != timers_.end() && timer->callback;
}

void Scheduler::advance(double dt) {
    for (std::size_t i = 0; i < dueCount_; ++i) {
        Timer& timer = timers_[i];
        timer.remaining -= dt;
        if (timer.remaining > kTimeTolerance) continue;
        // Carries the overshoot over: interval 1 at -0.25 leaves 0.75. At -2.5 it is held to 0, so
        // missed rounds are not made up.
        timer.remaining = std::max(0.0, timer.remaining + timer.interval);
        // A copy, as the call may add timers and so move this one.
        guarded(timer.repeats ? Callback<>(timer.callback) : timer.callback.take());
    }
    dueCount_ = 0;
    std::erase_if(timers_, [](const Timer& timer) { return !timer.callback; });
}

}
