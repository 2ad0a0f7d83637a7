/*
 * Gallery scripts for the flower feature of one machine and for its bonus wheels. Each one names
 * the wanted outcome with force and then spins, in that order, as the outcome has to be set before
 * the spin asks for it. From there the pictures are taken at fixed times, so a change to the
 * length of an animation means new waits here.
 */
#include "gallery/Gallery.h"

namespace tools {
namespace {

constexpr int kMachine = 40015;

// The flowers spreading from the first reel, and the symbols under them.
const GalleryEntry spread{"flower/spread", {.machine = kMachine, .wait = 3}, [](Studio& game) {
                              game.force("spread");
                              game.spin();
                              game.wait(4.2);
                              game.snap("1-spread");
                              // Counted from the spin, the first picture falls at 4.2 s and the
                              // second at 7.2 s.
                              game.wait(3);
                              game.snap("2-reveal");
                          }};

const GalleryEntry full{"flower/full", {.machine = kMachine, .wait = 3}, [](Studio& game) {
                            game.force("full_flowers");
                            game.spin();
                            game.wait(8);
                            game.snap("1-full");
                        }};

// The main wheel to the major, the multiplier wheel to x10, its board, then a coin prize that ends the bonus.
const GalleryEntry wheels{"flower/wheels", {.machine = kMachine, .wait = 3}, [](Studio& game) {
                              game.force("bonus_multiplier");
                              game.spin();
                              // Waiting for the button by name means that the pauses below count
                              // from its appearance, however long the reels took.
                              game.waitFor("spin_main", 30);
                              game.wait(3);
                              game.snap("1-wheel");
                              game.tap("spin_main");
                              game.wait(10);
                              game.snap("2-multiplier-wheel");
                              game.tap("spin_multiple");
                              game.wait(10);
                              game.snap("3-jackpot-board");
                              game.tap("collect_btn");
                              // The bonus returns to the main wheel after the first board, and its
                              // button is tapped again only after this pause.
                              game.wait(8);
                              game.tap("spin_main");
                              game.wait(10);
                              game.snap("4-coin-board");
                              game.tap("collect_btn");
                          }};

}
}
