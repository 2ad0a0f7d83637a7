/*
 * Reaches the free-spin features of one machine and, on a tablet, its jackpot banner. The four
 * feature entries share reachSeries and then wait for a node or a moment of their own feature. The
 * tablet entry forces and spins for itself, as it waits for a banner and not for a spin counter.
 */
#include "gallery/Gallery.h"

namespace tools {
namespace {

constexpr int kVaviZivaze = 40074;

/// A series of free spins starts a minute into its episode, long after the machine's own sheet has stopped looking.
void reachSeries(Studio& game, const char* feature) {
    // Forcing must come before the spin that plays the episode. The "spins_left" node marks the
    // start of the series, and callers count their own waits from there.
    game.force(feature);
    game.spin();
    game.waitFor("spins_left", 120);
}

const GalleryEntry house{"vavi-zivaze/house", {.machine = kVaviZivaze}, [](Studio& game) {
                             reachSeries(game, "house");
                             game.waitFor("heldWild");
                             game.snap("waiting");
                             game.waitFor("f_fangzi3", 60);
                         }};

const GalleryEntry plane{"vavi-zivaze/plane", {.machine = kVaviZivaze}, [](Studio& game) {
                             reachSeries(game, "plane");
                             // No node is awaited here, so this wait is tied to the length of the
                             // flight's animation.
                             game.wait(7);
                             game.snap("flying");
                             game.wait(3.5);
                         }};

const GalleryEntry ship{"vavi-zivaze/ship", {.machine = kVaviZivaze}, [](Studio& game) {
                            reachSeries(game, "ship");
                            game.waitFor("heldWild");
                            game.snap("spinning");
                            game.wait(1);
                        }};

const GalleryEntry car{"vavi-zivaze/car", {.machine = kVaviZivaze}, [](Studio& game) {
                           reachSeries(game, "car");
                           game.waitFor("r_10", 60);
                           game.wait(0.4);
                       }};

const GalleryEntry tablet{"vavi-zivaze/tablet", {.machine = kVaviZivaze, .tablet = true}, [](Studio& game) {
                              // Taken before anything is forced or spun, so it shows the machine
                              // at rest.
                              game.snap("base");
                              game.force("jackpots");
                              game.spin();
                              game.waitFor("chufa");
                              game.wait(1);
                              game.snap("banner");
                              game.wait(2);
                          }};

}
}
