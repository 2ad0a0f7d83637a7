/*
 * Shows the store's sale events: their opening dialogs, the way from there into the store, and the
 * dialogs that pay out. Opening dialogs take their event from the event's control, so those
 * entries either list the event in their setting or hand it to EventControl first. Collect and
 * claim dialogs are instead created directly from a small piece of data written in the entry, with
 * no running event needed. Later waits and taps move from the dialog to the state the entry ends
 * on.
 */
#include "Controllers/Events/EventControl.h"
#include "Controllers/Events/EventControl2.h"
#include "Controllers/Events/EventControl5.h"
#include "Controllers/Events/EventControl7.h"
#include "Controllers/Events/EventControl9.h"
#include "Controllers/Store/StoreControl.h"
#include "UI/Events/EventClaim8.h"
#include "UI/Events/EventScreens7.h"
#include "UI/Events/StoreSaleScreens.h"
#include "UI/Store/StoreScreen.h"
#include "gallery/Gallery.h"

namespace tools {
namespace {

using namespace casino;

/// The first store, in the lobby, while the server runs one sale.
Setting firstStoreWith(int eventId) {
    // The pack and the running event come from the same id, so they cannot drift apart: 5 gives
    // the pack res/event/event5 and the event list {5}.
    return {
        .stage = Stage::Lobby, .packs = {fmt::format("res/event/event{}", eventId)}, .economy = 1, .events = {eventId}};
}

// Needed only where the dialog's own button is not used to reach the store.
void openStore(Studio& game) {
    StoreControl::getInstance().getStoreDialog()->show();
    game.wait(1.5);
}

const GalleryEntry buyOneGetOne{"events/buy-one-get-one", firstStoreWith(EventControl2::kId), [](Studio& game) {
                                    EventControl2& sale = EventControl2::getInstance();
                                    // Passes the control its own current event, which is there
                                    // because the setting lists this sale's id. The dialog is
                                    // asked for directly, so the entry does not depend on the
                                    // lobby bringing it up.
                                    sale.showEventStart(sale.getEvent(), {});
                                    game.wait(1.5);
                                    game.snap("dialog");
                                    // This button leads on to the store, so the script only waits
                                    // and does not call openStore.
                                    game.tap("gobuy");
                                    game.wait(1.5);
                                }};

// The setting names the pack but no event, since the dialog gets its pool of 8,000,000 from the
// text given here.
const GalleryEntry buyOneGetOneCollect{"events/buy-one-get-one-collect", {.packs = {"res/event/event2"}}, [](Studio&) {
                                           create<EventCollect2>(json(R"({"event": 2, "pool": 8000000})"))->show();
                                       }};

const GalleryEntry summerSale{"events/summer-sale", firstStoreWith(EventControl5::kId), [](Studio& game) {
                                  EventControl5& sale = EventControl5::getInstance();
                                  sale.showEventStart(sale.getEvent(), {});
                                  game.wait(1.5);
                                  game.snap("dialog");
                                  // Leaves the dialog first; the store is then opened by a call of
                                  // its own after a second, unlike in the buy-one-get-one entry.
                                  game.tap("Button_4");
                                  game.wait(1);
                                  openStore(game);
                              }};

const GalleryEntry summerSaleCollect{
    "events/summer-sale-collect", {.packs = {"res/event/event5"}}, [](Studio&) {
        // The event number in the data matches the class and the pack, as in the other collect
        // entry; a copy for another sale has to change all three.
        create<EventCollect5>(json(R"({"event": 5, "type": 1, "pool": 1500000})"))->show();
    }};

const GalleryEntry monthCardClaim{
    "events/month-card-claim", {.packs = {"res/event/event8"}, .wait = 0.2}, [](Studio& game) {
        // The claim's values are passed in directly, so no month card has to be bought in the
        // account.
        create<EventClaim8>(EventControl8::Claim{120000, 10, 29})->show();
        game.wait(1.5);
        game.snap("claim");
        game.tap("btn_collect");
        // A short wait on purpose of the script's end: the entry stops 0.4 seconds after the tap,
        // not when everything has settled.
        game.wait(0.4);
    }};

// Follows the same steps as the buy-one-get-one entry, with this dialog's own button to the store.
const GalleryEntry saleBoost{"events/buy-one-get-more", firstStoreWith(EventControl9::kId), [](Studio& game) {
                                 EventControl9& boost = EventControl9::getInstance();
                                 boost.showEventStart(boost.getEvent(), {});
                                 game.wait(1.5);
                                 game.snap("dialog");
                                 game.tap("btn_toStore");
                                 game.wait(1.5);
                             }};

}
}

namespace tools {
namespace {

using namespace casino;

// Lists event 7 in the setting, so the control has a current event to introduce. The script closes
// the dialog again after its snapshot and ends on what lies behind it.
const GalleryEntry datedPool{
    "events/dated-pool", {.stage = Stage::Lobby, .packs = {"res/event/event7"}, .events = {7}}, [](Studio& game) {
        EventControl7& dated = EventControl7::getInstance();
        dated.showEventStart(dated.getEvent());
        game.wait(1.5);
        game.snap("introduce");
        game.back();
    }};

const GalleryEntry datedPoolPaid{"events/dated-pool-paid", {.packs = {"res/event/event7"}}, [](Studio&) {
                                     // The setting lists no event, so the paid state is put in
                                     // here. It must come before getEvent below, which would
                                     // otherwise have no such event to give to the dialog.
                                     EventControl::getInstance().setEvent(
                                         json(R"({"event": 7, "is_in_event": 1, "status": "pay", "left_time": 90000,
                                                  "current_date": 20261130})"));
                                     EventControl7& dated = EventControl7::getInstance();
                                     create<EventIntroduce7>(dated, dated.getEvent())->show();
                                 }};

const GalleryEntry datedPoolClaim{
    "events/dated-pool-claim", {.packs = {"res/event/event7"}}, [](Studio&) {
        // Needs no setEvent, unlike the paid entry: the dialog gets the control and the collected
        // pool of 2,450,000 straight from this call.
        create<EventClaim7>(EventControl7::getInstance(), json(R"({"collect_pool": 2450000})"))->show();
    }};

}
}
