#include "core/Callback.h"

namespace platform::detail {

Closure::~Closure() = default;

CallbackBase::CallbackBase(const CallbackBase& other) : owner_(other.owner_), closure_(other.closure_) {
    if (closure_) ++closure_->users;
}

CallbackBase& CallbackBase::operator=(const CallbackBase& other) {
    CallbackBase copy(other);
    owner_ = copy.owner_;
    std::swap(closure_, copy.closure_);
    return *this;
}

CallbackBase::~CallbackBase() {
    if (closure_ && --closure_->users == 0) delete closure_;
}

}
