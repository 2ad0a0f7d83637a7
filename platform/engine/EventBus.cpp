/*
 * Listeners sit in one vector in the order of their ids. A dispatch first notes the ids that match
 * the name and then runs them, so a listener added by a handler takes no part in the dispatch
 * under way.
 */
#include "engine/EventBus.h"

#include "core/Runtime.h"

#include <algorithm>

namespace platform {

EventListenerId EventBus::listen(std::string_view name, Callback<void(const Value&)> handler) {
    // Each new listener is the occasion to drop entries whose callback has gone empty.
    std::erase_if(entries_, [](const Entry& entry) { return !entry.handler; });
    entries_.push_back({EventListenerId{++lastId_}, std::string(name), std::move(handler)});
    return entries_.back().id;
}

void EventBus::remove(EventListenerId id) {
    std::erase_if(entries_, [id](const Entry& entry) { return entry.id == id; });
}

void EventBus::dispatch(std::string_view name, const Value& data) {
    std::vector<EventListenerId> due;
    for (const Entry& entry : entries_)
        if (entry.name == name) due.push_back(entry.id);
    // Looked up one by one, as a handler may remove those after it.
    for (const EventListenerId id : due)
        if (const auto entry = std::ranges::find(entries_, id, &Entry::id); entry != entries_.end())
            guarded([&] { entry->handler(data); });
}

}
