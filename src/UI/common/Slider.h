#pragma once

#include "Prelude.h"
#include "engine/Clipping.h"

namespace casino {

/// A marquee: shows a wide node in a window, sliding it slowly to its end and quickly back.
class Slider : public ClipRect {
public:
    /// A greater `speed` is slower. `offset` is the margin at either end.
    Slider(Owned<Node> child, double width, double speed, double offset = 20);

    void roll();
    void stop();

private:
    Ref<Node> child_;
    double childWidth_;
    double speed_;
    double offset_;
};

}
