/*
 * Photographs two jackpot features of one machine. Each entry forces its episode before the spin,
 * because the spin is what plays it, and then follows the animation with timed waits, or with
 * named nodes where the moment varies.
 */
#include "gallery/Gallery.h"

namespace tools {
namespace {

constexpr int kMachine = 40016;

// A collected bar flies to the meter; then a full meter turns the jackpot wheel, and its collect page.
const GalleryEntry collect{"vavi/jackpot-bar", {.machine = kMachine, .wait = 3}, [](Studio& game) {
                               game.force("jackpot_bar");
                               game.spin();
                               game.wait(3.2);
                               game.snap("1-collect");
                               // The waits add up: this second shot comes 6.5 seconds after the
                               // spin.
                               game.wait(3.3);
                               game.snap("2-meter");
                           }};

const GalleryEntry wheel{"vavi/jackpot-wheel", {.machine = kMachine, .wait = 3}, [](Studio& game) {
                             game.force("jackpot");
                             game.spin();
                             game.waitFor("Button_1", 30);
                             game.wait(3);
                             game.snap("1-wheel");
                             game.tap("Button_1");
                             // Catches the wheel in motion; the next shot follows 9 seconds after
                             // the tap, at rest.
                             game.wait(4);
                             game.snap("2-turning");
                             game.wait(5);
                             game.snap("3-stop");
                             // The full path picks the collect page's button.
                             game.waitFor("node_collect_game/bj/Button", 30);
                             game.wait(2.5);
                             game.snap("4-collect");
                         }};

}
}
