#include "gallery/Gallery.h"

namespace tools {
namespace {

constexpr int kMachine = 10086;

// Free spins in which blocks sweep over the middle reels, as they roll and at rest.
const GalleryEntry blocks{"queen-sheba/blocks", {.machine = kMachine, .wait = 3}, [](Studio& game) {
                              game.force("free_spins");
                              game.spin();
                              game.waitFor("start", 30);
                              game.wait(1);
                              game.tap("start");
                              for (const char* name : {"1-block", "2-block", "3-block", "4-block"}) {
                                  game.wait(6);
                                  game.snap(name);
                              }
                          }};

}
}
