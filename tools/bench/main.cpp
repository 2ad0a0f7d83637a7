#include "bench/SpriteBench.h"
#include "core/Value.h"

#include <cmath>
#include <fmt/core.h>

int main() {
    try {
        const tools::SpriteTimes sprites = tools::measureSprites();
        fmt::print("sprites: {:.2f} ms a frame, raw batch {:.2f} ms\n", sprites.engine * 1000, sprites.floor * 1000);

        const auto figures = platform::Value::map({{"sprites_vs_floor", std::round(sprites.ratio() * 100) / 100}});
        fmt::print("{}\n", figures.toJson());
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "casino-bench: {}\n", error.what());
        return 1;
    }
}
