/*
 * Plays the box ladder event on its machine and shows its tile in the lobby. The machine entries
 * share one setting and one helper, which writes the event's progress into the account and then
 * makes a losing spin, so the starting progress decides whether the panel or the ladder game is
 * seen.
 */
#include "gallery/Gallery.h"
#include "server/Account.h"
#include "server/StoreEvents.h"

namespace tools {
namespace {

const Setting kLadderMachine{.machine = 40020, .packs = {"res/evt28"}, .events = {standin::kBoxLadderEvent}};

// Indexed by box number less one: box 3 is kColours[2], "huang", which is the name the ladder
// entry taps first.
constexpr const char* kColours[] = {"hong", "huang", "huang", "hong", "lan", "hu", "zi", "zi", "hu", "lan"};

/// The server's progress as so many spins would leave it, then one more spin.
void spinFrom(Studio& game, std::int64_t progress) {
    // Has to be stored before the spin, which starts from this value.
    game.account().state("box_ladder").set("progress", progress);
    game.force("lose");
    game.spin();
}

const GalleryEntry panel{"box-ladder/panel", kLadderMachine, [](Studio& game) {
                             game.snap("first");
                             spinFrom(game, 500'000);
                             game.wait(3.6);
                             game.snap("gift");
                             game.wait(6);
                         }};

const GalleryEntry ladder{"box-ladder/game", kLadderMachine, [](Studio& game) {
                              spinFrom(game, 950'000);
                              game.waitFor("egg_1", 40);
                              game.wait(1.5);
                              game.snap("ladder");
                              game.tap("egg_3/huang");
                              game.wait(1.6);
                              game.snap("picked");
                              // Climbs from box 4, kColours[3], to box 10, kColours[9], and stops
                              // early once the collect button shows. The check before the tap
                              // skips a box whose node is not there.
                              for (int box = 4; box <= 10 && !game.sees("collect_btn"); ++box) {
                                  if (game.sees(fmt::format("egg_{}/{}", box, kColours[box - 1])))
                                      game.tap(fmt::format("egg_{}/{}", box, kColours[box - 1]));
                                  game.wait(2.6);
                              }
                              game.waitFor("collect_btn", 10);
                              game.wait(2.5);
                          }};

}
}

namespace tools {
namespace {

// Its machines come first in the lobby, each tile with the ladder's box.
const GalleryEntry lobbyTile{"box-ladder/lobby-tile",
                             {.stage = Stage::Lobby, .packs = {"res/evt28"}, .events = {standin::kBoxLadderEvent}},
                             [](Studio& game) { game.wait(1); }};

}
}
