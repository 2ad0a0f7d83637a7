/*
 * Gallery scripts for one machine's tip, classic slot and envelope pages. The two bonus scripts
 * force an outcome, spin, and wait by name for the start button, as the time before it appears is
 * not fixed. After a tap they go by fixed pauses, and wait by name again for the collect button.
 */
#include "gallery/Gallery.h"

namespace tools {
namespace {

constexpr int kMachine = 50002;

// The fuse's tip, which the bar's buttons bring back.
const GalleryEntry tip{"red-envelopes/tip", {.machine = kMachine, .wait = 10}, [](Studio& game) {
                           game.tap("btn_1");
                           game.wait(1);
                       }};

// The classic slot: its start page, the reels rolling under the classic footer, and its collect page.
const GalleryEntry classic{"red-envelopes/classic", {.machine = kMachine, .wait = 3}, [](Studio& game) {
                               game.force("classic");
                               game.spin();
                               game.waitFor("Button_5", 60);
                               game.wait(1.2);
                               game.snap("1-start");
                               game.tap("Button_5");
                               game.wait(1.9);
                               game.snap("2-rolling");
                               // Together with the pause above this puts the picture 4.1 s after
                               // the start tap, when the reels have stopped.
                               game.wait(2.2);
                               game.snap("3-stopped");
                               game.waitFor("collect_btn", 60);
                               game.wait(1.2);
                               game.snap("4-collect");
                           }};

// The three-page envelopes: the first page with two picks open, the Mini after the second page, the third page.
const GalleryEntry pages{"red-envelopes/pages", {.machine = kMachine, .wait = 3}, [](Studio& game) {
                             game.force("envelope_jackpots");
                             game.spin();
                             game.waitFor("btn_start", 60);
                             game.wait(1.5);
                             game.tap("btn_start");
                             game.wait(3.5);
                             for (int envelope = 1; envelope <= 2; ++envelope) {
                                 // The path names a child of the numbered envelope, so the first
                                 // tap goes to "b1/bg".
                                 game.tap("b" + std::to_string(envelope) + "/bg");
                                 game.wait(2);
                             }
                             game.snap("1-picked");
                             // The number of picks needed is not fixed, so the loop looks for the
                             // collect button before each tap and stops once it shows. Envelopes 1
                             // and 2 are already open, which leaves ten at most.
                             for (int envelope = 3; envelope <= 12; ++envelope) {
                                 if (game.sees("btn_collect")) break;
                                 game.tap("b" + std::to_string(envelope) + "/bg");
                                 // The sixth pick is given 6 s and the others 2 s, so b7 is not
                                 // tapped until the longer pause has passed.
                                 game.wait(envelope == 6 ? 6 : 2);
                             }
                             // Covers both ways out of the loop: after a break the button is
                             // already there, and after the twelfth envelope it may still be on
                             // its way.
                             game.waitFor("btn_collect", 30);
                             game.wait(1.5);
                             game.snap("2-mini");
                         }};

}
}
