#pragma once

#include "core/Geometry.h"
#include "engine/Action.h"

#include <span>
#include <string>
#include <utility>
#include <vector>

/// The vocabulary of actions. Times are seconds, angles are clockwise degrees, opacity runs from 0 to 255.
///
///     node->run(act::sequence(act::delay(.2), act::moveBy(.3, {0, 5}).ease(ease::backOut), call([this] { ... })));
///
/// An action first moves in the frame after the one in which it was started, so even a zero delay never fires inline.
namespace platform::act {

namespace detail {
Action sequenceOf(std::span<Action> steps);
Action spawnOf(std::span<Action> parts);
}

/// One after another. Time left over by a step goes to the next, so several steps may run in one frame.
Action sequence(std::vector<Action> steps);
template <class... Rest>
Action sequence(Action first, Rest&&... rest) {
    Action steps[] = {std::move(first), Action(std::forward<Rest>(rest))...};
    return detail::sequenceOf(steps);
}

/// All at once; ends with the longest.
Action spawn(std::vector<Action> parts);
template <class... Rest>
Action spawn(Action first, Rest&&... rest) {
    Action parts[] = {std::move(first), Action(std::forward<Rest>(rest))...};
    return detail::spawnOf(parts);
}

Action repeat(Action action, int times);
/// Repeats without end; several steps are repeated as a sequence.
Action forever(Action action);
template <class... Rest>
Action forever(Action first, Action second, Rest&&... rest) {
    return forever(sequence(std::move(first), std::move(second), std::forward<Rest>(rest)...));
}

Action delay(double seconds);
/// Calls `apply` every frame with the progress from 0 to 1.
Action tween(double seconds, Callback<void(double)> apply);

Action place(Vec2 position);
Action show();
Action hide();
/// Steps that follow in a sequence still run if they take no time.
Action removeSelf();

Action moveTo(double seconds, Vec2 position);
/// Relative moves (`moveBy`, `jumpBy`, `bezierBy`) that run together add up.
Action moveBy(double seconds, Vec2 offset);
Action jumpTo(double seconds, Vec2 position, double height, int jumps = 1);
Action jumpBy(double seconds, Vec2 offset, double height, int jumps = 1);
/// A cubic curve from the node's position.
Action bezierTo(double seconds, Vec2 control1, Vec2 control2, Vec2 end);
Action bezierBy(double seconds, Vec2 control1, Vec2 control2, Vec2 end);

Action scaleTo(double seconds, double scale);
Action scaleTo(double seconds, double scaleX, double scaleY);
Action scaleBy(double seconds, double factor);
Action scaleBy(double seconds, double factorX, double factorY);
Action anchorTo(double seconds, Vec2 anchor);

/// Turns the shorter way round; to an angle beyond a full turn it goes the whole distance, as a wheel does.
Action rotateTo(double seconds, double degrees);
Action rotateBy(double seconds, double degrees);
/// Turns about the vertical axis, from the angle `from` by `by`, seen with a `tilt` that changes by `tiltBy`.
Action flip(double seconds, double from, double by, double tilt = 0, double tiltBy = 0);

Action fadeTo(double seconds, int opacity);
Action fadeIn(double seconds);
Action fadeOut(double seconds);
Action tintTo(double seconds, Color color);
/// Hidden for the first half of each blink; ends as visible as it began.
Action blink(double seconds, int times);

/// For a `Progress` node.
Action progressTo(double seconds, double percent);
Action progressFromTo(double seconds, double from, double to);

/// Shows each picture in turn on a `Sprite`, which stays on the last.
Action animate(std::vector<std::string> pictures, double secondsPerFrame);

}
