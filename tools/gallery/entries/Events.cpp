/*
 * Gallery scripts for the level challenge, Halloween and Thanksgiving. They hand event records
 * straight to the event controllers, or switch activities on, and then let a dialog, the lobby or
 * a machine show the result. The controllers are shared instances that outlive a change of screen.
 * Several scripts depend on this: they set the state first, then enter or leave a machine so that
 * the next screen comes up with the event already known.
 */
#include "Controllers/Events/ActivityCenterControl.h"
#include "Controllers/Events/EventControl.h"
#include "UI/Events/HalloweenScreens.h"
#include "UI/Events/ThanksgivingScreens.h"
#include "Utils/Stage.h"
#include "gallery/Gallery.h"
#include "shell/Preferences.h"

namespace tools {
namespace {

using namespace casino;

// Sends a record through handleEvent, with an empty second argument. The entries that want only
// the icon call setEvent instead. In these records "type" 0 goes with a challenge that has started
// and 1 with one that is won.
void levelUp(const char* record) {
    EventControl::getInstance().handleEvent(json(record), {});
}

const GalleryEntry challengeStart{
    "events/level-challenge-start", {.stage = Stage::Lobby, .packs = {"res/event/event1"}}, [](Studio& game) {
        levelUp(R"({"event": 1, "type": 0, "pool": 30000000, "left_time": 86400})");
        game.wait(1.5);
        game.snap("dialog");
        game.tap("Button_2");
    }};

const GalleryEntry challengeWon{"events/level-challenge-won",
                                {.stage = Stage::Lobby, .packs = {"res/event/event1"}},
                                [](Studio& game) { levelUp(R"({"event": 1, "type": 1, "pool": 30000000})"); }};

const GalleryEntry challengeIconInMachine{
    "events/level-challenge-in-machine", {.machine = 10084, .packs = {"res/event/event1"}}, [](Studio& game) {
        // The machine is already open when the record is set, so the script leaves and enters
        // again to have the screen built with the event in place.
        EventControl::getInstance().setEvent(json(R"({"event": 1, "type": 0, "left_time": 40000})"));
        game.leave();
        game.enter(10084);
    }};

// A frame without room for the icon: none on a phone, the side bar's on a tablet.
const GalleryEntry challengeStartedInMachine{
    "events/level-challenge-started-in-machine", {.machine = 30030, .packs = {"res/event/event1"}}, [](Studio& game) {
        // Here the event arrives while the machine is open and there is no second entry, so the
        // icon has to be handled by the screen already standing.
        levelUp(R"({"event": 1, "type": 0, "left_time": 40000})");
        game.wait(1);
        game.tap("Button_2");
        game.wait(1);
    }};

const GalleryEntry challengeIconWon{
    "events/level-challenge-icon-won", {.stage = Stage::Lobby, .packs = {"res/event/event1"}}, [](Studio& game) {
        // The trip into a machine and back brings up a fresh lobby after the record is set.
        EventControl::getInstance().setEvent(json(R"({"event": 1, "type": 1, "pool": 30000000, "left_time": 40000})"));
        game.enter(10084);
        game.leave();
    }};

}
}

namespace tools {
namespace {

using namespace casino;

/// An activity switched on as its event does, with its pack already fetched.
void switchOn(std::string_view activity, const char* packKey, std::optional<double> flag = {}) {
    // Must be written before the call below, which would otherwise run without the mark that the
    // pack is there.
    preferences().setInt(packKey, 1);
    ActivityCenterControl::getInstance().downloadResForAct(activity, flag);
}

const GalleryEntry halloweenPopUp{"events/halloween-login", {.packs = {"res/HalloweenVoraz"}}, [](Studio&) {
                                      create<HalloweenDialog>(Callback<>())->show();
                                  }};

const GalleryEntry halloweenPick{"events/halloween-pick", {.packs = {"res/HalloweenVoraz"}}, [](Studio& game) {
                                     create<HalloweenGiftDialog>(HolidayGift{150, 900000}, 600000)->show();
                                     game.wait(1);
                                     game.snap("closed");
                                     // The choice is made between the two snaps: "closed" is taken
                                     // before this tap and "picked" 2 s after it.
                                     game.tap("Button_2");
                                     game.wait(2);
                                     game.snap("picked");
                                     game.wait(2);
                                 }};

const GalleryEntry lobbyCarousel{
    "events/activity-carousel",
    {.stage = Stage::Lobby, .packs = {"res/HalloweenVoraz", "res/2hrpower", "res/activityCenter"}},
    [](Studio& game) {
        // The activity centre's own pack needs its mark too, as switchOn writes only the key that
        // it is given.
        preferences().setInt("res_activityCenter", 1);
        switchOn("halloween", "res_BlackFriday");
        switchOn("thanksgivingSpecialExp", "res_2hrpower");
        // Both Thanksgiving activities live in one pack, so this writes the same key again with
        // the same value.
        switchOn("thanksgivingSale", "res_2hrpower");
        // Entering and leaving rebuilds the lobby now that all three activities are on.
        game.enter(10084);
        game.leave();
        game.wait(2);
        // The sale's two promotion pages lead; the carousel turns every 5 s.
        for (const char* page : {"promotion-1", "promotion-2", "halloween-1", "halloween-2", "halloween-3", "exp-1",
                                 "exp-2", "exp-3", "thanksgiving-sale"}) {
            // The names are tied to the pages by time alone. The first snap comes 2 s after the
            // lobby returns and the others follow 5 s apart, at 7, 12 and so on up to 42 s, so
            // each falls at about the same moment of its page. A page added to the carousel, or a
            // changed turning time, would put the later names on the wrong pages.
            game.snap(page);
            game.wait(5);
        }
    }};

const GalleryEntry thanksgivingPopUp{"events/thanksgiving-login", {.packs = {"res/2hrpower"}}, [](Studio& game) {
                                         // The dialog gets no event record through its arguments,
                                         // so the login message goes to EventControl before the
                                         // dialog is created.
                                         EventControl::getInstance().oncmd(
                                             "login", json(R"({"event_list": [{"event": 12, "left_days": 2}]})"));
                                         create<ThanksgivingSpecialExpDialog>(Callback<>(), true)->show();
                                         game.wait(1.5);
                                         game.snap("boost");
                                         game.back();
                                     }};

const GalleryEntry thanksgivingTip{
    "events/thanksgiving-level-tip", {.stage = Stage::Lobby, .packs = {"res/2hrpower"}}, [](Studio& game) {
        switchOn("thanksgivingSpecialExp", "res_2hrpower");
        // A tap on the experience bar shows the tip where the header hangs it.
        game.tap("expPanel");
    }};

}
}
