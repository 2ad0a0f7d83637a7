#include "Controllers/Controller.h"

#include <algorithm>

namespace casino {

Controllers::~Controllers() {
    while (!slots_.empty())
        remove(slots_.back().key);
    destroyRetired();
}

Object* Controllers::find(Key key) const {
    // Walked with plain pointers: this runs many times a frame, also in unoptimised builds.
    for (const Slot *slot = slots_.data(), *end = slot + slots_.size(); slot != end; ++slot)
        if (slot->key == key) return slot->instance.get();
    return nullptr;
}

Object& Controllers::add(Key key, Object* constructed) {
    slots_.push_back({key, Owned<Object>(constructed)});
    platform::detail::initialise(*constructed);
    return *constructed;
}

void Controllers::remove(Key key) {
    const auto slot = std::find_if(slots_.begin(), slots_.end(), [key](const Slot& s) { return s.key == key; });
    if (slot == slots_.end()) return;
    // Retiring may call back into the registry, so it waits until the slot is gone.
    const Owned<Object> leaving = std::move(slot->instance);
    slots_.erase(slot);
}

}
