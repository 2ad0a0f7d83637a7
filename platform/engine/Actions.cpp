/*
 * Builds the basic actions that change one thing about a node over time: its place, scale, turn,
 * opacity, colour, visibility or picture. The factory functions at the end make a body derived
 * from `Tween`, whose `begin` notes the node's values at the start and whose `apply` sets the
 * value for the progress `t`. Since `apply` works from those noted values and not from step to
 * step, skipped frames leave no error behind. `ActionRunner::restOf` steps copies of these bodies
 * on a plain `Node`, so those that call out or need a special node do nothing while
 * `isLookingAhead` holds. Where `reverse` is overridden it changes the body in place, before a run
 * of it begins.
 */
#include "engine/Actions.h"

#include "core/Error.h"
#include "core/Runtime.h"
#include "engine/ActionBody.h"
#include "engine/Progress.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>

namespace platform::act {
namespace {

constexpr int kOpaque = 255;
constexpr double kFullTurn = 360;

/// Exact at both ends.
template <class T>
T mix(T from, T to, double t) {
    // The formula alone may miss `to` by a rounding error at the end, so 1 is a case of its own;
    // progress outside 0 to 1 goes past the ends in proportion.
    return t == 1 ? to : from + (to - from) * t;
}

template <class T>
T& targetAs(Node& node, std::string_view complaint) {
    // A cast of the pointer gives null for a node of another type, which is then reported with the
    // caller's own words.
    T* target = dynamic_cast<T*>(&node);
    if (!target) fail(complaint);
    return *target;
}

// Changes nothing on the node; only its duration counts, as a gap between the steps of a sequence.
class Delay final : public Cloneable<Delay, Tween> {
    friend Cloneable;

public:
    using Cloneable::Cloneable;

private:
    void apply(Node&, double) override {}
};

// Passes the progress to a callback. Reversed, it counts down instead, so that the callback gets
// 0.75 where it would have got 0.25.
class Custom final : public Cloneable<Custom, Tween> {
    friend Cloneable;

public:
    Custom(double seconds, Callback<void(double)> apply) : Cloneable(seconds), apply_(std::move(apply)) {}
    void reverse() override {
        Tween::reverse();
        backwards_ = !backwards_;
    }

private:
    void apply(Node&, double t) override {
        if (platform::detail::isLookingAhead()) return;
        guarded([&] { apply_(backwards_ ? 1 - t : t); });
    }

    Callback<void(double)> apply_;
    bool backwards_ = false;
};

// Takes no time. Reversing turns a show into a hide and back, whatever the node's visibility was
// before.
class SetVisible final : public Cloneable<SetVisible, Tween> {
    friend Cloneable;

public:
    explicit SetVisible(bool visible) : Cloneable(0), visible_(visible) {}
    void reverse() override { visible_ = !visible_; }

private:
    void apply(Node& node, double) override { node.setVisible(visible_); }

    bool visible_;
};

class RemoveSelf final : public Cloneable<RemoveSelf, Tween> {
    friend Cloneable;

public:
    RemoveSelf() : Cloneable(0) {}

private:
    void apply(Node& node, double) override { node.removeFromParent(); }
};

// The paths share one form: `at` gives the point for a start and a progress. `FollowTo` passes the
// node's position as the start, so `end` is a position; `FollowBy` passes the origin, so `end` is
// an offset.
struct Line {
    Vec2 end;

    Vec2 at(Vec2 start, double t) const { return mix(start, end, t); }
};

struct Hops {
    Vec2 end;
    double height;
    int count;

    Vec2 at(Vec2 start, double t) const {
        // The fraction of the current hop. With two hops, `t` = 0.25 gives phase 0.5 and 4 * 0.5 *
        // 0.5 = 1, the full height; at `t` = 1 the phase is 0 again, so the last hop lands on
        // `end`.
        const double phase = t * count - std::floor(t * count);
        return mix(start, end, t) + Vec2{0, height * 4 * phase * (1 - phase)};
    }
};

// A cubic Bézier curve. At 0 and at 1 all weights but one vanish, so it begins at `start` and
// finishes at `end`.
struct Curve {
    Vec2 control1, control2, end;

    Vec2 at(Vec2 start, double t) const {
        const double u = 1 - t;
        return start * (u * u * u) + control1 * (3 * u * u * t) + control2 * (3 * u * t * t) + end * (t * t * t);
    }
};

// Sets the position outright in each step, so what another action moves the node by in the
// meantime is overwritten.
template <class Path>
class FollowTo final : public Cloneable<FollowTo<Path>, Tween> {
    friend typename FollowTo::Cloneable;

public:
    FollowTo(double seconds, Path path) : FollowTo::Cloneable(seconds), path_(path) {}

private:
    void begin(Node& node) override { start_ = node.position(); }
    void apply(Node& node, double t) override { node.setPosition(path_.at(start_, t)); }

