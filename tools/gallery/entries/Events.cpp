#include "Controllers/Events/EventControl.h"
#include "gallery/Gallery.h"

namespace tools {
namespace {

using namespace casino;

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
        EventControl::getInstance().setEvent(json(R"({"event": 1, "type": 0, "left_time": 40000})"));
        game.leave();
        game.enter(10084);
    }};

}
}
