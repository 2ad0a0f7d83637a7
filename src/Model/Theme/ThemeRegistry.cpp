/*
 * Turns a theme id into a machine, using a list of registered entries and a map of event rooms.
 * `build` first resolves the id to a launch, through a room if there is one, and then looks for
 * the entry of its `artId`.
 */
#include "Model/Theme/ThemeRegistry.h"

#include "Model/Theme/Theme.h"

#include <set>

namespace casino {

namespace {

// A local static, because entries are added before `main` and the list must exist at the first
// `add`, whichever file that comes from.
std::vector<ThemeRegistry::Entry>& entries() {
    static std::vector<ThemeRegistry::Entry> registered;
    return registered;
}

// An entry whose `replacesWhen` holds beats the usual one, in whatever order they were registered.
const ThemeRegistry::Entry* findEntry(int id) {
    const ThemeRegistry::Entry* usual = nullptr;
    for (const auto& entry : entries()) {
        if (entry.id != id) continue;
        if (!entry.replacesWhen)
            usual = &entry;
        else if (entry.replacesWhen())
            return &entry;
    }
    return usual;
}

}

void ThemeRegistry::add(const Entry& entry) {
    entries().push_back(entry);
}

List<int> ThemeRegistry::ids() {
    // The set merges entries that share an id, such as a machine and its replacement.
    std::set<int> sorted;
    for (const Entry& entry : entries())
        sorted.insert(entry.id);
    return List<int>(std::vector(sorted.begin(), sorted.end()));
}

std::optional<ThemeLaunch> ThemeRegistry::launchFor(int id) const {
    const auto room = rooms_.find(id);
    const ThemeLaunch launch = room != rooms_.end() ? room->second : ThemeLaunch{.id = id, .artId = id};
    if (!findEntry(launch.artId)) return std::nullopt;
    return launch;
}

Owned<Theme> ThemeRegistry::build(int id) const {
    const auto launch = launchFor(id);
    return launch ? findEntry(launch->artId)->build(*launch) : nullptr;
}

void ThemeRegistry::addRoom(const ThemeLaunch& room) {
    rooms_[room.id] = room;
}

void ThemeRegistry::removeRoom(int id) {
    rooms_.erase(id);
}

}
