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
    /// `folder` holds the frames of the light on the winning segment. A wheel that `easesSpringBack` slows down as
    /// the peg throws it back.
    explicit MultiplierRoll(Node& roll, std::string folder = "bigwinMultiply/", bool easesSpringBack = false);

    void spin(const WheelSpinPlan& plan, Callback<> done);

protected:
    /// What follows that light after `delay`. Gives how much longer the result then waits.
    virtual double playBurst(double delay);

private:
    Action getAction(const WheelSpinPlan& plan, int step, double rest);
    Action getOvershootAction(const WheelSpinPlan& plan);
    void flickPointer(double seconds);
    double celebrate(double tipOffset);

    std::string folder_;
    bool easesSpringBack_;
    Ref<Node> body_, pointer_, rollLight_;
    Ref<Sprite> tipLight_;
};

}
