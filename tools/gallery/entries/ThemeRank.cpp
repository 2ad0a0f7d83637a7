#include "Controllers/Lobby/LobbyThemeControl.h"
#include "Controllers/Slot/ThemeRankControl.h"
#include "Model/User.h"
#include "gallery/Gallery.h"
#include "server/Account.h"
#include "server/GameServer.h"

namespace tools {
namespace {

using namespace casino;

constexpr int kMachine = 10084;
const Setting kLobby{.stage = Stage::Lobby, .packs = {"res/themeRank2"}};
const Setting kMachineWithRanking{.machine = kMachine, .packs = {"res/themeRank2"}};

void openPreview(Studio& game) {
    constexpr const char* kTile = "LobbyMain/pages/theme10001";
    LobbyThemeControl& catalogue = LobbyThemeControl::getInstance();
    game.tap(kTile);
    // Where the machine's pack is not at hand yet, the first tap fetches it and the second one opens it.
    game.waitUntil([&] { return game.sees("btn_spin") || catalogue.downloadPercent(10001); }, 60);
    if (!game.sees("btn_spin")) {
        game.waitUntil([&] { return !catalogue.downloadPercent(10001); }, 60);
        game.tap(kTile);
    }
    game.waitFor("btn_spin", 60);
    game.wait(0.6);
    game.tap({400, 440});
}

void showPreview(Studio& game) {
    openPreview(game);
    game.wait(1.5);
    game.snap("week");
    game.tap("btn_rule");
    game.wait(1.2);
    game.snap("rules");
    game.tap("btn_top");
    game.wait(1.5);
}

/// Below the level that opens the cup, the standings show under its lock.
void showLockedPreview(Studio& game) {
    User::getInstance().level = ThemeRankControl::getInstance().getOpenLevel() - 1;
    openPreview(game);
    game.wait(1.5);
}

void showGoal(Studio& game) {
    game.snap("icon");
    game.force("mega_win");
    game.spin();
    game.playOut();
    game.spin();
    game.wait(0.9);
    game.snap("cups-flying");
    game.wait(4);
}

/// Gives the player cups at a machine: this week's, and those of every week.
void setCups(Studio& game, int machine, int cups, int total) {
    constexpr std::int64_t kWeekStart = 1539000000, kWeek = 604800;
    game.account()
        .state("ranking")
        .table(std::to_string(machine))
        .merge(Value::map(
            {{"week", (game.server().now() - kWeekStart) / kWeek}, {"cups", cups}, {"total", total}, {"progress", 0}}));
}

/// The all-time list with the player's own cups of every week among it.
void showTopWithCups(Studio& game) {
    setCups(game, 10001, 42, 300);
    openPreview(game);
    game.wait(1.5);
    game.tap("btn_top");
    game.wait(1.5);
}

/// Starts the week eighth of the machine's players, so that the next goal climbs.
void showClimb(Studio& game) {
    setCups(game, kMachine, 42, 42);
    game.leave();
    game.enter(kMachine);
    game.force("mega_win");
    game.spin();
    game.playOut();
    game.spin();
    game.wait(3);
    game.snap("rising");
    game.wait(2.7);
}

/// The standings once the climb has ended.
void showClimbed(Studio& game) {
    showClimb(game);
    game.wait(6);
}

const GalleryEntry entries[] = {
    {"ranking/preview", kLobby, showPreview},
    {"ranking/locked", kLobby, showLockedPreview},
    {"ranking/standings", kMachineWithRanking,
     [](Studio&) { ThemeRankControl::getInstance().showMissionRankOnTouch(); }},
    {"ranking/goal", kMachineWithRanking, showGoal},
    {"ranking/climb", kMachineWithRanking, showClimb},
    {"ranking/climbed", kMachineWithRanking, showClimbed},
    {"ranking/top-cups", kLobby, showTopWithCups},
};

}
}
