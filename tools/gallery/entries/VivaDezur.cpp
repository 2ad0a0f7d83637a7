#include "gallery/Gallery.h"
#include "gallery/entries/MapMachineShots.h"

namespace tools {
namespace {

constexpr int kMachine = 40063;

// The map drops in at a tap on its button, with the miner at the station that the server gave.
const GalleryEntry map{"vivadezur/map", {.machine = kMachine, .wait = 4}, [](Studio& game) {
                           game.tap("clickArea_map");
                           game.wait(1.2);
                       }};

// The classic slot: its start page, the reels rolling under the classic footer, the prize and its collect page.
const GalleryEntry classic{"vivadezur/classic", {.machine = kMachine, .wait = 3}, [](Studio& game) {
                               startBonus(game, "classic", "Button_5");
                               game.wait(1.9);
                               game.snap("2-rolling");
                               game.wait(2.8);
                               game.snap("3-stopped");
                               game.waitFor("collect_btn", 60);
                               game.wait(2);
                               game.snap("4-collect");
                           }};

// The eggs: the start page, two climbs, and "collect" with the other eggs shown grey.
const GalleryEntry ladder{"vivadezur/ladder", {.machine = kMachine, .wait = 3}, [](Studio& game) {
                              startBonus(game, "ladder", "btn_start");
                              climbLadder(game, "jindan");
                              game.wait(4);
                              game.snap("3-ended");
                          }};

}
}
