#pragma once

#include "Prelude.h"
#include "engine/Node.h"

namespace casino {

/// One spin of a pay wheel: turns the disc from its starting angle to a segment, and flaps the pointer at each pin.
class PayWheelTurn final : public Node {
public:
    /// The disc's angle before the spin.
    static constexpr double kStartAngle = 288;

    PayWheelTurn(Ref<Node> disc, Ref<Node> pointer, int target, Callback<> finish)
        : disc_(std::move(disc)), pointer_(std::move(pointer)), target_(target), finish_(std::move(finish)) {}

private:
    void init() override;
    Action plan();
    void watchPins();
    void tick();

    Ref<Node> disc_;
    Ref<Node> pointer_;
    int target_;
    Callback<> finish_;
    /// The seconds that half a turn takes at the moment.
    double factor_ = 0;
    int ticks_ = 0;
};

}
