#include "Controllers/Events/EventControl.h"
#include "Controllers/Events/EventControl4.h"
#include "UI/Events/EventScreens4.h"
#include "gallery/Gallery.h"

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

}
}
