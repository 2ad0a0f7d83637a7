#include "gallery/Gallery.h"

namespace tools {
namespace {

constexpr int kMachine = 40012;

// The pick before the free spins, once a box has been tapped: the chosen item, then every box open.
const GalleryEntry pick{"arctic/pick", {.machine = kMachine, .wait = 3}, [](Studio& game) {
                            game.force("free_spins");
                            game.spin();
                            game.waitFor("s3/zhao", 30);
                            game.wait(0.6);
                            game.tap("s3/zhao");
                            game.wait(1.2);
                            game.snap("1-chosen");
                            game.wait(2.6);
                            game.snap("2-all-open");
                        }};

}
}
