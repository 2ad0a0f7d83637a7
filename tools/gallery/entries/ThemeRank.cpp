#include "Controllers/Slot/ThemeRankControl.h"
#include "gallery/Gallery.h"

namespace tools {
namespace {

using namespace casino;

constexpr int kMachine = 10084;
const Setting kLobby{.stage = Stage::Lobby, .packs = {"res/themeRank2"}};
const Setting kMachineWithRanking{.machine = kMachine, .packs = {"res/themeRank2"}};

void openPreview(Studio& game) {
    game.tap("LobbyMain/pages/theme10001");
    game.waitFor("btn_spin", 60);
    game.wait(0.6);
    game.tap({400, 440});
}

void showPreview(Studio& game) {
    openPreview(game);
    game.wait(1.5);
    game.snap("week");
    game.tap("btn_rule");
    game.wait(1.2);
    game.snap("rules");
    game.tap("btn_top");
    game.wait(1.5);
}

void showGoal(Studio& game) {
    game.snap("icon");
    game.force("mega_win");
    game.spin();
    game.playOut();
    game.spin();
    game.wait(0.9);
    game.snap("cups-flying");
    game.wait(4);
}

const GalleryEntry entries[] = {
    {"ranking/preview", kLobby, showPreview},
    {"ranking/standings", kMachineWithRanking,
     [](Studio&) { ThemeRankControl::getInstance().showMissionRankOnTouch(); }},
    {"ranking/goal", kMachineWithRanking, showGoal},
};

}
}
