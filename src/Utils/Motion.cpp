/*
 * Holds the geometry helpers, the builders of path and curve actions, and the scene shake. The
 * builders only return actions, which the caller has to run. A shake keeps its state on the target
 * node as two tagged actions: an idle marker that says whether to go on, and the step in progress.
 * Stopping removes just the marker, so the step can still bring the node home.
 */
#include "Utils/Motion.h"

#include "UI/common/Scene.h"
#include "engine/Actions.h"

#include <algorithm>
#include <cmath>

namespace casino {
namespace {

/// An idle action with this tag marks a node as shaking; its steps run under the other.
constexpr int kShakingTag = 7'001;
constexpr int kShakeStepTag = 7'002;

Ref<Node> sceneContent() {
    const Ref<Scene> scene = Scene::current();
    return scene ? scene->layer() : nullptr;
}

// Moves out to a random point on the upper half circle of radius `amplitude`, then back in half
// the time. As x stays within the amplitude, the root is never taken of a negative number.
void shakeOnce(Ref<Node> target, Vec2 originPos, int amplitude, double stepTime) {
    const int x = rng().between(-amplitude, amplitude);
    const Vec2 offset{x, std::sqrt(amplitude * amplitude - x * x)};
    const auto goOn = [=] {
        // Asked only once the node is back at `originPos`, so a shake can't end off its place.
        if (target->hasAction(kShakingTag)) shakeOnce(target, originPos, amplitude, stepTime);
    };
    target->run(act::sequence(act::moveTo(stepTime, originPos + offset), act::moveTo(stepTime / 2, originPos),
                              target->call(goOn)),
                kShakeStepTag);
}

}

double getAngle(Vec2 a, Vec2 b) {
    const Vec2 way = b - a;
    // A leftward way is turned by half a circle, so (-1, 1) gives -pi/4, the slope of the same
    // line, and not 3pi/4.
    return way.x < 0 ? std::atan2(-way.y, -way.x) : std::atan2(way.y, way.x);
}

double quor::getDistance(Vec2 a, Vec2 b) {
    return (b - a).length();
}

bool quor::checkDistance(Vec2 point, const List<Vec2>& others, double minimum) {
    return std::ranges::none_of(others, [&](Vec2 other) { return getDistance(point, other) < minimum; });
}

Vec2 quor::getMidPoint(Vec2 a, Vec2 b, double fraction) {
    return a * (1 - fraction) + b * fraction;
}

// Needs at least two points, counted from 1. Two points become four, which makes three legs; with
// further points the fade-out takes the whole last leg.
std::vector<Action> quor::getMoveActions(List<Vec2> points, double totalTime, const MovePath& options) {
    const Vec2 first = points[1];
    const Vec2 second = points[2];
    points.insert(2, getMidPoint(first, second, options.startFraction));
    points.insert(3, getMidPoint(first, second, options.endFraction));

    double length = 0;
    for (int end : range(2, points.size()))
        length += getDistance(points[end - 1], points[end]);

    std::vector<Action> steps{act::place(first), act::show()};
    for (int end : range(2, points.size())) {
        // Time follows length: 100 units in 2 seconds are cut into legs of 20, 60 and 20 that take
        // 0.4, 1.2 and 0.4 seconds. When all points coincide, the legs share the time equally,
        // which avoids dividing by zero.
        const double share =
            length > 0 ? getDistance(points[end - 1], points[end]) / length : 1.0 / (points.size() - 1);
        const double time = totalTime * share;
        const Action move = act::moveTo(time, points[end]);
        if (end == 2)
            steps.push_back(act::spawn(move.ease(ease::in(options.easeIn.value_or(1))), act::fadeIn(time)));
        else if (end == points.size())
            steps.push_back(act::spawn(move.ease(ease::out(options.easeOut.value_or(1))), act::fadeOut(time)));
        else
            steps.push_back(move);
    }
    steps.push_back(act::hide());
    if (options.hold > 0) steps.push_back(act::delay(options.hold));
    return steps;
}

Action quor::getBezierAction(Vec2 from, Vec2 to, double time, double divisor, Side side) {
    // A zero divisor gives a straight line.
    const double bulge = divisor == 0 ? 0 : (side == Side::Left ? 1 : -1) / divisor;
    return getBezierAction_n(from, to, time, {.p1_a = 0, .p1_l = bulge, .p2_a = 1, .p2_l = bulge});
}

Action quor::getBezierAction_n(Vec2 from, Vec2 to, double time, const BezierShape& shape) {
    const Vec2 along = to - from;
    // A quarter turn to the left with the same length, (10, 0) to (0, 10), so the shape scales
    // with the distance.
    const Vec2 across{-along.y, along.x};
    return act::bezierBy(time, along * shape.p1_a + across * shape.p1_l, along * shape.p2_a + across * shape.p2_l,
                         along);
}

void quor::shakeScene(const Shake& shake) {
    const Ref<Node> content = sceneContent();
    if (!content) return;
    const Ref<Node> target = shake.target ? shake.target : content;
    if (target->hasAction(kShakingTag)) return;

    // The marker does nothing but exist: when its delay runs out, the shake ends after the current
    // step.
    target->run(shake.duration ? act::delay(*shake.duration) : act::forever(act::delay(1)), kShakingTag);
    // The last step of an earlier shake carries on, since only it knows the target's true place.
    if (!target->hasAction(kShakeStepTag)) shakeOnce(target, target->position(), shake.amplitude, shake.stepTime);
}

void quor::stopShakeScene(Ref<Node> target) {
    if (!target) target = sceneContent();
    if (target) target->stopActionsByTag(kShakingTag);
}

}
