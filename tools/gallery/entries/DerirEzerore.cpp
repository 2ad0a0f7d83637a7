#include "gallery/Gallery.h"

#include "Utils/Stage.h"
#include "engine/Node.h"

namespace tools {
namespace {

constexpr int kMachine = 40013;
/// While it runs, the jackpot symbols are eggs.
constexpr int kEggEvent = 25;

// Another player's jackpot sliding through the tip panel.
const GalleryEntry news{"derir/news", {.machine = kMachine, .wait = 1.2}, [](Studio& game) {
                            game.push("theme_jp_cmd", json(R"({"theme_id": 40013, "coins": 1234567800, "cnt": 7,
                                                               "player_data": [7002, 0, "Rosalind of the Long Woods", ""]})"));
                        }};

// The eggs breaking open on a jackpot of seven, then the dialog's count over its coins.
const GalleryEntry eggs{"derir/eggs", {.machine = kMachine, .events = {kEggEvent}, .wait = 0}, [](Studio& game) {
                            game.force("grand_jackpot");
                            game.spin();
                            // The dialog waits hidden from the moment the eggs start.
                            game.tryUntil(
                                [] { return static_cast<bool>(casino::quor::scene()->findDescendant("coins_bg")); });
                            game.wait(0.3);
                            game.snap("1-eggs");
                            game.wait(1.4);
                            game.snap("2-opened");
                            game.wait(5);
                            game.snap("3-counting");
                        }};

// The board part way: two marks on one prize and one on another.
const GalleryEntry board{"derir/board", {.machine = kMachine, .wait = 0}, [](Studio& game) {
                             game.force("free_spins");
                             game.spin();
                             game.waitFor("item_1/zuanshi-2x", 40);
                             game.wait(0.8);
                             game.snap("1-open");
                             for (int tile : {3, 8, 14}) {
                                 game.tap(fmt::format("item_{}/zuanshi-2x", tile));
                                 game.wait(0.7);
                             }
                             game.wait(1.5);
                             game.snap("2-marks");
                         }};

// Free spins won again in free spins: the panel plays the added count, then the bar takes the new count.
const GalleryEntry more{"derir/more", {.machine = kMachine, .wait = 0}, [](Studio& game) {
                            game.force("free_spins");
                            game.spin();
                            game.waitFor("item_1/zuanshi-2x", 40);
                            game.wait(0.8);
                            for (int tile = 1; tile <= 20; ++tile) {
                                if (!casino::quor::scene()->findDescendant("background-2x")) break;
                                game.tap(fmt::format("item_{}/zuanshi-2x", tile));
                                game.wait(0.7);
                            }
                            game.tryUntil([] { return !casino::quor::scene()->findDescendant("background-2x"); });
                            game.wait(5);
                            game.force("free_spins_again");
                            game.spin();
                            for (int shot = 1; shot <= 12; ++shot) {
                                game.wait(1.5);
                                game.snap(fmt::format("{}", shot));
                            }
                        }};

}
}
