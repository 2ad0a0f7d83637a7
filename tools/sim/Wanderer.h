#pragma once

#include "sim/History.h"
#include "sim/Novelty.h"

namespace tools {

/// A curious player, who taps whatever is within reach, buys what is offered, swipes, types, presses the back key and
/// comes back hours later. It knows no screen.
class Wanderer {
public:
    Wanderer(Harness& game, History& history, std::uint64_t seed) : game_(game), history_(history), random_(seed) {}

    /// Call it every few frames; it acts only now and then.
    void maybeAct();

private:
    bool leavesMachine();
    void tap();
    void swipe();
    void pressBack();
    void type();
    void stayAway();

    Harness& game_;
    History& history_;
    platform::Random random_;
    Novelty novelty_;
    double nextAct_ = 0;
    double lastOutsideMachine_ = 0;
};

}
