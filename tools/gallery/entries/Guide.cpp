/*
 * Registers gallery entries that bring up steps of the guide. Entries for a single step go through
 * guideAfter, which marks the earlier steps as over on the shared GuideControl, and then send the
 * message, start the step or open the dialog that the picture needs. The starter tasks' entries
 * enter a machine as a new player instead and play until the bar is in the state wanted. Order
 * matters throughout: steps are marked over before the guide is told anything, and an outcome is
 * forced before the spin that uses it.
 */
#include "Controllers/Guide/GuideControl.h"
#include "Controllers/Progress/LevelUpControl.h"
#include "Controllers/Store/StoreControl.h"
#include "Model/User.h"
#include "gallery/Gallery.h"
#include "server/StoreEvents.h"

namespace tools {
namespace {

using namespace casino;

// StartGuide is marked over whatever the list holds, so an empty list means that nothing but the
// start is behind the player. The returned reference is the singleton itself, which lets a caller
// chain notify or guide onto the call.
GuideControl& guideAfter(std::initializer_list<GuideType> steps) {
    GuideControl& guide = GuideControl::getInstance();
    guide.overGuide(GuideType::StartGuide);
    for (const GuideType step : steps)
        guide.overGuide(step);
    return guide;
}

const GalleryEntry hourlyBonus{
    "guide/hourly-bonus", {.stage = Stage::Lobby}, [](Studio&) { guideAfter({}).notify(GuideMsg::CloseFbDialog); }};

// Three steps are over by the time EnterLobby is sent: StartGuide from guideAfter itself, then
// LobbyFooterBonus and Mission, in that order.
const GalleryEntry firstMachine{
    "guide/first-machine", {.stage = Stage::Lobby}, [](Studio&) {
        guideAfter({GuideType::LobbyFooterBonus, GuideType::Mission}).notify(GuideMsg::EnterLobby);
    }};

// Shared by both store entries, which differ in packs and economy. The daily bonus flag is set
// before the tap, so it is already in place when the store opens. The shade is tapped only after
// the picture is taken.
void visitStore(Studio& game) {
    guideAfter({});
    StoreControl::getInstance().hasDailyBonus = true;
    game.tap(game.sees("buyBtn") ? "buyBtn" : "Buy_Area"); // a running sale takes half of the button
    game.waitFor("guide_store");
    game.wait(0.5);
    game.snap("daily-bonus");
    game.tap("shade");
}

const GalleryEntry store{"guide/store", {.stage = Stage::Lobby}, visitStore};
const GalleryEntry secondStore{
    "guide/second-store", {.stage = Stage::Lobby, .packs = {"res/newstore"}, .economy = 1}, visitStore};

const GalleryEntry tasks{
    "guide/tasks", {.packs = {"res/newheader1026"}, .player = Player::New, .wait = 0.5}, [](Studio& game) {
        game.enter(10084);
        game.wait(1);
        game.snap("welcome");
        // The loss is forced anew for each spin, and playOut finishes one spin before the next is
        // forced. As spins starts at 1, the picture is taken once the fifth spin has played out.
        for (int spins : range(1, 7)) {
            game.force("lose");
            game.spin();
            game.playOut();
            if (spins == 5) game.snap("counting");
        }
        game.waitFor("text_finish");
    }};

// A new player's first machine: its pick board goes over the starter tasks' bar, as over the machine.
const GalleryEntry tasksBesidePick{
    "guide/tasks-pick", {.packs = {"res/newheader1026"}, .player = Player::New, .wait = 0.5}, [](Studio& game) {
        game.enter(10001);
        game.wait(1);
        // A whole result is forced here, not a named one: the spin itself wins 0, and its bonus
        // carries the items for the pick board.
        game.force(json(R"({"place": "3 b line", "win": 0, "bonus": {"count": 2,
            "items": ["3x", "2 picks", "8x", "end"], "left_items": ["4 of 1..9x", "all", "3 of 1..9x"]}})"));
        game.spin();
        game.waitFor("button");
        game.wait(2.6);
        game.snap("start");
        game.tap("button");
        game.wait(2);
    }};

// A celebration goes over the bar, as over the machine.
const GalleryEntry tasksUnderBigWin{
    "guide/tasks-big-win",
    {.packs = {"res/newheader1026", "res/commonEffect/win_1"}, .edition = "halden", .player = Player::New, .wait = 0.5},
    [](Studio& game) {
        game.enter(10084);
        game.wait(7);
        game.force("big_win");
        game.spin();
        game.wait(3);
    }};

const GalleryEntry levelUp{"guide/level-up", {.machine = 10084}, [](Studio& game) {
                               // The step shows over the first level-up dialog, which tells the guide when it is built.
                               guideAfter({});
                               // As the server sends a new player's second level: the hourly bonus's base rises with
                               // it.
                               const Value level = Value::map({{"level", 2},
                                                               {"level_up_bonus", 20000},
                                                               {"bet_per_line", 300},
                                                               {"special_base_bonus", 110'000},
                                                               {"special_base_before", 100'000}});
                               // The records go in as a list, here of one level, whose bonus base
                               // rises from 100,000 to 110,000.
                               LevelUpControl::getInstance().showLevelUp(Value::list({level}), {});
                               game.wait(2);
                           }};

// The step introduces the new player's quest, so it shows only where that quest runs.
const GalleryEntry quest{"guide/quest",
                         {.machine = 10084,
                          .packs = {"res/freshQuest_lobby"},
                          .events = {standin::kNewPlayerQuestEvent},
                          .wait = 7,
                          .account = standin::makeNewcomer},
                         [](Studio& game) {
                             // The step is started directly, not through a message, once
                             // StartGuide and NewUserTask are over.
                             guideAfter({GuideType::NewUserTask}).guide(GuideType::Quest, GuideOverType::Start);
                             game.wait(2);
                             game.snap("first-page");
                         }};

// No spin is made: the message that one has ended is sent by hand.
const GalleryEntry stamps{
    "guide/stamps", {.machine = 10084}, [](Studio&) { guideAfter({}).notify(GuideMsg::OverSpin); }};

}
}
