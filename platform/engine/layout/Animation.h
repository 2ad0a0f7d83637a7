#pragma once

#include "core/Object.h"
#include "engine/Easing.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace platform {

class Node;

enum class Property { Position, Scale, Rotation, Opacity, Color, Percent, Visible, Picture };

struct KeyFrame {
    using Numbers = std::array<double, 3>;

    double frame = 0;
    /// As many as the property has.
    Numbers numbers{};
    std::string picture = {};
    /// How the value goes on to the next key.
    Easing easing = {};
    bool steps = false;
};

struct Track {
    /// The node's `NodeSpec::index`.
    int node = 0;
    Property property = Property::Position;
    /// In rising order, and at least one.
    std::vector<KeyFrame> keys;

    void apply(Node& target, double frame) const;
};

struct FrameEvent {
    double frame = 0;
    std::string name;
};

/// Key frames for the nodes of one file: a layout's timeline or one animation of a clip.
struct Animation {
    static constexpr double kFramesPerSecond = 60;
    /// Steps of 1/60 s do not add up exactly, so a frame this near counts as reached.
    static constexpr double kFrameTolerance = 1e-6;

    double frames = 0;
    std::vector<Track> tracks;
    /// In rising order.
    std::vector<FrameEvent> events;

    /// Poses the nodes that are still alive.
    void apply(std::span<const Ref<Node>> nodes, double frame) const;
};

}
