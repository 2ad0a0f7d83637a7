#include "gallery/Gallery.h"
#include "gallery/entries/MapMachineShots.h"

namespace tools {
namespace {

constexpr int kMachine = 40051;

// The map opens at a tap on its button, with the stops that the server's rank has reached.
const GalleryEntry map{"davod-ovovora/map", {.machine = kMachine, .wait = 4}, [](Studio& game) {
                           game.tap("btn_map");
                           game.wait(1);
                       }};

// A bonus moves the marker one stop on: the map opens, the path lights and the stop takes its look.
const GalleryEntry advance{"davod-ovovora/advance", {.machine = kMachine, .wait = 3}, [](Studio& game) {
                               game.force("ladder");
                               game.spin();
                               game.wait(8);
                               game.snap("1-opening");
                               game.wait(1.5);
                               game.snap("2-arrived");
                           }};

// The classic slot: its start page, the reels rolling under the classic footer, the prize and its collect page.
const GalleryEntry classic{"davod-ovovora/classic", {.machine = kMachine, .wait = 3}, [](Studio& game) {
                               startBonus(game, "classic", "Button_5");
                               game.wait(1.9);
                               game.snap("2-rolling");
                               game.wait(1.4);
                               game.snap("3-stopped");
                               game.wait(8.2);
                               game.snap("4-prize");
                               game.waitFor("collect_btn", 60);
                               game.wait(1.6);
                               game.snap("5-collect");
                           }};

// The eggs: the start page, two climbs, and the collect sign with the other eggs shown grey.
const GalleryEntry ladder{"davod-ovovora/ladder", {.machine = kMachine, .wait = 3}, [](Studio& game) {
                              startBonus(game, "ladder", "Button_5");
                              climbLadder(game, "jindan");
                              game.wait(4);
                              game.snap("3-ended");
                              game.waitFor("collect_btn", 60);
                              game.wait(1.6);
                              game.snap("4-collect");
                          }};

}
}
