#pragma once

#include "engine/Node.h"
#include "engine/Picture.h"

namespace platform {

/// A picture that is uncovered by a percentage; anchored at its centre.
class Progress : public Node {
public:
    /// The radial kinds start at twelve o'clock.
    enum class Sweep { Clockwise, CounterClockwise, LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    explicit Progress(std::string_view picture, Sweep sweep = Sweep::Clockwise);

    void setPicture(std::string_view picture);
    void setSweep(Sweep sweep) { sweep_ = sweep; }
    /// Held to 0 to 100; starts at 0.
    void setPercent(double percent);
    double percent() const { return percent_; }

    NodeInfo describe() const override;

protected:
    void draw(Canvas& canvas, const Pen& pen) const override;

private:
    void drawRadial(Canvas& canvas, const Pen& pen) const;

    Picture picture_;
    Sweep sweep_;
    double percent_ = 0;
};

}
