#include "Controllers/Progress/TournamentControl.h"
#include "Controllers/Progress/TournamentResults.h"
#include "UI/Screen.h"
#include "UI/Slot/PlayScene.h"
#include "gallery/Gallery.h"

namespace tools {
namespace {

using namespace casino;

void openLobby(Studio& game) {
    TournamentControl::runLobbyScene();
    game.waitFor("row");
    game.wait(1);
}

TournamentControl& playFirst(Studio& game) {
    openLobby(game);
    game.tap("row");
    const auto scene = [] { return Scene::current().as<PlayScene>(); };
    game.waitUntil([&] { return scene() && scene()->ctl; });
    game.wait(4);
    return dynamic_cast<TournamentControl&>(*scene()->ctl);
}

const GalleryEntry lobby{"tournaments/lobby", {.stage = Stage::Lobby}, [](Studio& game) { openLobby(game); }};

const GalleryEntry history{"tournaments/history", {.stage = Stage::Lobby}, [](Studio& game) {
                               openLobby(game);
                               game.tap("history");
                           }};

const GalleryEntry help{"tournaments/help", {.stage = Stage::Lobby}, [](Studio& game) {
                            openLobby(game);
                            game.tap("help");
                        }};

const GalleryEntry play{"tournaments/play", {.stage = Stage::Lobby}, [](Studio& game) {
                            playFirst(game);
                            game.tap("more");
                        }};

const GalleryEntry ended{"tournaments/end-notice", {.stage = Stage::Lobby}, [](Studio& game) {
                             TournamentControl& tournament = playFirst(game);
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
