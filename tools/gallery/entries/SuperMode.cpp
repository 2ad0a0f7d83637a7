#include "gallery/Gallery.h"

namespace tools {
namespace {

// The lever switches the super-mode machines on: their show, the lit frame, and a spin that wins both ways.
GalleryEntry superMode(int machine) {
    return {"super-mode/" + std::to_string(machine), {.machine = machine, .wait = 3}, [](Studio& game) {
                game.tap("power");
                game.wait(1.2);
                game.snap("1-show");
                game.wait(2.5);
                game.snap("2-on");
                game.force("wilds");
                game.spin();
                game.wait(4.5);
                game.snap("3-wins");
            }};
}

const GalleryEntry doverad = superMode(94);
const GalleryEntry derev = superMode(95);
const GalleryEntry rozeru = superMode(30013);

}
}