    Path path_;
    Vec2 start_;
};

// Moves by an offset and leaves room for others: before each step it takes up what has changed the
// position since its own last one.
template <class Path>
class FollowBy final : public Cloneable<FollowBy<Path>, Tween> {
    friend typename FollowBy::Cloneable;

public:
    FollowBy(double seconds, Path path) : FollowBy::Cloneable(seconds), path_(path) {}
    void reverse() override {
        Tween::reverse();
        backwards_ = !backwards_;
    }

private:
    void begin(Node& node) override { start_ = lastSet_ = node.position(); }
    void apply(Node& node, double t) override {
        // If the start was 10, this last set 14 and the node is now at 17, another has added 3 and
        // the start becomes 13. Without this, moves that run together would undo one another.
        start_ += node.position() - lastSet_; // what others have moved it by
        // Backwards, the path is walked from its end, shifted so that it begins at no offset: for
        // an offset of 8, `t` = 0.25 gives 6 - 8 = -2, and `t` = 1 gives -8.
        lastSet_ = start_ + (backwards_ ? path_.at({}, 1 - t) - path_.end : path_.at({}, t));
        node.setPosition(lastSet_);
    }

    Path path_;
    Vec2 start_;
    Vec2 lastSet_;
    bool backwards_ = false;
};

class Scale final : public Cloneable<Scale, Tween> {
    friend Cloneable;

public:
    Scale(double seconds, Vec2 amount, bool relative) : Cloneable(seconds), amount_(amount), relative_(relative) {}
    void reverse() override {
        // A scale to a fixed size does not know what it came from, and a factor of 0 has no
        // inverse, so both stay as they are.
        if (!relative_ || amount_.x == 0 || amount_.y == 0) return;
        Tween::reverse();
        amount_ = {1 / amount_.x, 1 / amount_.y};
    }

private:
    void begin(Node& node) override {
        from_ = {node.scaleX(), node.scaleY()};
        // A relative scale is settled here, once, from the scale at the start: 1.5 by a factor of
        // 2 goes to 3, and the reversed factor of 0.5 brings 3 back to 1.5.
        to_ = relative_ ? Vec2{from_.x * amount_.x, from_.y * amount_.y} : amount_;
    }
    void apply(Node& node, double t) override {
        const Vec2 scale = mix(from_, to_, t);
        node.setScale(scale.x, scale.y);
    }

    Vec2 amount_;
    bool relative_;
    Vec2 from_, to_;
};

class AnchorTo final : public Cloneable<AnchorTo, Tween> {
    friend Cloneable;

public:
    AnchorTo(double seconds, Vec2 to) : Cloneable(seconds), to_(to) {}

private:
    void begin(Node& node) override { from_ = node.anchor(); }
    void apply(Node& node, double t) override { node.setAnchor(mix(from_, to_, t)); }

    Vec2 from_, to_;
};

class RotateTo final : public Cloneable<RotateTo, Tween> {
    friend Cloneable;

public:
    RotateTo(double seconds, double to) : Cloneable(seconds), to_(to) {}

private:
    void begin(Node& node) override {
        from_ = node.rotation();
        // Moves the start by whole turns to within half a turn of the target. From 350 to 10 the
        // remainder of -340 is 20, so it turns from -10 to 10. A target of exactly 360 counts here
        // too, so from 0 it does not turn at all.
        if (std::abs(to_) <= kFullTurn) from_ = to_ - std::remainder(to_ - from_, kFullTurn);
    }
    void apply(Node& node, double t) override { node.setRotation(mix(from_, to_, t)); }

    double from_ = 0;
    double to_;
};

// Reads the angle once, at the start; unlike `FollowBy` it does not take up turns that others make
// meanwhile.
class RotateBy final : public Cloneable<RotateBy, Tween> {
    friend Cloneable;

public:
    RotateBy(double seconds, double by) : Cloneable(seconds), by_(by) {}
    void reverse() override {
        Tween::reverse();
        by_ = -by_;
    }

private:
    void begin(Node& node) override { from_ = node.rotation(); }
    void apply(Node& node, double t) override { node.setRotation(from_ + by_ * t); }

