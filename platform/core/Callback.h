#pragma once

#include "core/Object.h"

namespace platform {

namespace detail {

struct Closure {
    Closure();
    Closure(const Closure&) = delete;
    Closure& operator=(const Closure&) = delete;
    virtual ~Closure();
    int users = 1;
    /// Besides the owner, what must still be alive for a call to run.
    std::vector<Watch> touched;

    bool touchedAlive() const {
        for (const Watch& watch : touched)
            if (!watch.alive()) return false;
        return true;
    }

    /// How many there are, for finding leaks.
    static int liveCount();
};

/// The part of a callback that does not depend on its signature. Copies share one closure.
class CallbackBase {
public:
    CallbackBase() = default;
    CallbackBase(const CallbackBase& other);
    CallbackBase& operator=(const CallbackBase& other);
    ~CallbackBase();

    /// True when a call would run something.
    explicit operator bool() const { return closure_ && owner_.alive() && closure_->touchedAlive(); }

protected:
    CallbackBase(const Watch& owner, Closure* closure) : owner_(owner), closure_(closure) {}

    Watch owner_;
    Closure* closure_ = nullptr;
};

}

template <class Signature = void()>
class Callback;

/// A stored function with an owner, made by Object::call. Calling it does nothing (and gives a default result) when
/// it is empty or its owner, or any other object that it was bound to, is gone. The function may take all of the
/// arguments or none.
template <class R, class... Args>
class Callback<R(Args...)> : public detail::CallbackBase {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    template <class F>
        requires std::invocable<F&, Args...> || std::invocable<F&>
    Callback(Bound<F> bound) : CallbackBase(bound.owner, new Holder<F>(std::move(bound.function))) {
        closure_->touched = std::move(bound.touched);
    }

    R operator()(Args... args) const {
        if (!*this) return R();
        const Callback running = *this; // the function may overwrite the field that holds it
        return static_cast<Invoker*>(running.closure_)->invoke(static_cast<Args&&>(args)...);
    }

    /// Empties this callback and gives what it held: `onClose_.take()()` runs it at most once.
    Callback take() { return std::exchange(*this, nullptr); }

private:
    struct Invoker : detail::Closure {
        virtual R invoke(Args... args) = 0;
    };

    template <class F>
    struct Holder final : Invoker {
        explicit Holder(F&& f) : function(static_cast<F&&>(f)) {}
        R invoke([[maybe_unused]] Args... args) override {
            if constexpr (std::invocable<F&, Args...>)
                return static_cast<R>(function(static_cast<Args&&>(args)...));
            else
                return static_cast<R>(function());
        }
        F function;
    };
};

}
