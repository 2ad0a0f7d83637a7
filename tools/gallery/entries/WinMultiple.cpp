#include "gallery/Gallery.h"

namespace tools {
namespace {

/// The multiple's picture shows for a second and a half inside the burst, between the episode's own pictures.
void showMultiple(Studio& game) {
    constexpr double kLongestSpin = 30;
    game.force("win_multiple");
    game.spin();
    game.waitUntil([&] { return game.showsPicture("effect_multiple/x"); }, kLongestSpin);
    game.wait(0.3);
    game.snap("multiple");
}

const GalleryEntry multiple{"winMultiple/30027", {.machine = 30027}, showMultiple};

}
}
