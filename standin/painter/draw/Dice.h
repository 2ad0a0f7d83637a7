#pragma once

#include <cstdint>
#include <string_view>

namespace standin::paint {

/// Scatter for stars, sparks and tunes. It is apart from the game's generator, so that a recipe keeps its bytes.
class Dice {
public:
    explicit Dice(std::string_view seed) {
        for (unsigned char byte : seed)
            state_ = (state_ ^ byte) * 0x100000001b3;
    }

    double between(double low, double high) {
        state_ = state_ * 6364136223846793005 + 1442695040888963407;
        return low + (high - low) * static_cast<double>(state_ >> 11) / 0x1p53;
    }
    double unit() { return between(0, 1); }
    int below(int count) { return static_cast<int>(between(0, count)); }

private:
    std::uint64_t state_ = 0xcbf29ce484222325;
};

}
