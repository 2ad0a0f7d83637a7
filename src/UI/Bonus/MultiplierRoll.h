#pragma once

#include "Prelude.h"
#include "engine/Action.h"

namespace platform {
class Node;
class Sprite;
}

namespace casino {

struct WheelSpinPlan;

/// Moves the multiplier wheel's body, pointer and lights, which lie in the layout's node "roll".
class MultiplierRoll : public Object {
public:
    explicit MultiplierRoll(Node& roll);

    void spin(const WheelSpinPlan& plan, Callback<> done);

private:
    Action getAction(const WheelSpinPlan& plan, int step, double rest);
    Action getOvershootAction(const WheelSpinPlan& plan);
    void flickPointer(double seconds);
    double celebrate(double tipOffset);

    Ref<Node> body_, pointer_, rollLight_;
    Ref<Sprite> tipLight_;
};

}
