/*
 * Opens the leaderboard from the lobby through its control, with one pack for the newer entries
 * and another for the older one. Showing it is followed by a wait of 1.5 seconds, so that it has
 * time to appear before anything is tapped.
 */
#include "Controllers/Social/LeaderboardControl.h"
#include "gallery/Gallery.h"

namespace tools {
namespace {

using namespace casino;

void open(Studio& game) {
    LeaderboardControl::getInstance().show();
    game.wait(1.5);
}

const GalleryEntry coins{"leaderboard/coins", {.stage = Stage::Lobby, .packs = {"res/newleaderboard"}}, open};

const GalleryEntry diamonds{
    "leaderboard/diamonds", {.stage = Stage::Lobby, .packs = {"res/newleaderboard"}}, [](Studio& game) {
        open(game);
        // The second panel is chosen first and given a second before yesterday's button is tapped.
        game.tap("touch_panel_2");
        game.wait(1);
        game.tap("btn_yesterday");
        game.wait(0.5);
    }};

}
}

namespace tools {
namespace {

using namespace casino;

const GalleryEntry older{"leaderboard/older", {.stage = Stage::Lobby, .packs = {"res/gift"}}, [](Studio& game) {
                             LeaderboardControl::getInstance().show();
                             game.wait(1.5);
                         }};

}
}
