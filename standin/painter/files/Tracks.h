#pragma once

#include "core/Value.h"
#include "painter/kit/Motion.h"

namespace standin::paint {

/// A node of a layout that moves, as it stands when at rest.
struct Mover {
    std::string path;
    const Line* line = nullptr;
    Point position{};
    Point scale{1, 1};
    /// Layout units per unit of the recipe.
    double unit = 1;
    /// The bright copy that lies over a picture with `shine`.
    bool isGleam = false;
    /// The frames of a moving brush, and whether they repeat.
    std::vector<std::string> pictures{};
    bool loops = false;
};

/// The `tracks` of a timeline or an animation. Only the properties that change get a track, as code owns the others.
platform::Value tracksOf(const std::vector<Mover>& movers, const Span& span);

}
