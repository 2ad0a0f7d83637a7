#pragma once

// The steps that the map machines' bonus entries share: a bonus forced on a spin and started from its page, and the
// first climbs of the ladder.

#include "gallery/Gallery.h"

#include <string_view>

namespace tools {

/// Pictures the bonus's start page once its button stands, and taps the button.
inline void startBonus(Studio& game, const Value& bonus, std::string_view button) {
    game.force(bonus);
    game.spin();
    game.waitFor(button, 60);
    game.wait(1.5);
    game.snap("1-start");
    game.tap(button);
}

/// Climbs the ladder twice, pictures it, and picks a third time; `figure` is the part of a step that takes the tap.
inline void climbLadder(Studio& game, std::string_view figure) {
    game.wait(1);
    game.tap(fmt::format("egg_2/{}", figure));
    game.wait(2);
    game.tap(fmt::format("egg_6/{}", figure));
    game.wait(2);
    game.snap("2-climbed");
    game.tap(fmt::format("egg_9/{}", figure));
}

}
