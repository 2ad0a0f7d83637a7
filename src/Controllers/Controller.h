#pragma once

#include "Prelude.h"

#include <vector>

namespace casino {

/// Owns every singleton of a run. The app holds the one registry, so a new app starts with none.
class Controllers : public Current<Controllers> {
public:
    /// Tells one singleton class from another.
    using Key = const void*;

    Controllers() = default;
    ~Controllers();

    Object* find(Key key) const;
    /// Stores the singleton before running its `init`, which may therefore reach it through `getInstance`.
    Object& add(Key key, Object* constructed);
    void remove(Key key);

private:
    struct Slot {
        Key key;
        Owned<Object> instance;
    };

    std::vector<Slot> slots_;
};

/// The base of controllers and of other state that exists once a run. It is made on first use; set-up that sends,
/// registers or calls other controllers belongs in `init`. Dropping it silences all of its callbacks.
template <class T, class Base = Object>
class Singleton : public Base {
public:
    static T& getInstance() {
        Object* found = Controllers::current().find(&key_);
        return static_cast<T&>(found ? *found : Controllers::current().add(&key_, new T));
    }
    static bool hasInstance() { return Controllers::current().find(&key_) != nullptr; }
    static void removeInstance() { Controllers::current().remove(&key_); }

protected:
    using Base::Base;

private:
    static inline char key_ = 0;
};

}
