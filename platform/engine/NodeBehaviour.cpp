// A node's actions, updates and listeners.

#include "core/Runtime.h"
#include "engine/ActionRunner.h"
#include "engine/Actions.h"
#include "engine/Engine.h"
#include "engine/NodeExtras.h"

#include <algorithm>
#include <limits>

namespace platform {
namespace {

using Role = RunningAction::Role;

// An action that never ends by itself: it reports an infinite duration and passes the frame's dt
// to its callback. setUpdate and setStepping both run through it.
class EveryFrame final : public Cloneable<EveryFrame> {
public:
    explicit EveryFrame(Callback<void(double)> update) : update_(std::move(update)) {}

    double duration() const override { return std::numeric_limits<double>::infinity(); }
    void start(Node&) override {}
    std::optional<double> advance(ActionRun&, double dt) override {
        // With the callback empty there is nothing left to call, so a value is returned in place
        // of nullopt, which keeps the action going.
        if (!update_) return dt;
        guarded([&] { update_(dt); });
        return std::nullopt;
    }

private:
    Callback<void(double)> update_;
};

auto hasRole(Role role) {
    return [role](const RunningAction& running) { return running.role == role; };
}

// The role is checked as well as the tag, because update and step entries are added with kNoTag;
// without it, stopping or counting by kNoTag would take them in too.
auto isTagged(int tag) {
    return [tag](const RunningAction& running) { return running.role == Role::Action && running.tag == tag; };
}

template <class Predicate>
int countIf(const std::vector<RunningAction*>& list, Predicate matches) {
    return static_cast<int>(
        std::ranges::count_if(list, [&](const RunningAction* running) { return matches(*running); }));
}

}

ActionHandle Node::run(Action action, int tag) {
    return engine().actions().add(*this, std::move(action), tag, Role::Action);
}

// The wait is an ordinary action, so it counts in actionCount, and stopAllActions or a stop by its
// tag cancels the callback.
ActionHandle Node::after(double seconds, Callback<> callback, int tag) {
    return run(act::sequence(act::delay(seconds), std::move(callback)), tag);
}

void Node::stopAllActions() {
    ActionRunner::stopIf(*this, hasRole(Role::Action));
}

void Node::stopActionsByTag(int tag) {
    ActionRunner::stopIf(*this, isTagged(tag));
}

// Reaches the parts as well as the children. Updates and stepping go on, as only entries with the
// Action role are stopped.
void Node::stopActionsInTree() {
    stopAllActions();
    for (Node* child : childrenAndParts())
        child->stopActionsInTree();
}

int Node::actionCount() const {
    return countIf(running_, hasRole(Role::Action));
}

bool Node::hasAction(int tag) const {
    return countIf(running_, isTagged(tag)) > 0;
}

// The old update is stopped first, so a node has at most one; an empty callback just removes it.
void Node::setUpdate(Callback<void(double)> update) {
    ActionRunner::stopIf(*this, hasRole(Role::Update));
    if (update) engine().actions().add(*this, Action(new EveryFrame(std::move(update))), kNoTag, Role::Update);
}

void Node::setStepping(bool stepping) {
    if (!stepping) return ActionRunner::stopIf(*this, hasRole(Role::Step));
    // Asking for stepping twice must not add a second entry, or onStep would run twice a frame.
    if (countIf(running_, hasRole(Role::Step)) > 0) return;
    engine().actions().add(*this, Action(new EveryFrame(call([this](double dt) { onStep(dt); }))), kNoTag, Role::Step);
}

Ref<TouchListener> Node::addTouchListener(TouchHandlers handlers) {
    Owned<TouchListener> listener = create<TouchListener>(*this, std::move(handlers));
    // The reference is taken before the move, which leaves `listener` empty. The node's list then
    // owns the listener.
    Ref<TouchListener> ref = listener;
    extras().listeners.emplace_back(std::move(listener));
    return ref;
}

Ref<TouchListener> Node::addTapListener(Callback<> tapped) {
    auto ended = call([this, tapped = std::move(tapped)](const Touch& touch) {
        // The touch may have moved since it began, so its end counts as a tap only if it still
        // lies on the node.
        if (hitTest(touch.location)) tapped();
    });
    return addTouchListener({.ended = std::move(ended), .insideOnly = true, .isButton = true});
}

Ref<KeyListener> Node::addKeyListener(Callback<void(Key)> released) {
    Owned<KeyListener> listener = create<KeyListener>(*this, std::move(released));
    Ref<KeyListener> ref = listener;
    extras().listeners.emplace_back(std::move(listener));
    return ref;
}

void Node::removeListener(const Listener& listener) {
    if (extras_) std::erase_if(extras_->listeners, [&](const auto& held) { return held.get() == &listener; });
}

void Node::removeAllListeners() {
    if (extras_) extras_->listeners.clear();
}

// A view into the node's own list: adding or removing a listener while it is held can invalidate
// it.
std::span<const Owned<Listener>> Node::listeners() const {
    if (!extras_) return {};
    return extras_->listeners;
}

}
