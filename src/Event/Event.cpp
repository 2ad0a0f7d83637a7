/*
 * Keeps one callback per event name in an app-wide map and runs it synchronously on dispatch; an
 * event without a listener is dropped.
 */
#include "Event/Event.h"

#include "Controllers/Controller.h"

#include <map>

namespace casino::events {
namespace {

struct Listeners : Singleton<Listeners> {
    std::map<EventNames, Listener> byName;
};

std::map<EventNames, Listener>& listenersMap() {
    return Listeners::getInstance().byName;
}

}

void dispatchEvent(EventNames name, const Value& data) {
    // Looked up with `find`, since `[]` would add an empty listener for a name nobody registered.
    const auto found = listenersMap().find(name);
    if (found == listenersMap().end()) return;
    // A screen that fails must not stop the controller that told it.
    guarded([&] { found->second(data); });
}

void addEventListener(EventNames name, Listener listener) {
    listenersMap()[name] = std::move(listener);
}

void removeEventListenerbyName(EventNames name) {
    listenersMap().erase(name);
}

void removeAllEventListeners() {
    listenersMap().clear();
}

}
