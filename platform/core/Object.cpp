/*
 * Counts holds and watchers separately. When the last hold goes, release marks the object retired
 * and queues it, and destroyRetired deletes it later. The Life block stays until its last watcher
 * leaves, so a weak handle can still ask about a deleted object.
 */
#include "core/Object.h"

#include "core/Error.h"

#include <vector>

namespace platform {
namespace {

using State = detail::Life::State;

std::vector<Object*>& retired() {
    // Never destroyed: handles with static storage may still let go of their objects at exit.
    static auto* objects = new std::vector<Object*>;
    return *objects;
}

void unwatch(detail::Life* life) {
    if (life && --life->watchers == 0) delete life;
}

}

// The object is the first watcher of its own Life, which is why that count starts at 1.
Object::Object() : life_(new detail::Life) {}

Object::~Object() {
    life_->state = State::Destroyed;
    unwatch(life_);
}

void destroyRetired() {
    // A destructor may let go of further objects.
    while (!retired().empty()) {
        // The exchange empties the queue first, since a destructor that retires more objects would
        // otherwise grow the vector during this loop.
        for (Object* object : std::exchange(retired(), {}))
            delete object;
    }
}

namespace detail {

Watch::Watch(const Object* object) : life_(object ? object->life_ : nullptr) {
    if (life_) ++life_->watchers;
}

Watch::Watch(const Watch& other) : life_(other.life_) {
    if (life_) ++life_->watchers;
}

Watch& Watch::operator=(const Watch& other) {
    Watch copy(other);
    std::swap(life_, copy.life_);
    return *this;
}

Watch::~Watch() {
    unwatch(life_);
}

void Watch::require() const {
    if (!inMemory()) fail(life_ ? "use of an object that is gone" : "use of an empty handle");
}

void hold(Object* object) {
    if (!object) return;
    if (object->isRetired()) fail("a removed object cannot be used again; keep it in an Owned handle");
    ++object->holds_;
}

void release(Object* object) {
    if (!object || --object->holds_ > 0) return;
    // Set before onRetire runs, so weak handles already test false there and a new hold throws.
    object->life_->state = State::Retired;
    retired().push_back(object);
    object->onRetire();
}

void initialise(Object& object) {
    object.init();
}

}
}
