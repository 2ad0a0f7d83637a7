/*
 * Shows the shared pool event at its start, at its collect, on leaving the lobby and inside a
 * machine. Where the setting lists event 0, the action uses the event already running; the two
 * entries without it bring their own record, one through EventControl and one straight to the
 * dialog.
 */
#include "Controllers/Events/EventControl.h"
#include "Controllers/Events/EventControl0.h"
#include "UI/EventUI/EventUI0.h"
#include "gallery/Gallery.h"

namespace tools {
namespace {

using namespace casino;

// Shared by the start and exit entries, which both need the lobby with event 0 running.
const Setting kPoolRuns{.stage = Stage::Lobby, .packs = {"res/event/event0"}, .events = {0}};

const GalleryEntry poolStart{"events/pool-start", kPoolRuns, [](Studio& game) {
                                 game.wait(2);
                                 game.snap("icon");
                                 EventControl0& pool = EventControl0::getInstance();
                                 pool.showEventStart(pool.getEvent(), {}, true);
                             }};

// The record goes through the dispatcher, which stamps its start, as a login or a start push would.
const GalleryEntry poolStartOldArt{
    "events/pool-start-plain", {.packs = {"res/event/event0"}}, [](Studio&) {
        EventControl& events = EventControl::getInstance();
        // The record's event number, 0, is the key getEvent(0) looks it up by, so setEvent must
        // come first.
        events.setEvent(json(R"({"event": 0, "type": 1, "pool": 1250000, "left_time": 3000})"));
        create<EventDialog0>(EventControl0::getInstance(), events.getEvent(0), EventDialog0::kStartExp)->show();
    }};

// The record is handed to the dialog directly, without EventControl, so this entry needs no
// running event. The dialog's kind is named by kCollectCoins, apart from the record.
const GalleryEntry poolCollect{"events/pool-collect", {.packs = {"res/event/event0"}}, [](Studio& game) {
                                   create<EventDialog0>(
                                       EventControl0::getInstance(),
                                       json(R"({"event": 0, "type": 0, "pool": 2500000, "event_status": 2})"),
                                       EventDialog0::kCollectCoins)
                                       ->show();
                               }};

const GalleryEntry poolExit{"events/pool-exit", kPoolRuns, [](Studio& game) {
                                game.wait(1);
                                Value record = EventControl0::getInstance().getEvent();
                                record.set("pool", 2500000);
                                game.back();
                            }};

const GalleryEntry poolInMachine{
    "events/pool-in-machine", {.machine = 10084, .packs = {"res/event/event0"}, .events = {0}}, [](Studio& game) {
        game.spin();
        // Gives the spin time to move the side bar before the check for btn_show; an earlier check
        // could find no button and leave the bar away.
        game.wait(4);
        // On a tablet the side bar that holds the box slides away at the first spin: the player brings it back.
        if (game.sees("btn_show")) {
            game.tap("btn_show");
            game.wait(1);
        }
    }};

}
}
