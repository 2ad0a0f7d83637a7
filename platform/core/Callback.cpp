/*
 * Lets callbacks share one closure by counting its users, so that the last callback to let go
 * deletes it.
 */
#include "core/Callback.h"

#include <atomic>

namespace platform::detail {

namespace {

std::atomic<int> liveClosures{0};

}

Closure::Closure() {
    // Relaxed order is enough for a plain tally, since no other data is published through it.
    liveClosures.fetch_add(1, std::memory_order_relaxed);
}

Closure::~Closure() {
    liveClosures.fetch_sub(1, std::memory_order_relaxed);
}

int Closure::liveCount() {
    return liveClosures.load(std::memory_order_relaxed);
}

CallbackBase::CallbackBase(const CallbackBase& other) : owner_(other.owner_), closure_(other.closure_) {
    if (closure_) ++closure_->users;
}

CallbackBase& CallbackBase::operator=(const CallbackBase& other) {
    // The copy takes its share first, so assigning a callback to itself cannot drop the count to
    // zero.
    CallbackBase copy(other);
    owner_ = copy.owner_;
    std::swap(closure_, copy.closure_);
    return *this;
}

CallbackBase::~CallbackBase() {
    if (closure_ && --closure_->users == 0) delete closure_;
}

}
