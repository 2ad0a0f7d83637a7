/*
 * Keeps waiting dialogs in order of arrival and scans for the best one when it is taken, so adding
 * an entry needs no sorting.
 */
#include "Controllers/Lobby/PopUpQueue.h"

#include <algorithm>

namespace casino {

void PopUpQueue::insert(PopUp popUp, int priority) {
    entries_.push({std::move(popUp), priority});
}

void PopUpQueue::set(std::string_view name, PopUp popUp, int priority) {
    entries_.removeIf([&](const Entry& entry) { return entry.name == name; });
    entries_.push({std::move(popUp), priority, std::string(name)});
}

void PopUpQueue::keepUrgent() {
    entries_.removeIf([](const Entry& entry) { return entry.priority <= 0; });
    // Once the names are cleared, position alone decides among equals, so the plain entries must
    // move ahead of the named ones first to keep their precedence.
    std::ranges::stable_partition(entries_, &std::string::empty, &Entry::name);
    for (Entry& entry : entries_)
        entry.name.clear();
}

PopUpQueue::Taken PopUpQueue::take(bool force) {
    // An entry whose owner has gone would never hand on.
    entries_.removeIf([](const Entry& entry) { return !entry.popUp; });
    if (entries_.empty() || !(force || getPopListBigger())) return {};
    Entry taken = entries_.removeAt(getHighestIndex());
    return {std::move(taken.popUp), taken.priority};
}

int PopUpQueue::getHighestIndex() const {
    const auto rank = [this](int index) { return std::pair(entries_[index].priority, entries_[index].name.empty()); };
    // Indices start at 1. The strict comparison keeps the earliest of equals, and take() has
    // already ruled out an empty list.
    int best = 1;
    for (int index : entries_.indices())
        if (rank(index) > rank(best)) best = index;
    return best;
}

bool PopUpQueue::getPopListBigger() const {
    return std::ranges::any_of(entries_, [](const Entry& entry) { return entry.priority >= 0; });
}

}
