/*
 * Plays the features of one machine from a forced outcome to their last screen: two wheels, a gift
 * board with and without a jackpot, and a cash board. The actions share a pattern: force, spin,
 * wait for the feature's first button, let two seconds pass, then tap through the feature. Waits
 * for a named button carry their own limit, while the time between taps is fixed, so a tap that
 * comes too early would miss its step. Numbers at the front of the snap names keep the pictures in
 * playing order.
 */
#include "gallery/Gallery.h"

namespace tools {
namespace {

constexpr int kMachine = 40058;

// The small wheel's two spins, then its collect.
const GalleryEntry smallWheel{"rivozo/small-wheel", {.machine = kMachine, .wait = 3}, [](Studio& game) {
                                  // The outcome has to be forced before the spin, which is what
                                  // leads into the feature.
                                  game.force("small_wheel");
                                  game.spin();
                                  game.waitFor("Button_1", 30);
                                  // waitFor returns as soon as the button is there; the extra two
                                  // seconds let the rest of the screen settle before the picture.
                                  game.wait(2);
                                  game.snap("1-wheel");
                                  for (int spin = 1; spin <= 2; ++spin) {
                                      game.tap("Button_1");
                                      // The wheel has to come to rest within this time, because
                                      // the snap and the next tap follow without another check.
                                      game.wait(8.5);
                                      // The number follows on from "1-wheel": spin 1 gives
                                      // "2-stop" and spin 2 gives "3-stop", which leaves 4 for the
                                      // collect.
                                      game.snap(fmt::format("{}-stop", spin + 1));
                                  }
                                  game.waitFor("btn_collect", 30);
                                  game.wait(2);
                                  game.snap("4-collect");
                              }};

// The big wheel of the free-spin feature.
const GalleryEntry bigWheel{"rivozo/free-game-wheel", {.machine = kMachine, .wait = 3}, [](Studio& game) {
                                game.force("free_spins");
                                game.spin();
                                game.waitFor("Button_1", 30);
                                game.wait(2);
                                game.snap("1-wheel");
                                game.tap("Button_1");
                                game.wait(7.5);
                                game.snap("2-stop");
                            }};

// The gift pyramid: a pick on each of the first lines, then the hat and the collect.
const GalleryEntry gifts{"rivozo/gift-board", {.machine = kMachine, .wait = 3}, [](Studio& game) {
                             game.force("gift_hat");
                             game.spin();
                             game.waitFor("btn_start", 30);
                             game.wait(2);
                             game.snap("1-start");
                             game.tap("btn_start");
                             game.wait(3);
                             game.snap("2-board");
                             // Three picks of 4.5 seconds each, so "3-hat" is taken 13.5 seconds
                             // after the first tap. Each pick must play out before the next gift
                             // is tapped.
                             for (const char* gift : {"gift_3", "gift_8", "gift_12"}) {
                                 game.tap(gift);
                                 game.wait(4.5);
                             }
                             game.snap("3-hat");
                             game.waitFor("btn_collect", 30);
                             game.wait(2);
                             game.snap("4-collect");
                         }};

// The same board as in the gift-board entry, forced to end in a jackpot. It takes four picks
// instead of three, and the start and the open board aren't snapped again.
const GalleryEntry jackpot{"rivozo/gift-jackpot", {.machine = kMachine, .wait = 3}, [](Studio& game) {
                               game.force("gift_jackpot");
                               game.spin();
                               game.waitFor("btn_start", 30);
                               game.wait(2);
                               game.tap("btn_start");
                               game.wait(3);
                               for (const char* gift : {"gift_2", "gift_9", "gift_13", "gift_16"}) {
                                   game.tap(gift);
                                   game.wait(4.5);
                               }
                               // Added to the 4.5 seconds after the last pick, this puts the
                               // jackpot picture 7.5 seconds after that tap.
                               game.wait(3);
                               game.snap("1-jackpot");
                               game.waitFor("btn_collect", 30);
                               game.wait(2);
                               game.snap("2-collect");
                           }};

// The cash-respin board of a map prize: its start, a respin, a jackpot and the collect.
const GalleryEntry board{"rivozo/cash-board", {.machine = kMachine, .wait = 3}, [](Studio& game) {
                             game.force("cash_board_full");
                             game.spin();
                             game.waitFor("btn_start", 40);
                             game.wait(2);
                             game.snap("1-start");
                             game.tap("btn_start");
                             game.wait(4.5);
                             game.snap("2-respin");
                             // The longest limit here, since the respins run on by themselves from
                             // the start button to the first jackpot page.
                             game.waitFor("btn_jackpot", 120);
                             game.wait(2);
                             game.snap("3-jackpot");
                             // Each jackpot held has its page, until the total comes.
                             while (!game.sees("btn_collect")) {
                                 // With two pages the loop taps btn_jackpot, waits, taps it again,
                                 // waits, and ends once btn_collect is seen. The button is checked
                                 // before the tap because a pass can begin while neither button is
                                 // on screen.
                                 if (game.sees("btn_jackpot")) game.tap("btn_jackpot");
                                 // Waiting for either button covers both a further page and the
                                 // total. The result isn't used, as the loop's own condition
                                 // decides whether to go on.
                                 game.tryUntil([&] { return game.sees("btn_jackpot") || game.sees("btn_collect"); },
                                               60);
                             }
                             game.wait(2);
                             game.snap("4-collect");
                         }};

}
}
