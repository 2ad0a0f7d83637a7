#pragma once

#include "Prelude.h"
#include "engine/Progress.h"

namespace casino {

/// A ring that fills clockwise, centred on the node's origin. The markers reach outward from the centre.
class CircleProgress : public Node {
public:
    explicit CircleProgress(std::string_view ring, Owned<Node> startMarker = {}, Owned<Node> endMarker = {});

    /// The ring then creeps on by just under one percent, so that it never looks stuck.
    void setPercent(double percent);
    /// Only shows the percentage.
    void setPercentFake(double percent);
    double getPercent() const { return ring_->percent(); }

private:
    Ref<Node> addMarker(Owned<Node> marker);

    Ref<Progress> ring_;
    Ref<Node> endNode_;
};

}
