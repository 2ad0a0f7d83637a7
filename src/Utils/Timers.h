#pragma once

#include "Controllers/Controller.h"
#include "engine/Scheduler.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Node;
}

namespace casino {

/// What a delayed call belongs to, so that it can be cancelled with the others of its group.
class TimerGroup {
public:
    /// The current scene, which cancels its calls when it exits.
    TimerGroup() = default;
    TimerGroup(const Object& object) : object_(&object) {}
    /// A named group, such as "static", lasts across scenes.
    TimerGroup(const char* name) : name_(name) {}

    bool operator==(const TimerGroup&) const = default;

private:
    platform::detail::Watch object_;
    std::string name_;
};

/// One-shot delayed calls. A delay of 0 means the next frame.
class TimerCallFunc : public Singleton<TimerCallFunc> {
public:
    /// Without a group and without a current scene nothing is scheduled.
    void addCallFunc(Callback<> func, double delay, const TimerGroup& group = {});
    /// Ignored while a call of that key is pending in the group: the earlier call and its delay stand.
    void addCallFunc(std::string_view key, Callback<> func, double delay, const TimerGroup& group = {});

    bool isPending(std::string_view key, const TimerGroup& group = {}) const;
    void unscheduleFunc(std::string_view key, const TimerGroup& group = {});
    void unscheduleGroup(const TimerGroup& group = {});
    void clearGroup(const TimerGroup& group) { unscheduleGroup(group); }

    int pendingCount() const { return static_cast<int>(calls_.size()); }

private:
    struct Call {
        int serial;
        TimerId timer;
        TimerGroup group;
        std::string key;
        Callback<> func;
    };

    void fire(int serial);
    void cancel(const TimerGroup& group, std::optional<std::string_view> key);

    std::vector<Call> calls_;
    int lastSerial_ = 0;
};

/// What one pass of a loop answers. A callback whose owner is gone answers Break.
enum class Loop { Break, Continue };

namespace quor {

/// Calls once after the delay, whatever scene runs then.
void laterCall(double delay, Callback<> func);
/// The same as an action of the node: lost when the node is removed or its actions are stopped.
void laterCall(double delay, Node& node, Callback<> func);

/// Calls at once, and again `interval` after each pass until one answers Break.
void loopCall(double interval, Callback<Loop()> func);
void loopCall(double interval, Node& node, Callback<Loop()> func);

}
}
