/*
 * Passes a controller's record access on to the EventControl singleton and keeps the table from
 * event id to controller. The record lookups go by `id`, so a controller must have set it before
 * using them.
 */
#include "Controllers/Events/EventControlInterface.h"

#include "Controllers/Events/EventControl.h"

#include <map>

namespace casino {

Value EventControlInterface::getEvent() const {
    return EventControl::getInstance().getEvent(id);
}

void EventControlInterface::setEvent(const Value& record) const {
    EventControl::getInstance().setEvent(record);
}

void EventControlInterface::removeEvent() const {
    EventControl::getInstance().removeEvent(id);
}

Ref<ThemeControl> EventControlInterface::getThemeCtl() const {
    return EventControl::getInstance().themeCtl;
}

std::optional<double> EventControlInterface::getLeftTime() const {
    return EventControl::getInstance().getLeftTime(id);
}

bool EventControlInterface::isRunning() const {
    return getLeftTime().value_or(0) > 0;
}

namespace event_registry {
namespace {

// Filled before `main` by the controllers' registrations, and only read after.
std::map<int, Serve>& CHILDREN() {
    // Being local to the function, the map is built at the first registration, whichever source
    // file's statics are initialised first.
    static std::map<int, Serve> byId;
    return byId;
}

}

void add(int eventId, Serve serve) {
    // A second registration under the same id replaces the first.
    CHILDREN()[eventId] = serve;
}

Serve find(int eventId) {
    const auto found = CHILDREN().find(eventId);
    return found == CHILDREN().end() ? nullptr : found->second;
}

}

}
