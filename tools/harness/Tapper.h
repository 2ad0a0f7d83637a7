#pragma once

#include "core/Geometry.h"
#include "core/Object.h"

#include <functional>
#include <optional>
#include <vector>

namespace platform {
class Node;
class Random;
}

namespace tools {

/// Finds what the screen is waiting to have tapped, knowing nothing of any one dialog or machine: it goes by which
/// controls are new, how long they have been within reach and how often they have been tried.
class Tapper {
public:
    /// Seconds that a close button, and any other new control, is left alone first.
    double dismissPatience = 0.8;
    double patience = 2;
    /// With a generator it chooses among equals by chance; without, the topmost.
    platform::Random* chance = nullptr;

    /// What is within reach now is part of the screen and asks for nothing.
    void noteFurniture();
    /// Where to tap now, if anywhere. Call it every frame; it looks only now and then.
    std::optional<platform::Vec2> next(double now);
    /// Starts a new wait: nothing counts as stuck or tried.
    void begin(double now);

private:
    struct Control {
        platform::Ref<platform::Node> node;
        std::optional<double> since{};
        bool isFurniture = false;
        int taps = 0;
    };

    /// What every control is weighed against.
    struct Look {
        platform::Ref<platform::Node> leaveButton;
        platform::Ref<platform::Node> spinButton;
        bool inFeature = false;
    };

    Control& controlFor(const platform::Ref<platform::Node>& node);
    Look look() const;
    bool isDue(const Control& control, double now, const Look& look) const;

    std::vector<Control> controls_;
    double nextLook_ = 0;
    double lastNews_ = 0;
};

/// Whether a tap on the node would reach it now; false for an empty handle.
bool isWithinReach(const platform::Ref<platform::Node>& node);

}
