#pragma once

#include <concepts>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

class Object;
template <class T>
class Owned;

namespace detail {

/// Outlives its object for as long as a handle still asks about it.
struct Life {
    enum class State : unsigned char { Alive, Retired, Destroyed };
    int watchers = 1;
    State state = State::Alive;
};

/// The part of a weak handle that does not depend on the target's type.
class Watch {
public:
    Watch() = default;
    explicit Watch(const Object* object);
    Watch(const Watch& other);
    Watch& operator=(const Watch& other);
    ~Watch();

    bool alive() const { return life_ && life_->state == Life::State::Alive; }
    bool inMemory() const { return life_ && life_->state != Life::State::Destroyed; }
    void require() const;
    bool operator==(const Watch&) const = default;

private:
    Life* life_ = nullptr;
};

void hold(Object* object);
void release(Object* object);
void initialise(Object& object);

}

/// A function tied to its owner by Object::call. It converts to any Callback whose arguments it can take.
template <class F>
struct Bound {
    detail::Watch owner;
    F function;
    /// Other objects that the function touches; it falls silent once any of them is gone, as with its owner.
    std::vector<detail::Watch> touched = {};
};

template <class T>
class Ref;

/// The base of everything that can be referred to weakly and can own callbacks: nodes and controllers.
///
/// An object lives while an Owned handle (its parent's, for a node) holds it. When the last hold goes it is
/// *retired*: every Ref tests false and its callbacks fall silent. Its memory stays until the end of the frame, so
/// the code that is running at that moment can finish.
///
/// An object may also be a plain member or local variable; it is then simply gone with its destructor.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Ties a function to this object: `button->onClick(call([this] { hide(); }))`.
    template <class F>
    Bound<std::decay_t<F>> call(F&& function) const {
        return {detail::Watch(this), std::forward<F>(function)};
    }
    /// Ties a function to this object and to the nodes that it touches, which someone else may remove first:
    /// `after(0.5, call([this, panel] { panel->hide(); }, panel))` does nothing once this or the panel is gone.
    template <class F, class... T>
        requires(sizeof...(T) > 0)
    Bound<std::decay_t<F>> call(F&& function, const Ref<T>&... touched) const {
        return {detail::Watch(this), std::forward<F>(function), {touched.watch_...}};
    }

    bool isRetired() const { return life_->state != detail::Life::State::Alive; }

protected:
    /// The second step of construction, where virtual calls reach the subclass.
    virtual void init() {}
    /// Runs once, when the last hold has gone.
    virtual void onRetire() {}

private:
    friend class detail::Watch;
    friend void detail::hold(Object*);
    friend void detail::release(Object*);
    friend void detail::initialise(Object&);

    detail::Life* life_;
    int holds_ = 0;
};

/// A weak handle. It tests false once its target is retired, and `->` throws once the target is destroyed (at the
/// end of that frame) or when there never was one.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : watch_(target), target_(target) {}
    Ref(T& target) : Ref(&target) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) : watch_(other.watch_), target_(other.watch_.inMemory() ? other.target_ : nullptr) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Owned<U>& owned) : Ref(owned.get()) {}
    /// The target would be retired at the end of the statement.
    template <class U>
    Ref(Owned<U>&&) = delete;

    explicit operator bool() const { return watch_.alive(); }
    T* operator->() const {
        watch_.require();
        return target_;
    }
    T& operator*() const { return *operator->(); }
    /// The target, or null when it is gone. For immediate use only.
    T* get() const { return watch_.alive() ? target_ : nullptr; }

    /// A handle to the same target as a U; empty when it is gone or no U.
    template <class U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    void reset() { *this = Ref(); }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    template <class>
    friend class Ref;
    friend class Object;

    detail::Watch watch_;
    T* target_ = nullptr;
};

template <class T>
Ref(const Owned<T>&) -> Ref<T>;

/// Keeps an object alive. It cannot be copied, so that a lambda does not keep its own node alive by accident.
template <class T>
class Owned {
public:
    Owned() = default;
    Owned(std::nullptr_t) {}
    /// Takes a further hold on an object made by `create`. Throws when that object is already retired.
    explicit Owned(T* target) : object_(target), target_(target) { detail::hold(object_); }
    explicit Owned(const Ref<T>& target) : Owned(&*target) {}

    Owned(Owned&& other) noexcept : object_(other.object_), target_(other.target_) { other.forget(); }
    template <class U>
        requires std::convertible_to<U*, T*>
    Owned(Owned<U>&& other) noexcept : object_(other.object_), target_(other.target_) {
        other.forget();
    }
    Owned& operator=(Owned&& other) noexcept {
        Owned taken(std::move(other));
        std::swap(object_, taken.object_);
        std::swap(target_, taken.target_);
        return *this;
    }
    ~Owned() { detail::release(object_); }

    explicit operator bool() const { return target_ != nullptr; }
    T* operator->() const {
        if (!target_) detail::Watch().require();
        return target_;
    }
    T& operator*() const { return *operator->(); }
    T* get() const { return target_; }
    Ref<T> ref() const { return Ref<T>(target_); }
    void reset() { *this = Owned(); }

private:
    template <class>
    friend class Owned;

    void forget() {
        object_ = nullptr;
        target_ = nullptr;
    }

    Object* object_ = nullptr; // the same object, so that T may be incomplete where the handle dies
    T* target_ = nullptr;
};

/// Constructs a T and then runs its `init`.
template <class T, class... Args>
Owned<T> create(Args&&... args) {
    Owned<T> object(new T(std::forward<Args>(args)...));
    detail::initialise(*object);
    return object;
}

/// The same for a T without constructor arguments, which `prepare` may set up before its `init` runs.
template <class T, class Prepare>
Owned<T> createWith(Prepare prepare) {
    Owned<T> object(new T);
    prepare(*object);
    detail::initialise(*object);
    return object;
}

/// Destroys the objects retired since the last call. The frame loop calls it when no callback is running.
void destroyRetired();

}
