#pragma once

#include "Controllers/Controller.h"
#include "Model/Numbers.h"

namespace casino {

class ThemeControl;

/// The base of every event's controller. Each hook does nothing until a controller overrides it.
///
/// A controller serves one event id. Its record lives in the dispatcher, which shares it with the controller and its
/// screens, so a change made by one is seen by all.
class EventControlInterface : public Object {
public:
    /// The event id; the record accessors below reach the record stored under it.
    int id = -1;

    Value getEvent() const;
    /// Stores a record under its own `event`, which need not be this controller's id.
    void setEvent(const Value& record) const;
    /// Forgets the record of this controller's id.
    void removeEvent() const;
    Ref<ThemeControl> getThemeCtl() const;
    /// The time left of the stored record, or nothing without one. It may be below 0.
    std::optional<double> getLeftTime() const;
    /// A stored record with its time left above 0.
    bool isRunning() const;

    /// False while the controller declines to serve: the dispatcher then hands the id to the default controller.
    virtual bool legal() const { return true; }
    /// False for a controller that is always served and whose hooks each ask `legal` themselves.
    virtual bool servesOnlyWhileLegal() const { return true; }

    virtual void handleLogin(const Value& record) {}
    virtual void handleEventStart(const Value& record) {}
    virtual void handleEventStop(const Value& data) {}
    virtual void handleEventOther(const Value& data) {}
    virtual void handleCollect(const Value& reply) {}
    virtual void onEnterLobby() {}
    virtual void onExitLobby() {}
    /// True only when the controller will call `next`.
    virtual bool tryShowEventStart(Callback<> next) { return false; }
    virtual void onEnterTheme(Ref<ThemeControl> control) {}
    virtual void onExitTheme() {}
    virtual void handleSpinEvent(ThemeControl& control, const Value& record) {}
    /// True only when the controller took the back key.
    virtual bool tryExitGame() { return false; }
    /// Calls `next` exactly once, when the event is done with the player. Showing nothing, it calls it at once, so
    /// that a level-up naming this event goes on.
    virtual void handleEvent(const Value& record, Callback<> next) { next(); }
    /// The coins that the server credits in the balance that brings a level's record of this event, and that the
    /// event's screens pay later.
    virtual Coins creditedWith(const Value& record) const { return 0; }
};

/// The controller of every id that has none of its own, and of those whose controller declines.
class DefaultEventControl final : public Singleton<DefaultEventControl, EventControlInterface> {};

/// At the foot of each controller's file: `const RegisterEvent<EventControl1> registered{1};`.
template <class T>
struct RegisterEvent {
    explicit RegisterEvent(int eventId);
};

namespace event_registry {

using Serve = EventControlInterface& (*)();
void add(int eventId, Serve serve);
/// Nothing for an id without a controller.
Serve find(int eventId);

}

template <class T>
RegisterEvent<T>::RegisterEvent(int eventId) {
    event_registry::add(eventId, []() -> EventControlInterface& { return T::getInstance(); });
}

}
