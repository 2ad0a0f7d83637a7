// What the machines' own sheets do not reach: the unlocked grand, a flight, the free-spin choice and other builds.

#include "gallery/Gallery.h"
#include "harness/Client.h"

namespace tools {
namespace {

// The entry names below spell these ids out as text, so a changed id has to be changed there too.
constexpr int kZidazedov2 = 40033, kCamel = 40053, kPearlPower = 40043, kDavodOvovora2 = 40062;

// Used directly as the body of the grand entries. The tap on the top bar comes before the forced
// spin, so the grand is already unlocked when it is won.
void winGrand(Studio& game) {
    game.wait(9);
    game.tap("topBar/button");
    game.wait(0.7);
    game.snap("unlocked");
    game.force("grand");
    game.spin();
    game.waitFor("collect_grand", 120);
    game.wait(2.2);
    game.snap("page");
    game.tap("btn_collect");
    game.wait(0.7);
}

// `counter` is the node that opens the tip, and the one thing that differs between machines:
// "camels/clickArea" on one, "boxBar/clickArea" on another.
void playSuperFreeSpins(Studio& game, const char* counter) {
    game.tap(counter);
    game.wait(0.5);
    game.snap("tip");
    game.force("super_game");
    game.spin();
    game.waitFor("btn_zuo");
    game.wait(2);
    // The board is forced before the choice is tapped, because that tap sets the free spins going
    // and no further spin call follows.
    game.force(json(R"({"board": ["1 2 v 5 6", "7 3 4 5 6", "1 v 4 8 6", "7 v 3 8 2"]})"));
    game.tap("btn_zuo");
    game.waitFor("pushedWild");
    // Just long enough after the wild appears to catch it on its way; the later wait lets the push
    // finish.
    game.wait(0.2);
    game.snap("pushing");
    game.wait(2.8);
}

// `board` is JSON text, one string for each row, and it has to match the machine: 40033 gets three
// rows of five, the others four.
void winWithWilds(Studio& game, const char* board) {
    game.force(json(board));
    // Switches the celebrations off in the reply, so that no banner covers the winning lines
    // however much the board pays.
    game.patch("batch_spin", json(R"({"big_win": false, "mega_win": false, "5ofakind": false})"));
    game.spin();
    // Gives the spin time to get going; a machine that has not started yet could still count as
    // idle and end the wait below at once.
    game.wait(1);
    game.waitUntil(client::isMachineIdle);
}

// Shared by the tablet and amazon entries, which differ only in machine, edition and screen. The
// long wait takes the round from the spin into the respins.
void startRespin(Studio& game) {
    game.force("jackpots");
    game.spin();
    game.wait(12);
}

const GalleryEntry snowGrand{"cash-respin/40033-grand", {.machine = kZidazedov2, .wait = 0}, winGrand};
const GalleryEntry camelGrand{"cash-respin/40053-grand", {.machine = kCamel, .wait = 0}, winGrand};
// winGrand can be passed as it is, but this script needs its counter node as well, hence the
// lambda around it.
const GalleryEntry camelFreeSpins{"cash-respin/40053-free", {.machine = kCamel, .wait = 0}, [](Studio& game) {
                                      playSuperFreeSpins(game, "camels/clickArea");
                                  }};
const GalleryEntry pearlGrand{"cash-respin/40043-grand", {.machine = kPearlPower, .wait = 0}, winGrand};
const GalleryEntry pearlFreeSpins{"cash-respin/40043-free", {.machine = kPearlPower, .wait = 0}, [](Studio& game) {
                                      playSuperFreeSpins(game, "boxBar/clickArea");
                                  }};
const GalleryEntry pearlWilds{"cash-respin/40043-wilds", {.machine = kPearlPower}, [](Studio& game) {
                                  winWithWilds(game,
                                               R"({"board": [". w . . w", "3 w w . 3", ". w w w .", ". w w w ."]})");
                              }};
const GalleryEntry davodGrand{"cash-respin/40062-grand", {.machine = kDavodOvovora2, .wait = 0}, winGrand};
const GalleryEntry davodFreeSpins{"cash-respin/40062-free", {.machine = kDavodOvovora2, .wait = 0}, [](Studio& game) {
                                      playSuperFreeSpins(game, "ProjectNode_1/clickArea");
                                  }};
const GalleryEntry davodWilds{"cash-respin/40062-wilds", {.machine = kDavodOvovora2}, [](Studio& game) {
                                  winWithWilds(game,
                                               R"({"board": [". w . . w", "3 w w . 3", ". w w w .", ". w w w ."]})");
                              }};
// Stops ten seconds after the spin instead of playing the round out, so the picture falls within
// the run.
const GalleryEntry davodRun{"cash-respin/40062-run", {.machine = kDavodOvovora2}, [](Studio& game) {
                                game.force("free_spins");
                                game.spin();
                                game.wait(10);
                            }};
// Leaves a respin round unfinished and comes back to it. The machine is opened by hand after the
// restart, and "saved/play" is the sign that the saved round is being offered.
const GalleryEntry davodResume{"cash-respin/40062-resume", {.machine = kDavodOvovora2}, [](Studio& game) {
                                   game.force("respin");
                                   game.spin();
                                   // Long enough to be inside the respins, yet short of their end;
                                   // a finished round would leave nothing to resume.
                                   game.wait(9);
                                   game.restart();
                                   game.open(kDavodOvovora2);
                                   game.waitFor("saved/play", 60);
                                   game.wait(1);
                               }};
const GalleryEntry davodTablet{
    "cash-respin/40062-tablet", {.machine = kDavodOvovora2, .edition = "orvane-ios", .tablet = true}, startRespin};
const GalleryEntry pearlTablet{
    "cash-respin/40043-tablet", {.machine = kPearlPower, .edition = "orvane-ios", .tablet = true}, startRespin};
// Three rows here, against four on the other machines.
const GalleryEntry snowWilds{"cash-respin/40033-wilds", {.machine = kZidazedov2}, [](Studio& game) {
                                 winWithWilds(game, R"({"board": [". w . w .", "3 w w 3 .", ". w w w ."]})");
                             }};
const GalleryEntry camelWilds{"cash-respin/40053-wilds", {.machine = kCamel}, [](Studio& game) {
                                  winWithWilds(game,
                                               R"({"board": [". w . . w", "3 w w . 3", ". w w w .", ". w w w ."]})");
                              }};
// The same respin script under another edition, without the tablet screen.
const GalleryEntry amazon{"cash-respin/40033-amazon", {.machine = kZidazedov2, .edition = "amazon"}, startRespin};
const GalleryEntry snowTablet{
    "cash-respin/40033-tablet", {.machine = kZidazedov2, .edition = "orvane-ios", .tablet = true}, startRespin};
const GalleryEntry camelTablet{
    "cash-respin/40053-tablet", {.machine = kCamel, .edition = "orvane-ios", .tablet = true}, startRespin};

}
}
