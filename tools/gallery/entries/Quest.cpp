/*
 * Pictures the quest's map, rooms, task pads, rank list and chapters. Two states have to agree
 * before a screen is right: the server account's quest record and the client's copy of it. The
 * helpers therefore write the account, have the client request the record and pause for the
 * answer. Room entries then enter the theme of a step and wait for the play scene, while map and
 * panel entries call the quest's UI directly. The chapter entries switch both sides to the big
 * quest first. Taps on the task pad come after the room has settled.
 */
#include "Controllers/Quests/EventControl27.h"
#include "UI/Quests/QuestScreens.h"
#include "UI/common/LayoutNode.h"
#include "Utils/Socket.h"
#include "Utils/Stage.h"
#include "gallery/Gallery.h"
#include "harness/Tapper.h"
#include "server/Account.h"
#include "server/StoreEvents.h"

namespace tools {
namespace {

using namespace casino;

// Read by the entries below while they are initialised, so it has to come before them in this
// file.
const Setting kQuestLobby{
    .stage = Stage::Lobby, .packs = {"res/act_wr", "res/act_wr_lobby"}, .events = {standin::kQuestEvent}};

EventControl27& quest() {
    return EventControl27::getInstance();
}

/// The server's quest as after so many finished steps, and the client's record of it.
void setQuest(Studio& game, int difficulty, int step) {
    // The order matters. The difficulty is sent and given time to be answered, and then the map is
    // closed so that it does not cover what the caller shows next. Only after that is the step
    // written, ahead of requestInfo, so that the record the client fetches already holds it. A
    // caller can use the new step once the second pause is over.
    quor::potp().send("quest_info", Value::map({{"user_quest_diffculty", difficulty}}));
    game.wait(0.3);
    quest().ui->closeMap(true);
    game.account().state("quest").set("step", step);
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
                              // No difficulty is set first, unlike in the map entries, so the
                              // click leads to the choice of quest.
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
                            // Has to be set before showMap, so that the map opens with the walk to
                            // the next node. The dots are caught after 5 seconds and the walk's
                            // end 3 seconds later.
                            quest().ui->toNextAct = true;
                            quest().ui->showMap();
                            game.wait(5);
                            game.snap("dots");
                            game.wait(3);
                        }};

const GalleryEntry collect{"quest/collect", kQuestLobby, [](Studio& game) {
                               setQuest(game, 2, 2);
                               // The panel is opened directly, without playing the step's goals to
                               // their end.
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

/// Into the room of a step of the chosen quest, as its node's button would.
void enterRoom(Studio& game, int step = 1) {
    // Uses difficulty 2 for each caller; the step alone varies and is 1 when left out. The theme
    // is looked up from the same step just set, so the room and the goals fit together. It waits
    // up to 60 for the scene, then 3 seconds more for the room to settle.
    setQuest(game, 2, step);
    quest().inTheme(quest().actThemeOf(step));
    game.waitUntil([&] { return game.scene() == "PlayScene"; }, 60);
    game.wait(3);
}

const GalleryEntry intro{"quest/intro", kQuestLobby, [](Studio& game) { enterRoom(game); }};

const GalleryEntry taskPad{"quest/task-pad", kQuestLobby, [](Studio& game) {
                               enterRoom(game);
                               game.tap("Button_1");
                               game.wait(1.5);
                               game.snap("empty");
                               // The spin is made with the pad left open, so the final state can
                               // be compared with the "empty" picture taken before it.
                               game.spin();
                               game.wait(6);
                           }};

// The open pad while the room's machine plays its pick board.
const GalleryEntry padOverPick{"quest/task-pad-pick", kQuestLobby, [](Studio& game) {
                                   enterRoom(game);
                                   game.tap("Button_1");
                                   game.wait(1.5);
                                   // Must come before the spin, which is what brings the bonus.
                                   game.force("bonus");
                                   game.spin();
                                   game.wait(12);
                                   game.snap("start");
                                   // The tapper is started with the studio's clock and asked with
                                   // the same clock below, so the two times can be compared.
                                   game.tapper().begin(game.elapsed());
                                   // Forty looks of half a second, so at least 20 seconds of play.
                                   // A look taps only if the tapper gives a point. Each fourth
                                   // look is snapped, at 3, 7, 11 and on to 39, which makes ten
                                   // pictures, x3 to x39.
                                   for (int look = 0; look < 40; ++look) {
                                       if (const auto point = game.tapper().next(game.elapsed())) game.tap(*point);
                                       game.wait(0.5);
                                       if (look % 4 == 3) game.snap(fmt::format("x{}", look));
                                   }
                               }};

/// The pad in the room of each step of the chain: one goal, then three with one of them met; on a tablet also folded.
GalleryEntry padInRoom(int step, int room) {
    // The room is used for the name alone; enterRoom finds the machine from the step. A wrong pair
    // in the table below would mislabel the picture.
    return {fmt::format("quest/task-pad-room-{}", room), kQuestLobby, [step](Studio& game) {
                enterRoom(game, step);
                game.tap("Button_1");
                game.wait(1.5);
                game.snap("one");
                // The pad already open is taken away first, or the one shown next would stand on
                // top of it.
                quest().ui->tab_nodes->removeFromParent();
                // Changes the client's copy only, under the current step, and leaves the account
                // as it was. The last two numbers of a goal are compared: 5,000,000 against
                // 5,000,000 is the goal that is met, while 3 against 1 and 3 against 0 are still
                // open. A new request for the record could replace these goals, so none is made
                // after this.
                quest().data["user_quest_goals"].set(step, json(R"([[13, 3, 1], [9, 5000000, 5000000], [2, 3, 0]])"));
                // A tablet is told by its having a vertical pad scale at all, whatever the value;
                // it has a pad call of its own.
                const bool tablet = quor::padScaleY().has_value();
                if (tablet)
                    quest().ui->showThemeTaskPad();
                else
                    quest().ui->showThemeTask();
                game.wait(1.5);
                // On a phone the steps end here with the three goals open. The "three" picture and
                // the folding belong to the tablet.
                if (!tablet) return;
                game.snap("three");
                game.tap("jiantou2");
                game.wait(1);
            }};
}

const GalleryEntry padRooms[] = {padInRoom(1, 40029), padInRoom(2, 40034), padInRoom(3, 40036), padInRoom(4, 40054),
                                 padInRoom(5, 40075)};

// The house prize, shown beside the reels at the entry, makes way for the goals.
const GalleryEntry padBesideThePrize{"quest/task-pad-house-prize",
                                     {.stage = Stage::Lobby,
                                      .packs = {"res/act_wr", "res/act_wr_lobby", "res/houseprize"},
                                      .events = {standin::kQuestEvent}},
                                     [](Studio& game) {
                                         enterRoom(game);
                                         // Closes the prize only where it is on the screen; a tap
                                         // on an absent button is avoided.
                                         if (game.sees("btn_close")) game.tap("btn_close");
                                         game.wait(0.5);
                                         game.snap("entry");
                                         game.tap("Button_1");
                                         game.wait(1.5);
                                     }};

const GalleryEntry tabletPad{"quest/task-pad-tablet",
                             {.stage = Stage::Lobby,
                              .packs = {"res/act_wr", "res/act_wr_lobby"},
                              .edition = "orvane-ios",
                              .events = {standin::kQuestEvent},
                              .tablet = true},
                             [](Studio& game) {
                                 // The pad is opened, pictured and then folded by its arrow, so
                                 // both forms are covered by one entry.
                                 enterRoom(game);
                                 game.tap("Button_1");
                                 game.wait(1.5);
                                 game.snap("open");
                                 game.tap("jiantou_Copy_Copy");
                                 game.wait(1);
                             }};

const GalleryEntry timeOver{"quest/time-over", kQuestLobby, [](Studio& game) {
                                enterRoom(game);
                                game.tap("Button_1");
                                // Zero time left is passed in directly, with the pad open, so the
                                // end of the quest comes at once.
                                quest().ui->freshTime(0);
                                game.wait(4);
                            }};

const GalleryEntry goldenCard{"quest/golden-card", kQuestLobby, [](Studio& game) {
                                  // Needs neither a difficulty nor a step, so it is called from
                                  // the lobby as it stands.
                                  quest().ui->showGoldenCard();
                                  game.wait(3);
                              }};

const Setting kBigQuestLobby{.stage = Stage::Lobby,
                             .packs = {"res/act_wr", "res/act_wr_lobby"},
                             .sets = {"big_quest"},
                             .events = {standin::kQuestEvent}};

/// The account plays the quest in chapters from its next record on.
void makeBig(Studio& game, const Value& chapters) {
    // Both sides are switched: the account, whose record will carry the chapters, and the client's
    // own flag. The flag is set before the request, so that it already stands when the answer
    // comes. The list has one number for each of the four chapters.
    game.account().state("quest").set("big", true).set("chapters", chapters);
    quest().big_quest = true;
    quest().requestInfo();
    game.wait(0.3);
}

const GalleryEntry bigMap{"quest/big-map", kBigQuestLobby, [](Studio& game) {
                              makeBig(game, json("[0, 0, 0, 0]"));
                              quest().ui->showBigMap();
                              game.wait(2);
                          }};

const GalleryEntry bigMapChosen{
    "quest/big-map-chapters", kBigQuestLobby, [](Studio& game) {
        makeBig(game, json("[3, 1, 0, 0]"));
        quor::potp().send("quest_info", Value::map({{"user_quest_diffculty", 2}, {"quest_chapter", 3}}));
        game.wait(0.5);
        // Closed and opened again, so that the big map is drawn anew after the choice of chapter 3
        // and not left as it was.
        quest().ui->closeMap(true);
        game.wait(0.2);
        quest().ui->showBigMap();
        game.wait(2);
        game.snap("open");
        // Snapped open before this tap, because the tap changes what the map shows.
        game.tap("02");
        game.wait(0.3);
    }};

// A chapter's folding goals on a tablet, open and then folded away.
const GalleryEntry chapterTabletPad{
    "quest/task-pad-tablet-chapter",
    {.stage = Stage::Lobby,
     .packs = {"res/act_wr", "res/act_wr_lobby"},
     .edition = "orvane-ios",
     .sets = {"big_quest"},
     .events = {standin::kQuestEvent},
     .tablet = true},
    [](Studio& game) {
        // The steps into the room are written out here because enterRoom goes through setQuest,
        // which sends a difficulty without a chapter and then writes a step.
        makeBig(game, json("[3, 1, 0, 0]"));
        quor::potp().send("quest_info", Value::map({{"user_quest_diffculty", 2}, {"quest_chapter", 2}}));
        game.wait(0.5);
        // The map is closed before the room is entered, as setQuest does on the other path.
        quest().ui->closeMap(true);
        quest().inTheme(quest().actThemeOf(1));
        game.waitUntil([&] { return game.scene() == "PlayScene"; }, 60);
        game.wait(3);
        game.tap("Button_1");
        game.wait(1.5);
        game.snap("open");
        game.tap("jiantou_Copy_Copy");
        game.wait(1);
    }};

const GalleryEntry chapterSelect{"quest/big-map-select", kBigQuestLobby, [](Studio& game) {
                                     makeBig(game, json("[0, 0, 0, 0]"));
                                     quest().ui->showBigMap();
                                     game.wait(2);
                                     // The same tap as in the chapters entry, but on a map whose
                                     // chapters all stand at 0, and with a longer pause for the
                                     // screen that follows.
                                     game.tap("02");
                                     game.wait(2.5);
                                 }};

const GalleryEntry rankList{"quest/rank-list", kQuestLobby, [](Studio& game) {
                                quest().ui->showRankList();
                                game.wait(2.5);
                                game.snap("top");
                                // The top of the list is pictured first, since the button moves
                                // the view away from it.
                                game.tap("Button_6_Copy");
                                game.wait(1);
                            }};

const GalleryEntry rankHelp{"quest/rank-help", kQuestLobby, [](Studio&) { quest().ui->showRankHelp(); }};

}
}
