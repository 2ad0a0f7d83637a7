#include "gallery/Gallery.h"
#include "gallery/entries/MapMachineShots.h"

namespace tools {
namespace {

constexpr int kMachine = 40077;

// The map slides down at a tap on its button, with the princess on the step that the server gave.
const GalleryEntry map{"voraz/map", {.machine = kMachine, .wait = 4}, [](Studio& game) {
                           game.tap("clickArea_map");
                           game.wait(1.2);
                       }};

// The classic slot: its start page, the reels rolling under the classic footer, the prize and its collect page.
const GalleryEntry classic{"voraz/classic", {.machine = kMachine, .wait = 3}, [](Studio& game) {
                               startBonus(game, "classic", "Button_5");
                               game.wait(1.9);
                               game.snap("2-rolling");
                               game.wait(2.8);
                               game.snap("3-stopped");
                               game.waitFor("collect_btn", 60);
                               game.wait(4.8);
                               game.snap("4-prize");
                               game.wait(1.6);
                               game.snap("5-collect");
                           }};

// The bears: the start page, two climbs, and the collect sign with the other bears shown grey.
const GalleryEntry ladder{"voraz/ladder", {.machine = kMachine, .wait = 3}, [](Studio& game) {
                              startBonus(game, "ladder", "btn_start");
                              climbLadder(game, "xiong");
                              // Under the first celebration, with the others open.
                              game.wait(5);
                              game.snap("3-ended");
                              game.wait(6);
                              game.snap("4-collect");
                          }};

}
}
