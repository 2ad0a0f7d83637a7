/*
 * Walks through the new player's quest: its lobby banner, the map, the rooms with their intro and
 * task pad, and the closing panels. Most entries start from one lobby setting with a newcomer's
 * account and are wrapped so that they do nothing where the edition has the quest closed. Entries
 * that need a later step first write it into the account and have the client ask for it, and only
 * then open the map. The room entries go on through the map's button and wait for the play scene.
 * Some panels are opened directly on the quest's UI, without playing the goals that lead to them.
 */
#include "Controllers/Quests/EventControl29.h"
#include "Edition.h"
#include "UI/Promotion/LobbyPromotionDialog.h"
#include "UI/Quests/Event29UI.h"
#include "Utils/Socket.h"
#include "gallery/Gallery.h"
#include "server/Account.h"
#include "server/StoreEvents.h"

namespace tools {
namespace {

using namespace casino;

// The account is given as a function, not as a finished account. The setting must stand above the
// entries, which read it while they are initialised.
const Setting kQuestLobby{.stage = Stage::Lobby,
                          .packs = {"res/freshQuest_lobby", "res/freshQuest"},
                          .events = {standin::kNewPlayerQuestEvent},
                          .account = standin::makeNewcomer};

/// The quest belongs to the second family's editions; a tablet wears the first's, where it is closed and the lobby
/// alone is pictured.
std::function<void(Studio&)> whereItRuns(std::function<void(Studio&)> show) {
    // The edition is asked when the entry runs, not when the table of entries is built, so the
    // wrapper can be used during initialisation. The function is moved into the closure, which
    // then owns it.
    return [show = std::move(show)](Studio& game) {
        if (!edition().EVENT29_CLOSED) show(game);
    };
}

EventControl29& quest() {
    return EventControl29::getInstance();
}

/// The server's quest at this step, as the client then hears it.
void atStep(Studio& game, int step) {
    // The account comes first: the message after it makes the client hear the quest's record,
    // which must hold the new step by then. The pause leaves time for the answer, so callers can
    // open the map straight away.
    game.account().state("new_player_quest").set("step", step);
    quor::potp().send("new_user_quest", Value::map());
    game.wait(0.5);
}

// Sets no step, so it relies on the account standing at the first one, as the newcomer of the
// setting does; the button tapped is the one under node 1.
void enterFirstRoom(Studio& game) {
    quest().lobby_click();
    game.waitFor("1/Button_1", 10);
    game.wait(2);
    game.tap("1/Button_1");
    // The scene's name changes before the task pad's button has to be there, so the two are waited
    // for one after the other. Callers can then tap the pad.
    game.waitUntil([&] { return game.scene() == "PlayScene"; }, 20);
    game.waitFor("wr_blackboard1/Button_1", 20);
}

// The lobby is built before the quest's record comes, so the banner shows from the next visit.
const GalleryEntry banner{"new-player-quest/lobby", kQuestLobby, whereItRuns([](Studio& game) {
                              game.enter(10084);
                              game.leave();
                              game.wait(1);
                          })};

const GalleryEntry map{"new-player-quest/map", kQuestLobby, whereItRuns([](Studio& game) {
                           // The step is set before the map is opened, so that the map is drawn
                           // from the new record.
                           atStep(game, 3);
                           quest().lobby_click();
                           game.waitFor("ScrollView_2", 10);
                           game.wait(3);
                       })};

// A tap on a bag still ahead shows what it holds.
const GalleryEntry bag{"new-player-quest/map-bag", kQuestLobby, whereItRuns([](Studio& game) {
                           atStep(game, 1);
                           quest().lobby_click();
                           game.waitFor("lu1/4_c", 10);
                           game.wait(3);
                           game.tap("lu1/4_c");
                           game.wait(0.5);
                       })};

const GalleryEntry walk{"new-player-quest/map-walk", kQuestLobby, whereItRuns([](Studio& game) {
                            atStep(game, 2);
                            // Set ahead of lobby_click, so that the flag is in place when the map
                            // opens and the walk to the next node is played.
                            quest().ui->toNextAct = true;
                            quest().lobby_click();
                            game.waitFor("lu1/4_c", 10);
                            game.wait(5.5);
                            game.snap("walk");
                            game.tap("lu1/4_c");
                            // The reward's panel is awaited by name, since it comes some time
                            // after the tap on the bag.
                            game.waitFor("Panel_1/coins", 10);
                            game.wait(6);
                        })};

const GalleryEntry finalBox{"new-player-quest/final-box", kQuestLobby, whereItRuns([](Studio& game) {
                                atStep(game, 6);
                                // The box is opened directly on the UI; step 6 is set first so
                                // that the record fits it.
                                quest().ui->showBigBox();
                                game.wait(3.5);
                            })};

const GalleryEntry intro{"new-player-quest/intro", kQuestLobby, whereItRuns([](Studio& game) {
                             enterFirstRoom(game);
                             game.wait(1.5);
                         })};

const GalleryEntry pad{"new-player-quest/task-pad", kQuestLobby, whereItRuns([](Studio& game) {
                           enterFirstRoom(game);
                           game.wait(1);
                           game.tap("wr_blackboard1/Button_1");
                           game.wait(1.5);
                           // The outcome is forced before the spin that is to use it. The pad
                           // stays open meanwhile, so the picture has it beside a finished spin.
                           game.force("lose");
                           game.spin();
                           game.wait(5);
                       })};

// The house prize, shown beside the reels at the entry, makes way for the goals.
const GalleryEntry padBesideThePrize{"new-player-quest/task-pad-house-prize",
                                     {.stage = Stage::Lobby,
                                      .packs = {"res/freshQuest_lobby", "res/freshQuest", "res/houseprize"},
                                      .events = {standin::kNewPlayerQuestEvent},
                                      .account = standin::makeNewcomer},
                                     whereItRuns([](Studio& game) {
                                         enterFirstRoom(game);
                                         // Tapped only if it is on the screen, so the entry also
                                         // runs where the prize has not opened.
                                         if (game.sees("houseprize/btn_close")) game.tap("houseprize/btn_close");
                                         game.wait(1);
                                         game.tap("wr_blackboard1/Button_1");
                                         game.wait(1.5);
                                     })};

/// From the map into the room of a later step, up to its intro panel.
void enterRoomAt(Studio& game, int step) {
    // The step serves twice: as the account's state and as the name of the map's node. Step 2, for
    // example, waits for and taps "2/Button_1". If the two differed, the tap would aim at a node
    // other than the current one.
    atStep(game, step);
    const std::string play = fmt::format("{}/Button_1", step);
    quest().lobby_click();
    game.waitFor(play, 10);
    game.wait(2);
    game.tap(play);
    game.waitUntil([&] { return game.scene() == "PlayScene"; }, 20);
    game.waitFor("wr_blackboard1/Button_1", 20);
}

/// The intro panel of a step with that many goals.
GalleryEntry introWith(int goals, int step) {
    // The number of goals goes into the entry's name alone; it is the step that decides what is
    // shown. A caller has to pair them rightly, as introWith(3, 6) does for "intro-3-goals" at
    // step 6. The step is captured by value because the entry runs long after this function has
    // returned.
    return {fmt::format("new-player-quest/intro-{}-goals", goals), kQuestLobby, whereItRuns([step](Studio& game) {
                enterRoomAt(game, step);
                game.wait(1.5);
            })};
}

const GalleryEntry intros[] = {introWith(2, 2), introWith(3, 6)};

/// The pad in the rooms of the later steps, which play other machines.
GalleryEntry padInRoom(int step, int room) {
    // The room, too, is used for the name only. Which machine opens follows from the step, so a
    // changed pair here renames the picture without moving it to another room.
    return {fmt::format("new-player-quest/task-pad-room-{}", room), kQuestLobby, whereItRuns([step](Studio& game) {
                enterRoomAt(game, step);
                game.wait(1);
                game.tap("wr_blackboard1/Button_1");
                game.wait(1.5);
            })};
}

const GalleryEntry padRooms[] = {padInRoom(2, 40029), padInRoom(3, 40036)};

const GalleryEntry complete{"new-player-quest/step-complete", kQuestLobby, whereItRuns([](Studio& game) {
                                enterFirstRoom(game);
                                // The panel is called up directly once the room stands, with no
                                // goal played to its end.
                                quest().ui->showThemeComplete();
                                game.wait(5);
                            })};

const GalleryEntry popUp{"new-player-quest/login-pop-up", kQuestLobby, whereItRuns([](Studio& game) {
                             // The layout comes from the quest's own check, so the pop-up wears
                             // what the quest would choose at this moment, not a name fixed here.
                             const EventControl29::PopUpArt art = quest().checkCanShow();
                             create<LobbyPromotionDialog>(art.layout, LobbyPromotionDialog::Kind::freshQuest)->show();
                             game.wait(1);
                         })};

const GalleryEntry timeOver{"new-player-quest/time-over", kQuestLobby, whereItRuns([](Studio& game) {
                                enterFirstRoom(game);
                                // Shown by a direct call, so the entry need not wait for the
                                // quest's time to run out.
                                quest().ui->showTimeOver();
                                game.wait(3);
                            })};

}
}
