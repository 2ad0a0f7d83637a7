/*
 * Runs functions after a delay, once or in a loop. TimerCallFunc keeps a record of each pending
 * call beside the engine's timer, so that calls can be found and cancelled by group and key; a
 * record leaves the list when its call fires or is cancelled. The free functions in quor go
 * straight to the scheduler or the node and leave no such record, so cancelling a group does not
 * reach them.
 */
#include "Utils/Timers.h"

#include "Utils/Stage.h"
#include "engine/Engine.h"

#include <algorithm>

namespace casino {
namespace {

/// Puts the current scene in place of the default group, which stays only while there is none.
TimerGroup resolve(const TimerGroup& group) {
    if (group != TimerGroup()) return group;
    const auto scene = quor::scene();
    return scene ? TimerGroup(*scene) : group;
}

}

void TimerCallFunc::addCallFunc(Callback<> func, double delay, const TimerGroup& group) {
    addCallFunc({}, std::move(func), delay, group);
}

void TimerCallFunc::addCallFunc(std::string_view key, Callback<> func, double delay, const TimerGroup& group) {
    TimerGroup owner = resolve(group);
    if (owner == TimerGroup() || isPending(key, owner)) return;
    // The timer's id is not known until the scheduler returns it, so the callback finds its record
    // by this serial instead.
    const int serial = ++lastSerial_;
    const TimerId timer = engine().scheduler().after(delay, call([this, serial] { fire(serial); }));
    calls_.push_back({serial, timer, std::move(owner), std::string(key), std::move(func)});
}

bool TimerCallFunc::isPending(std::string_view key, const TimerGroup& group) const {
    const TimerGroup owner = resolve(group);
    // A call whose owner is gone will do nothing, so it must not keep a new one out.
    return !key.empty() &&
           std::ranges::any_of(calls_, [&](const Call& c) { return c.func && c.key == key && c.group == owner; });
}

void TimerCallFunc::unscheduleFunc(std::string_view key, const TimerGroup& group) {
    cancel(resolve(group), key);
}

void TimerCallFunc::unscheduleGroup(const TimerGroup& group) {
    cancel(resolve(group), std::nullopt);
}

void TimerCallFunc::fire(int serial) {
    const auto due = std::ranges::find(calls_, serial, &Call::serial);
    // The function is copied and its record erased before it runs, because it may add or cancel
    // calls and so change the list. It may also schedule its own key again, which a record still
    // in place would block.
    const Callback<> func = due->func;
    calls_.erase(due);
    func();
}

void TimerCallFunc::cancel(const TimerGroup& group, std::optional<std::string_view> key) {
    std::erase_if(calls_, [&](const Call& pending) {
        // No key at all matches the whole group, while an empty key matches just the calls that
        // were added without one.
        const bool matches = pending.group == group && (!key || pending.key == *key);
        // The engine's timer has to go together with the record, since fire expects to find its
        // serial in the list.
        if (matches) engine().scheduler().cancel(pending.timer);
        return matches;
    });
}

namespace quor {

void laterCall(double delay, Callback<> func) {
    engine().scheduler().after(delay, std::move(func));
}

void laterCall(double delay, Node& node, Callback<> func) {
    node.after(delay, std::move(func));
}

void loopCall(double interval, Callback<Loop()> func) {
    if (func() == Loop::Break) return;
    // The timer is bound to the singleton, not to the owner of func, so the loop goes on across
    // scenes until func answers Break.
    laterCall(interval, TimerCallFunc::getInstance().call([=] { loopCall(interval, func); }));
}

void loopCall(double interval, Node& node, Callback<Loop()> func) {
    // The pass that just ran may have retired the node, and then no further one is set up.
    if (func() == Loop::Break || node.isRetired()) return;
    node.after(interval, [=, &node] { loopCall(interval, node, func); });
}

}
}
