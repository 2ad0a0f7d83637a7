#include "gallery/Gallery.h"

namespace tools {
namespace {

constexpr int kFlowers = 40042, kLanterns = 40045, kGorilla = 40072;

// The flower board climbed to its top line: the jackpot panel, then its collect.
const GalleryEntry flowerJackpot{"holdwild/flower-jackpot", {.machine = kFlowers, .wait = 3}, [](Studio& game) {
                                     game.force("board_jackpot");
                                     game.spin();
                                     game.waitFor("btn_start", 30);
                                     game.wait(2);
                                     game.tap("btn_start");
                                     game.wait(4);
                                     for (const char* gift : {"gift_2", "gift_8", "gift_12", "gift_16"}) {
                                         game.tap(gift);
                                         game.wait(4.5);
                                     }
                                     game.snap("1-jackpot");
                                     game.waitFor("btn_collect", 30);
                                     game.wait(2);
                                     game.snap("2-collect");
                                 }};

// A retrigger on the flower machine: its red scatters join the held wilds as the extra dialog closes.
const GalleryEntry flowerRetrigger{"holdwild/flower-retrigger", {.machine = kFlowers, .wait = 3}, [](Studio& game) {
                                       game.force("held_wilds");
                                       game.spin();
                                       game.waitFor("btn_start", 30);
                                       game.wait(2);
                                       game.force("held_wilds_again");
                                       game.tap("btn_start");
                                       game.waitFor("node_more", 60);
                                       game.wait(1.5);
                                       game.snap("1-extra");
                                       game.wait(3);
                                       game.snap("2-held");
                                   }};

// The lantern twin's scatters award their spins one by one: the numbers on their way to the panel.
const GalleryEntry lanternNumbers{"holdwild/lantern-numbers", {.machine = kLanterns, .wait = 3}, [](Studio& game) {
                                      game.force("held_wilds");
                                      game.spin();
                                      game.wait(5.5);
                                      game.snap("1-numbers");
                                      game.wait(2.5);
                                      game.snap("2-panel");
                                  }};

// The lions at the end of a round, before and after the pick.
const GalleryEntry lions{"holdwild/lions", {.machine = kLanterns, .wait = 3}, [](Studio& game) {
                             game.force("golden_lanterns");
                             game.spin();
                             game.waitFor("Button_1", 30);
                             game.wait(2);
                             game.tap("Button_1");
                             game.wait(1);
                             game.tap("btn_2");
                             // Lanterns are caught as they come into view.
                             for (int tries = 0; tries < 600 && !game.sees("lion_1"); ++tries) {
                                 game.wait(0.25);
                                 if (!game.sees("bg_btn")) continue;
                                 const platform::Vec2 at = game.centerOf("bg_btn");
                                 if (at.y > 40 && at.y < 400) game.tap(at);
                             }
                             game.wait(1);
                             game.snap("1-lions");
                             game.tap("lion_3");
                             game.wait(2);
                             game.snap("2-game-over");
                         }};

// The gorilla's coins on their way into the bar.
const GalleryEntry gorillaCoins{"holdwild/gorilla-coins", {.machine = kGorilla, .wait = 3}, [](Studio& game) {
                                    game.force("coins");
                                    game.spin();
                                    game.wait(2.6);
                                    game.snap("1-flight");
                                }};

}
}
