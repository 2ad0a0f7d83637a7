/*
 * Derives every draw from one 64-bit state, so the order of calls decides the results.
 */
#include "core/Random.h"

#include "core/Error.h"

#include <numeric>

namespace platform {

// SplitMix64.
std::uint64_t Random::next() {
    std::uint64_t z = state_ += 0x9e3779b97f4a7c15;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
}

double Random::unit() {
    // Keeps the top 53 bits, which a double holds exactly, so the result stays below 1.
    return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

std::int64_t Random::between64(std::int64_t low, std::int64_t high) {
    if (high < low) fail("a random number was asked of an empty interval");
    // Unsigned arithmetic wraps without undefined behaviour: -2 to 3 spans 6, and the full 64-bit
    // interval gives 0.
    const std::uint64_t span = static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low) + 1;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(low) + (span == 0 ? next() : next() % span));
}

int Random::weighted(const List<double>& weights) {
    double rest = unit() * std::accumulate(weights.begin(), weights.end(), 0.0);
    for (int index : weights.indices()) {
        rest -= weights[index];
        // With weights 1, 0, 3 and a start of 2, the rest goes 1, 1, -2 and index 3 wins.
        if (rest < 0) return index;
    }
    // Reached when rounding or all-zero weights leave no negative rest; an empty list gives 0.
    return weights.size();
}

}
