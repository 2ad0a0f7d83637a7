#include "gallery/Gallery.h"

namespace tools {
namespace {

constexpr int kMachine = 40071;

/// Spins the episode and waits for its start dialog to take taps.
void openBonus(Studio& game, const char* episode, const char* start = "btn_start") {
    game.force(episode);
    game.spin();
    game.waitFor(start, 40);
    game.wait(2);
}

/// The last dialog, once its button works.
void snapCollect(Studio& game, const std::string& name) {
    game.waitFor("btn_collect", 30);
    game.wait(1.5);
    game.snap(name);
}

// The map, opened from the top bar, on its first page and on the final stage's.
const GalleryEntry map{"vovavod/map", {.machine = kMachine, .wait = 3}, [](Studio& game) {
                           game.wait(10);
                           game.tap("map_btn");
                           game.wait(1);
                           game.snap("1-page-1");
                           for (int page = 2; page <= 21; ++page) {
                               game.tap("btn_right");
                               game.wait(0.7);
                           }
                           game.snap("2-final-stage");
                       }};

// The prize wheel: start, the spin, the collect.
const GalleryEntry prizeWheel{"vovavod/prize-wheel", {.machine = kMachine, .wait = 3}, [](Studio& game) {
                                  openBonus(game, "prize_wheel");
                                  game.snap("1-start");
                                  game.tap("btn_start");
                                  game.wait(2.5);
                                  game.snap("2-wheel");
                                  game.tap("Button_1");
                                  game.wait(8);
                                  game.snap("3-stop");
                                  snapCollect(game, "4-collect");
                              }};

// The three wheels, each spun by a tap, and the grand.
const GalleryEntry threeWheels{"vovavod/three-wheels", {.machine = kMachine, .wait = 3}, [](Studio& game) {
                                   openBonus(game, "three_wheels_grand");
                                   game.tap("btn_start");
                                   game.wait(7);
                                   game.snap("1-wheels");
                                   game.tap("clickArea");
                                   game.wait(10);
                                   game.snap("2-spinning");
                                   game.wait(13);
                                   game.snap("3-first-stop");
                                   game.tap("clickArea");
                                   game.wait(13);
                                   game.snap("4-second-stop");
                                   snapCollect(game, "5-grand");
                               }};

// The ice board: its opening with the buffs, a climb of seven rows, and the collect.
const GalleryEntry iceBoard{"vovavod/ice-board", {.machine = kMachine, .wait = 3}, [](Studio& game) {
                                openBonus(game, "ice_board", "node_start");
                                game.snap("1-start");
                                game.wait(8);
                                game.snap("2-zone");
                                game.wait(12);
                                game.snap("3-descent");
                                game.wait(11);
                                for (int row = 1; row <= 7; ++row) {
                                    // A stone that the select buff showed takes no pick; its neighbour does.
                                    for (int stone : {1, 3})
                                        game.tap(fmt::format("stone_panel/{}/{}/bing", row, stone));
                                    game.wait(row == 5 ? 3 : 0.9);
                                    if (row == 5) game.snap("4-jackpot");
                                    game.wait(row == 5 ? 6 : 7);
                                    if (row == 3) game.snap("5-three-rows");
                                }
                                game.snap("6-end");
                                snapCollect(game, "7-collect");
                            }};

}
}
