#include "Controllers/Quests/EventControl27.h"
#include "UI/Quests/QuestScreens.h"
#include "Utils/Socket.h"
#include "gallery/Gallery.h"
#include "server/Account.h"
#include "server/StoreEvents.h"

namespace tools {
namespace {

using namespace casino;

const Setting kQuestLobby{
    .stage = Stage::Lobby, .packs = {"res/act_wr", "res/act_wr_lobby"}, .events = {standin::kQuestEvent}};

EventControl27& quest() {
    return EventControl27::getInstance();
}

/// The server's quest as after so many finished steps, and the client's record of it.
void setQuest(Studio& game, int difficulty, int step) {
    quor::potp().send("quest_info", Value::map({{"user_quest_diffculty", difficulty}}));
    game.wait(0.3);
    quest().ui->closeMap(true);
    game.account().state("quest").set("step", step);
    quest().dropRecord();
    quest().requestInfo();
    game.wait(0.3);
}

// The lobby is built before the login's quest record comes, so the banner shows from the next visit.
const GalleryEntry banner{"quest/banner", kQuestLobby, [](Studio& game) {
                              game.enter(10084);
                              game.leave();
                              game.wait(1);
                          }};

const GalleryEntry select{"quest/select", kQuestLobby, [](Studio& game) {
                              quest().lobby_click();
                              game.wait(2.5);
                          }};

const GalleryEntry map{"quest/map", kQuestLobby, [](Studio& game) {
                           setQuest(game, 2, 3);
                           quest().ui->showMap();
                           game.wait(2.5);
                       }};

const GalleryEntry walk{"quest/map-walk", kQuestLobby, [](Studio& game) {
                            setQuest(game, 3, 3);
                            quest().ui->toNextAct = true;
                            quest().ui->showMap();
                            game.wait(5);
                            game.snap("dots");
                            game.wait(3);
                        }};

const GalleryEntry collect{"quest/collect", kQuestLobby, [](Studio& game) {
                               setQuest(game, 2, 2);
                               quest().ui->showCollect(1, {});
                               game.wait(6);
                           }};

const GalleryEntry bigBox{"quest/big-box", kQuestLobby, [](Studio& game) {
                              setQuest(game, 3, 6);
                              quest().ui->showBigBox();
                              game.wait(3.5);
                          }};

const GalleryEntry stepComplete{"quest/step-complete", kQuestLobby, [](Studio& game) {
                                    setQuest(game, 2, 2);
                                    quest().ui->showThemeComplete();
                                    game.wait(5);
                                }};

}
}
