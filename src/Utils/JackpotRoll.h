#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace casino {

/// How a jackpot counter creeps toward its pool: it jumps to just below the target and climbs a few coins a tick, so a
/// pool that keeps growing stays just out of reach.
struct JackpotRoll {
    static constexpr double kTickTime = 1.0 / 3;

    std::int64_t aimValue = 0;
    std::int64_t showValue = 0;
    /// Values of at least this many digits are shortened.
    std::optional<int> shortenFrom;

    struct Step {
        std::int64_t value;
        /// False when the target has dropped and is shown outright.
        bool rolls;
    };
    /// What the next tick shows; nothing once the target is reached.
    std::optional<Step> nextStep() const;
    /// "$" and the value, in full or shortened.
    std::string text(std::int64_t value) const;

    /// The number of digits; 0 below 1.
    static int numLen(std::int64_t value);

private:
    bool isShortened(std::int64_t value) const { return shortenFrom && numLen(value) >= *shortenFrom; }
};

}
