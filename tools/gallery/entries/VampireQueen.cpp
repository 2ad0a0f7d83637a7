#include "gallery/Gallery.h"

namespace tools {
namespace {

constexpr int kMachine = 10096;

// The start of the free spins: the dialog, the pieces that slide into the coffin, its bats, and later the vampire.
const GalleryEntry coffin{"vampire-queen/coffin", {.machine = kMachine, .wait = 3}, [](Studio& game) {
                              game.force("free_spins");
                              game.spin();
                              game.waitFor("start", 30);
                              game.wait(1);
                              game.snap("1-dialog");
                              game.tap("start");
                              game.wait(1.5);
                              game.snap("2-pieces");
                              game.wait(2.8);
                              game.snap("3-coffin");
                              game.wait(3);
                              game.snap("4-bats");
                              for (const char* name : {"5-play", "6-play", "7-play", "8-play"}) {
                                  game.wait(4);
                                  game.snap(name);
                              }
                          }};

}
}
