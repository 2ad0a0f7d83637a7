#pragma once

#include "Prelude.h"
#include "engine/Progress.h"

namespace casino {

/// A bar between two caps, the second of which rides on the end of the fill. Either cap may be left out.
class CappedProgress : public Node {
public:
    double getPercent() const { return progress->percent(); }

    Ref<Progress> progress;

protected:
    /// `direction` is the unit vector along which the bar fills.
    CappedProgress(Vec2 direction, Owned<Progress> bar, Owned<Node> startCap, Owned<Node> endCap);

    /// Above 100 the percentage wraps around.
    void moveTo(double percent, double duration);

private:
    Ref<Node> addPiece(Owned<Node> piece, double offset);
    double lengthOf(Size size) const { return size.width * direction_.x + size.height * direction_.y; }

    Vec2 direction_;
    double startLength_;
    double barLength_;
    Ref<Node> endCap_;
};

/// Left to right; the bar comes from `Widget::newProgress`.
class RoundProgress : public CappedProgress {
public:
    explicit RoundProgress(Owned<Progress> bar, Owned<Node> left = {}, Owned<Node> right = {})
        : CappedProgress({1, 0}, std::move(bar), std::move(left), std::move(right)) {}

    void setPercent(double percent, double duration = 0.5) { moveTo(percent, duration); }
};

/// Bottom to top; the bar comes from `Widget::VerticalProgress`.
class VerticalRoundProgress : public CappedProgress {
public:
    explicit VerticalRoundProgress(Owned<Progress> bar, Owned<Node> down = {}, Owned<Node> up = {})
        : CappedProgress({0, 1}, std::move(bar), std::move(down), std::move(up)) {}

    void setPercent(double percent, double duration = 0) { moveTo(percent, duration); }
};

}