    double from_ = 0;
    double by_;
};

/// Its points hold the angle as x and the tilt as y.
class Flip final : public Cloneable<Flip, Tween> {
    friend Cloneable;

public:
    Flip(double seconds, Vec2 from, Vec2 to) : Cloneable(seconds), from_(from), to_(to) {}
    void reverse() override {
        Tween::reverse();
        std::swap(from_, to_);
    }

private:
    void apply(Node& node, double t) override {
        const Vec2 angles = mix(from_, to_, t);
        node.setFlip(angles.x, angles.y);
    }

    Vec2 from_, to_;
};

int mixLevel(int from, int to, double t) {
    // Halfway from 0 to 255 is 127.5, which rounds to 128. The clamp matters when an easing
    // overshoots, and it keeps the result within a byte for `TintTo`.
    return std::clamp(static_cast<int>(std::lround(mix<double>(from, to, t))), 0, kOpaque);
}

// Only `fadeIn` and `fadeOut` are reversible, each into the other, as 255 - 255 = 0 and 255 - 0 =
// 255. A fade to a given opacity is left unchanged by `reverse`.
class Fade final : public Cloneable<Fade, Tween> {
    friend Cloneable;

public:
    Fade(double seconds, int to, bool reversible) : Cloneable(seconds), to_(to), reversible_(reversible) {}
    void reverse() override {
        if (!reversible_) return;
        Tween::reverse();
        to_ = kOpaque - to_;
    }

private:
    void begin(Node& node) override { from_ = node.opacity(); }
    void apply(Node& node, double t) override { node.setOpacity(mixLevel(from_, to_, t)); }

    int from_ = 0;
    int to_;
    bool reversible_;
};

class TintTo final : public Cloneable<TintTo, Tween> {
    friend Cloneable;

public:
    TintTo(double seconds, Color to) : Cloneable(seconds), to_(to) {}

private:
    void begin(Node& node) override { from_ = node.color(); }
    void apply(Node& node, double t) override {
        // Mixes one channel, picked by a pointer to member; the cast loses nothing, as `mixLevel`
        // stays within 0 to 255.
        const auto channel = [&](std::uint8_t Color::*part) {
            return static_cast<std::uint8_t>(mixLevel(from_.*part, to_.*part, t));
        };
        node.setColor({channel(&Color::r), channel(&Color::g), channel(&Color::b)});
    }

    Color from_, to_;
};

class Blink final : public Cloneable<Blink, Tween> {
    friend Cloneable;

public:
    Blink(double seconds, int times) : Cloneable(seconds), times_(times) {}

private:
    void begin(Node& node) override { wasVisible_ = node.isVisible(); }
    void apply(Node& node, double t) override {
        // With two blinks, `t` = 0.2 gives 0.4, hidden, and `t` = 0.4 gives 0.8, visible. The end
        // is a case of its own, since there the fraction is 0 and the node would stay hidden.
        node.setVisible(t == 1 ? wasVisible_ : std::fmod(t * times_, 1) > 0.5);
    }

    int times_;
    bool wasVisible_ = true;
};

// Without a given start it begins at the node's percent, and then `reverse` has nothing to go back
// to and does nothing.
class ProgressTo final : public Cloneable<ProgressTo, Tween> {
    friend Cloneable;

public:
    ProgressTo(double seconds, std::optional<double> from, double to) : Cloneable(seconds), given_(from), to_(to) {}
    void reverse() override {
        if (!given_) return;
        Tween::reverse();
        std::swap(*given_, to_);
    }

private:
    static Progress& progress(Node& node) { return targetAs<Progress>(node, "a progress action needs a Progress"); }
    void begin(Node& node) override {
        if (!platform::detail::isLookingAhead()) from_ = given_.value_or(progress(node).percent());
    }
    void apply(Node& node, double t) override {
        if (!platform::detail::isLookingAhead()) progress(node).setPercent(mix(from_, to_, t));
    }

    std::optional<double> given_;
    double from_ = 0;
    double to_;
};

class Animate final : public Cloneable<Animate, Tween> {
    friend Cloneable;

public:
    // The base is initialized first, so `frames.size()` is read before the frames are moved away.
    Animate(std::vector<Picture> frames, double secondsPerFrame)
        : Cloneable(secondsPerFrame * static_cast<double>(frames.size())), frames_(std::move(frames)) {}
    void reverse() override {
        Tween::reverse();
        std::ranges::reverse(frames_);
    }

private:
    void begin(Node& node) override {
        if (!platform::detail::isLookingAhead()) targetAs<Sprite>(node, "a frame animation needs a Sprite");
    }
    void apply(Node& node, double t) override {
        if (platform::detail::isLookingAhead()) return;
        const auto count = static_cast<double>(frames_.size());
        // With four frames, `t` = 0.5 gives index 2, and `t` = 1 gives 4, which is held to 3, the
        // last. The tolerance lets a time that rounding left just short of a frame's start still
        // show that frame. There must be at least one frame, which `animate` sees to.
        const Picture& frame =
            frames_[static_cast<std::size_t>(std::clamp(t * count + kTimeTolerance, 0.0, count - 1))];
        // `begin` has already checked the type, so a plain cast is enough in each step.
        auto& sprite = static_cast<Sprite&>(node);
        if (sprite.picture() != frame) sprite.setPicture(frame);
    }

