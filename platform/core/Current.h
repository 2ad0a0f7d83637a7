#pragma once

#include "core/Error.h"

namespace platform {

/// Makes the one living T reachable from anywhere. Whoever constructs the T owns it.
template <class T>
class Current {
public:
    Current(const Current&) = delete;
    Current& operator=(const Current&) = delete;

    static T& current() {
        if (!instance_) fail("a service was used outside its lifetime");
        return *static_cast<T*>(instance_);
    }
    static bool exists() { return instance_ != nullptr; }

protected:
    Current() {
        if (instance_) fail("a service was constructed twice");
        instance_ = this;
    }
    ~Current() { instance_ = nullptr; }

private:
    static inline Current* instance_ = nullptr;
};

}
