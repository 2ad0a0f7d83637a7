#pragma once

#include "Prelude.h"
#include "engine/Sprite.h"

namespace casino {

/// A reel of the lucky spin: four symbols, of which the second from the bottom stands on the origin and wins.
class XtraSpinReel final : public Node {
public:
    /// The seconds that the reel takes to settle once it has stopped.
    static constexpr double kStopTime = 0.225;

    /// `faces` run from the bottom up.
    XtraSpinReel(const List<int>& faces, List<int> strip);

    /// The result comes in at the top on that step, and stops two steps later.
    void spin(int result, int resultStep, Callback<> onStop);
    void flashResult();

private:
    void recycle();
    int nextSymbol();

    List<Ref<Sprite>> symbols_;
    List<int> strip_;
    int stripPosition_ = 1;
    int result_ = 0;
    /// Counts down to the step that brings the result, and on below 0.
    int stepsToResult_ = 0;
    Callback<> onStop_;
};

}
