#pragma once

#include "Utils/CountUp.h"

namespace casino {

/// Rolls a label from one value to another at a fixed frame rate, with a little jitter. Keep it as a member beside the
/// label: the roll ends with either.
class LabelNumRoll : public Object {
public:
    static constexpr double kDefaultFramesPerSecond = 25;

    /// Without a formatter, numbers from 100 million on are shortened.
    void nrInit(Ref<Label> label, Coins start = 0, double framesPerSecond = kDefaultFramesPerSecond,
                NumberFormatter formatter = {});
    /// Starts from the value shown unless told otherwise. A running roll is steered to the new end.
    void nrStartRoll(std::optional<Coins> from, Coins to, double duration, NumberFormatter formatter = {});
    /// Stops where it is.
    void nrStopRoll();
    /// Stops on the end value.
    void nrOverRoll();
    void nrSetCurValue(Coins value, NumberFormatter formatter = {});
    Coins nrCurValue() const { return current_; }

private:
    void advance();
    void show() const;

    Ref<Label> label_;
    NumberFormatter formatter_;
    double framesPerSecond_ = kDefaultFramesPerSecond;
    Coins current_ = 0;
    Coins end_ = 0;
    Coins step_ = 0;
    Coins jitter_ = 0;
};

namespace quor {

/// Stops the label's roll, if it has one.
void cleanLabelNumRoll(Ref<Node> label);

}

}