    std::vector<Picture> frames_;
};

template <class Body, class... Args>
Action make(Args&&... args) {
    return Action(new Body(std::forward<Args>(args)...));
}

}

Action delay(double seconds) {
    return make<Delay>(seconds);
}

Action tween(double seconds, Callback<void(double)> apply) {
    return make<Custom>(seconds, std::move(apply));
}

// A move that takes no time, so that it can stand in a sequence like other steps.
Action place(Vec2 position) {
    return moveTo(0, position);
}

Action show() {
    return make<SetVisible>(true);
}

Action hide() {
    return make<SetVisible>(false);
}

Action removeSelf() {
    return make<RemoveSelf>();
}

Action moveTo(double seconds, Vec2 position) {
    return make<FollowTo<Line>>(seconds, Line{position});
}

Action moveBy(double seconds, Vec2 offset) {
    return make<FollowBy<Line>>(seconds, Line{offset});
}

Action jumpTo(double seconds, Vec2 position, double height, int jumps) {
    return make<FollowTo<Hops>>(seconds, Hops{position, height, jumps});
}

Action jumpBy(double seconds, Vec2 offset, double height, int jumps) {
    return make<FollowBy<Hops>>(seconds, Hops{offset, height, jumps});
}

Action bezierTo(double seconds, Vec2 control1, Vec2 control2, Vec2 end) {
    return make<FollowTo<Curve>>(seconds, Curve{control1, control2, end});
}

Action bezierBy(double seconds, Vec2 control1, Vec2 control2, Vec2 end) {
    return make<FollowBy<Curve>>(seconds, Curve{control1, control2, end});
}

Action scaleTo(double seconds, double scale) {
    return scaleTo(seconds, scale, scale);
}

Action scaleTo(double seconds, double scaleX, double scaleY) {
    return make<Scale>(seconds, Vec2{scaleX, scaleY}, false);
}

Action scaleBy(double seconds, double factor) {
    return scaleBy(seconds, factor, factor);
}

Action scaleBy(double seconds, double factorX, double factorY) {
    return make<Scale>(seconds, Vec2{factorX, factorY}, true);
}

Action anchorTo(double seconds, Vec2 anchor) {
    return make<AnchorTo>(seconds, anchor);
}

Action rotateTo(double seconds, double degrees) {
    return make<RotateTo>(seconds, degrees);
}

Action rotateBy(double seconds, double degrees) {
    return make<RotateBy>(seconds, degrees);
}

// Turns start and change into two end points: from 0 by 180 with tilt 10 and `tiltBy` 5 goes from
// (0, 10) to (180, 15).
Action flip(double seconds, double from, double by, double tilt, double tiltBy) {
    return make<Flip>(seconds, Vec2{from, tilt}, Vec2{from + by, tilt + tiltBy});
}

Action fadeTo(double seconds, int opacity) {
    return make<Fade>(seconds, opacity, false);
}

// Starts from the opacity the node has, so a node that is already opaque shows no change; set it
// to 0 first for a full fade.
Action fadeIn(double seconds) {
    return make<Fade>(seconds, kOpaque, true);
}

Action fadeOut(double seconds) {
    return make<Fade>(seconds, 0, true);
}

Action tintTo(double seconds, Color color) {
    return make<TintTo>(seconds, color);
}

Action blink(double seconds, int times) {
    return make<Blink>(seconds, times);
}

Action progressTo(double seconds, double percent) {
    return make<ProgressTo>(seconds, std::nullopt, percent);
}

Action progressFromTo(double seconds, double from, double to) {
    return make<ProgressTo>(seconds, from, to);
}

Action animate(std::vector<std::string> pictures, double secondsPerFrame) {
    // No pictures give an empty action, which `ActionRunner::add` ignores.
    if (pictures.empty()) return {};
    std::vector<Picture> frames;
    frames.reserve(pictures.size());
    // Pictures are loaded when the action is made, not as it is stepped.
    for (const std::string& name : pictures)
        frames.push_back(Picture::load(name));
    return make<Animate>(std::move(frames), secondsPerFrame);
}

}
