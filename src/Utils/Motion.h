#pragma once

#include "Prelude.h"
#include "engine/Node.h"

#include <vector>

namespace casino {

/// The slope from a to b in radians, between -pi/2 and pi/2; 0 when they are the same point.
double getAngle(Vec2 a, Vec2 b);

struct MovePath {
    /// Seconds to wait, hidden, at the end.
    double hold = 0;
    /// The first leg is cut at these fractions, so that the fades take only its ends.
    double startFraction = 0.2;
    double endFraction = 0.8;
    std::optional<double> easeIn = {};
    std::optional<double> easeOut = {};
};

/// Each control point as a fraction along the line (`_a`) and a fraction across it, to the left of travel (`_l`).
struct BezierShape {
    double p1_a = 0.3;
    double p1_l = -0.4;
    double p2_a = 0.7;
    double p2_l = -0.2;
};

struct Shake {
    /// Without it the shake lasts until it is stopped.
    std::optional<double> duration = {};
    int amplitude = 14;
    double stepTime = 0.08;
    /// By default the current scene's content layer.
    Ref<Node> target = {};
};

namespace quor {

double getDistance(Vec2 a, Vec2 b);
/// Whether `point` keeps at least `minimum` from all the others.
bool checkDistance(Vec2 point, const List<Vec2>& others, double minimum);
Vec2 getMidPoint(Vec2 a, Vec2 b, double fraction = 0.5);

/// The steps that take a node along the points at an even speed, fading in at the start and out at the end.
std::vector<Action> getMoveActions(List<Vec2> points, double totalTime, const MovePath& options = {});

enum class Side { Left, Right };
/// A relative curve that bulges to one side of the travel by 1 / `divisor` of its length.
Action getBezierAction(Vec2 from, Vec2 to, double time, double divisor = 3, Side side = Side::Left);
Action getBezierAction_n(Vec2 from, Vec2 to, double time, const BezierShape& shape = {});

/// Ignored while the target is shaking.
void shakeScene(const Shake& shake = {});
/// The step under way completes, which brings the target back to its place.
void stopShakeScene(Ref<Node> target = {});

}

}
