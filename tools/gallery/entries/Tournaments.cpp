/*
 * Stages the tournament screens: the list, its history and help pages, play on a machine, and the
 * notices at the end. Most entries begin with openLobby, and the two that need a running machine
 * go through playFirst, which builds on it. The late list, the history and the final result are
 * fed with made-up data, so they don't depend on how far a real tournament has come. Each entry
 * starts on the lobby stage.
 */
#include "Controllers/Lobby/LobbyThemeControl.h"
#include "Controllers/Progress/TournamentControl.h"
#include "Controllers/Progress/TournamentResults.h"
#include "UI/Progress/TourLobbyScene.h"
#include "UI/Screen.h"
#include "UI/Slot/PlayScene.h"
#include "gallery/Gallery.h"

namespace tools {
namespace {

using namespace casino;

// The row appears once the list has arrived, so callers may read lobbyData and tap rows after this
// returns. The extra second lets the page settle.
void openLobby(Studio& game) {
    TournamentControl::runLobbyScene();
    game.waitFor("row");
    game.wait(1);
}

// Enters the first listed tournament and returns its control. The theme id is read from the row
// before any tap, because the row is gone once the machine opens.
TournamentControl& playFirst(Studio& game) {
    openLobby(game);
    // A machine whose pack has not come yet starts its download at the first tap, and opens at the next.
    const int themeId = game.find("row").as<TourLobbyCellView>()->record()["theme_id"].asInt();
    if (!LobbyThemeControl::exitResource(themeId)) {
        game.tap("row");
        game.waitUntil([&] { return LobbyThemeControl::exitResource(themeId); });
        game.wait(1);
    }
    game.tap("row");
    // Looks up the current scene afresh at each call, since the tap replaces it. The cast gives
    // null until the machine's scene is up, and ctl is tested as well because the scene can exist
    // before its control.
    const auto scene = [] { return Scene::current().as<PlayScene>(); };
    game.waitUntil([&] { return scene() && scene()->ctl; });
    game.wait(4);
    // The cast to a reference throws std::bad_cast if the machine was opened with another kind of
    // control. The result refers to the scene's own control, so use it while that scene is up.
    return dynamic_cast<TournamentControl&>(*scene()->ctl);
}

const GalleryEntry lobby{"tournaments/lobby", {.stage = Stage::Lobby}, [](Studio& game) { openLobby(game); }};

/// The same list late in its tournaments, the bars from nearly full to nearly empty.
const GalleryEntry lateLobby{"tournaments/lobby-late", {.stage = Stage::Lobby}, [](Studio& game) {
                                 openLobby(game);
                                 const Ref<TourLobbyControl> control = Scene::current().as<TourLobbyScene>()->control();
                                 Value list = control->lobbyData["tournament_list"].clone();
                                 // Shares of the full time, dealt out by row and repeated from the
                                 // fifth: a tournament of 3600 gets 3240, 2160, 1080 or 180 left.
                                 const double shares[] = {0.9, 0.6, 0.3, 0.05};
                                 int row = 0;
                                 for (Value record : list)
                                     record.set("tournament_time_left",
                                                static_cast<std::int64_t>(record["tournament_time"].asDouble() *
                                                                          shares[row++ % std::size(shares)]));
                                 // Hands the changed list to the control as the lobby command, so
                                 // the rows are rebuilt by the same handler that takes the
                                 // command's data.
                                 control->oncmd("enter_tournament_lobby", Value::map({{"tournament_list", list}}));
                                 game.wait(0.5);
                             }};

/// A few past tournaments on the machines that the lobby lists.
Value pastTournaments() {
    // Needs the tournament lobby as the current scene, and at least one listed tournament, because
    // the list's size is the divisor below. List indices start at 1, hence the added one: with two
    // tournaments listed, the three records take entries 1, 2 and 1.
    const Value listed = Scene::current().as<TourLobbyScene>()->control()->lobbyData["tournament_list"];
    const struct {
        std::int64_t coins;
        int rank;
        const char* start;
    } past[] = {
        {512'500, 1, "2026-12-27 20:10:00"}, {61'500, 7, "2026-12-26 18:30:00"}, {0, 143, "2026-12-24 21:00:00"}};
    Value list = Value::list();
    int row = 0;
    for (const auto& [coins, rank, start] : past)
        list.push(Value::map({{"theme_id", listed[row++ % listed.size() + 1]["theme_id"]},
                              {"tournament_coins", coins},
                              {"tournament_rank", rank},
                              {"tournament_start_ts", start}}));
    return list;
}

const GalleryEntry history{
    "tournaments/history", {.stage = Stage::Lobby}, [](Studio& game) {
        openLobby(game);
        // The reply is set before the tap that opens the page, so it is ready when the history is
        // asked for.
        game.reply("tournament_history", Value::map({{"tournament_history_list", pastTournaments()}}));
        game.tap("history");
        game.wait(1);
    }};

const GalleryEntry help{"tournaments/help", {.stage = Stage::Lobby}, [](Studio& game) {
                            openLobby(game);
                            game.tap("help");
                        }};

const GalleryEntry howToPlay{"tournaments/help-how-to-play", {.stage = Stage::Lobby}, [](Studio& game) {
                                 openLobby(game);
                                 game.tap("help");
                                 const platform::Vec2 middle = game.centerOf("pages");
                                 // Drags the pages 120 to the left from their centre and lets go,
                                 // then gives the turn a second to finish.
                                 game.press(middle);
                                 game.move(middle - platform::Vec2{120, 0});
                                 game.release();
                                 game.wait(1);
                             }};

const GalleryEntry play{"tournaments/play", {.stage = Stage::Lobby}, [](Studio& game) {
                            playFirst(game);
                            game.tap("more");
                        }};

const GalleryEntry ended{"tournaments/end-notice", {.stage = Stage::Lobby}, [](Studio& game) {
                             TournamentControl& tournament = playFirst(game);
                             // Set before the call, so that the tournament ends with three free
                             // spins still left.
                             tournament.freespin = 3;
                             tournament.endTournament();
                         }};

const GalleryEntry result{
    "tournaments/result", {.stage = Stage::Lobby}, [](Studio&) {
        TournamentResults::getInstance().show(
            {.txt = "You have placed No. 3 in \nKing Gold Tournament. Your prize: ", .coins = 1'250'000});
    }};

}
}
