#include "gallery/Gallery.h"
#include "gallery/entries/MapMachineShots.h"

namespace tools {
namespace {

constexpr int kMachine = 40055;

// The classic game: its start page, a machine rolling under the raised jackpots, the jackpot page and the collect.
const GalleryEntry classic{"davar_oroz/classic", {.machine = kMachine, .wait = 3}, [](Studio& game) {
                               game.force("classic");
                               game.spin();
                               game.waitFor("start_btn", 60);
                               game.wait(1.7);
                               game.snap("1-start");
                               game.tap("start_btn");
                               game.wait(1.6);
                               game.snap("2-rolling");
                               game.waitFor("node_collect_jackpot", 60);
                               game.wait(1.7);
                               game.snap("3-jackpot");
                               game.tap("node_collect_jackpot/Panel_1/collect_btn");
                               game.waitFor("node_collect", 60);
                               game.wait(1.7);
                               game.snap("4-collect");
                           }};

// The bow game: the start page, the board after two shots, and the grey reveal of the rest.
const GalleryEntry bow{"davar_oroz/bow", {.machine = kMachine, .wait = 3}, [](Studio& game) {
                           startBonus(game, "bow", "Button_5");
                           game.wait(3.5);
                           game.tap("b3/b_ba2");
                           game.wait(3.8);
                           game.tap("b8/b_ba2");
                           game.wait(3.8);
                           game.snap("2-picked");
                           game.tap("b12/b_ba2");
                           game.wait(3.8);
                           game.tap("b15/b_ba2");
                           game.wait(4.5);
                           game.snap("3-revealed");
                           game.waitFor("collect_btn", 60);
                           game.wait(2);
                           game.snap("4-collect");
                       }};

// Ten hits of the target row: the last arrow and the super-bonus sign.
const GalleryEntry target{"davar_oroz/target", {.machine = kMachine, .wait = 3}, [](Studio& game) {
                              for (int hit = 1; hit < 10; ++hit) {
                                  game.force("target");
                                  game.spin();
                                  game.playOut();
                              }
                              game.force("target");
                              game.spin();
                              game.wait(3.6);
                              game.snap("1-last-hit");
                          }};

}
}
