#pragma once

#include "core/Callback.h"

#include <cstdint>
#include <vector>

namespace platform {

/// The default value names no timer.
enum class TimerId : std::uint64_t { None };

/// Timers that belong to no node and run whatever the scene. A timer ends with the owner of its callback.
class Scheduler {
public:
    /// Never fires in the frame in which it was set.
    TimerId after(double seconds, Callback<> callback);
    /// Fires at most once a frame, so an interval of 0 means every frame.
    TimerId every(double seconds, Callback<> callback);
    void cancel(TimerId id);
    bool isPending(TimerId id) const;

    /// Timers set from here on wait for the next frame.
    void beginFrame() { dueCount_ = timers_.size(); }
    void advance(double dt);

private:
    struct Timer {
        TimerId id;
        double interval;
        double remaining;
        bool repeats;
        Callback<> callback;
    };

    TimerId add(double seconds, bool repeats, Callback<> callback);

    std::vector<Timer> timers_;
    std::size_t dueCount_ = 0;
    std::uint64_t lastId_ = 0;
};

}
