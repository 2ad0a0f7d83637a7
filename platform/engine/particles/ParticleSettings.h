#pragma once

#include "core/Geometry.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// The fields of a particle file; docs/layout-format.md explains them.
struct ParticleSettings {
    /// Each particle draws its own value from this interval.
    struct Spread {
        double low = 0;
        double high = 0;
    };

    static constexpr int kMaxCount = 5000;

    std::string picture;
    bool additive = false;
    bool attached = false;
    /// Absent for no end.
    std::optional<double> duration;
    int count = 100;
    double rate = 100;
    Spread life{1, 1};
    Size area;
    Spread angle{0, 360};
    Spread speed;
    Vec2 gravity;
    Spread size{16, 16};
    std::optional<Spread> endSize;
    Spread rotation;
    Spread spin;
    Color color;
    Color endColor;
};

/// `path` is for the names that are relative to it; no file is opened. Damaged bytes give nothing, with a log line.
std::optional<ParticleSettings> readParticles(std::string_view bytes, std::string_view path);

}
