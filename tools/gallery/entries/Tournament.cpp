#include "Controllers/Events/EventControl.h"
#include "Controllers/Events/EventControl4.h"
#include "UI/Events/EventScreens4.h"
#include "gallery/Gallery.h"

#include <fmt/core.h>

namespace tools {
namespace {

using namespace casino;
using Button = EventControl4::Button;

const GalleryEntry introduce{"events/diamond-introduce", {.stage = Stage::Lobby, .events = {4}}, [](Studio& game) {
                                 EventControl4& tournament = EventControl4::getInstance();
                                 tournament.showEventStart(tournament.getEvent());
                                 game.wait(1.5);
                                 game.snap("dialog");
                                 game.tap("EventIntroduce4/close_btn");
                             }};

const GalleryEntry thank{"events/diamond-thank", {}, [](Studio&) {
                             create<EventThank4>(EventControl4::getInstance(),
                                                 json(R"({"event": 4, "dk_cur_diamonds": 1234,
                                                          "dk_data_str": "Dec 29th"})"),
                                                 Callback<>(), Button::btnJOINC99)
                                 ->show();
                         }};

const GalleryEntry claim{"events/diamond-claim", {}, [](Studio&) {
                             create<EventClaim4>(EventControl4::getInstance(),
                                                 json(R"({"dk_get_coins_id": 7, "coins": 20000000, "dk_cur_rank": 3})"))
                                 ->show();
                         }};

const GalleryEntry inMachine{"events/diamond-in-machine", {.machine = 10084, .events = {4}}, [](Studio& game) {
                                 EventControl4::getInstance().runAction(Button::btnJOINFREE, {});
                                 game.wait(1);
                                 game.spin();
                                 game.wait(4);
                             }};

/// Machines whose reels reach down to the footer, where the tournament's and the dated pool's icons stand beside the
/// cup and the pool's box.
const int kBesideTheCup[] = {40042, 40045, 40060, 40063, 40077};
/// The tournament, the dated pool and the shared pool, whose icons and box stand in the right-hand column.
const std::vector<int> kColumnEvents{0, 4, 7};

const std::vector<GalleryEntry> besideTheCup = [] {
    std::vector<GalleryEntry> entries;
    for (int machine : kBesideTheCup)
        entries.emplace_back(fmt::format("events/side-icons-{}", machine),
                             Setting{.machine = machine, .packs = {"res/event/event7"}, .events = kColumnEvents},
                             [](Studio&) {});
    return entries;
}();

const GalleryEntry inTheLobby{"events/side-icons-lobby",
                              {.stage = Stage::Lobby, .packs = {"res/event/event7"}, .events = kColumnEvents},
                              [](Studio&) {}};

// In the carousel the icons stand over the edge card; a tap on the tournament's icon opens its page, not the card.
const GalleryEntry inTheCarousel{
    "events/side-icons-carousel",
    {.stage = Stage::Lobby, .packs = {"res/event/event7"}, .edition = "halden", .events = kColumnEvents},
    [](Studio& game) {
        game.snap("icons");
        game.tap("EventIcon4/btn1");
        game.wait(1.5);
    }};

}
}
