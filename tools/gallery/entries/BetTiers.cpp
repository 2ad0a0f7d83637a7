#include "gallery/Gallery.h"

#include <fmt/core.h>

namespace tools {
namespace {

struct TierMachine {
    int id;
    /// What opens the tier panel, and a tile of the jackpot board by number.
    const char* tierButton;
    const char* tile;
    /// What a jackpot award plays before its board takes taps.
    double boardAfter;
    const char* collect;
    /// The start page's button, for a board that has one.
    const char* start = nullptr;
};

// The panel as the tier bar opens it again, with the hand on its first box.
void showPanel(Studio& game, const TierMachine& machine) {
    // The panel of the entry fades out first.
    game.wait(3);
    game.tap(machine.tierButton);
    game.wait(4);
    game.snap("1-panel");
    game.wait(2.2);
    game.snap("2-next-box");
}

// Three picks, the board revealed, and the page that pays the won pool.
void playBoard(Studio& game, const TierMachine& machine) {
    game.force("jackpot");
    game.spin();
    if (machine.start) {
        game.waitFor(machine.start, 30);
        game.wait(3);
        game.snap("0-start");
        game.tap(machine.start);
    }
    game.waitFor(fmt::format(fmt::runtime(machine.tile), 1), 30);
    game.wait(machine.boardAfter);
    game.snap("1-board");
    // The picks end the board at the server's count, whichever tiles they are.
    for (int tile = 1; tile <= 15 && !game.sees(machine.collect); ++tile) {
        const std::string cover = fmt::format(fmt::runtime(machine.tile), tile);
        if (!game.sees(cover)) continue;
        game.tap(cover);
        game.wait(1.2);
        if (tile == 3) game.snap("2-picked");
    }
    game.waitFor(machine.collect, 30);
    game.wait(3.2);
    game.snap("3-collect");
    game.tap(machine.collect);
    game.playOut(60);
}

constexpr TierMachine kGoldenYear{30029, "tierBar/tierButton", "node_game/{}/close", 3, "node_collect/btn"};

constexpr TierMachine kDoduzUdOrova2{30033, "tierBar/tierButton", "node_game/Panel_6/n_{}/close", 3,
                                     "node_collect/btn_collect"};
constexpr TierMachine kZedarEdod{30039, "tf_txclamation",           "node_game/Panel_6/n_{}/close",
                                 1,     "node_collect/btn_collect", "node_start/btn_start"};

const GalleryEntry goldenPanel{
    "bet-tiers/golden-year-panel", {.machine = kGoldenYear.id}, [](Studio& game) { showPanel(game, kGoldenYear); }};
const GalleryEntry goldenBoard{
    "bet-tiers/golden-year-board", {.machine = kGoldenYear.id}, [](Studio& game) { playBoard(game, kGoldenYear); }};

const GalleryEntry queenPanel{
    "bet-tiers/doduz-panel", {.machine = kDoduzUdOrova2.id}, [](Studio& game) { showPanel(game, kDoduzUdOrova2); }};
const GalleryEntry queenBoard{
    "bet-tiers/doduz-board", {.machine = kDoduzUdOrova2.id}, [](Studio& game) { playBoard(game, kDoduzUdOrova2); }};
const GalleryEntry midasPanel{
    "bet-tiers/zedar-panel", {.machine = kZedarEdod.id}, [](Studio& game) { showPanel(game, kZedarEdod); }};
const GalleryEntry midasBoard{
    "bet-tiers/zedar-board", {.machine = kZedarEdod.id}, [](Studio& game) { playBoard(game, kZedarEdod); }};

}
}
