#include "Controllers/Events/ActivityCenterControl.h"
#include "Controllers/Footer/LobbyFooterControl.h"
#include "Controllers/Stamps/StampControl.h"
#include "gallery/Gallery.h"

namespace tools {
namespace {

using namespace casino;

void setBonus(int count, std::string_view waitKey = {}) {
    Value reply = Value::map({{"special_base_bonus", 125'000},
                              {"special_bonus_count", count},
                              {"special_early_bird_bonus", 3000},
                              {"early_bird_bonus_offset", 0}});
    if (!waitKey.empty()) reply.set(waitKey, 3598);
    LobbyFooterControl::getInstance().oncmd("collect_special_bonus", reply);
}

void showStates(Studio& game) {
    LobbyFooterControl::getInstance().showGiftNumber(12);
    setBonus(3);
    game.wait(1.5);
    game.snap("ready");
    setBonus(4, "special_bonus_next_time");
    game.wait(2.9);
    game.snap("waiting");
    game.wait(1);
    game.snap("video");
    setBonus(5, "special_mega_bonus_next_time");
    game.wait(1);
    game.snap("waiting-for-mega");
    setBonus(5);
}

const GalleryEntry current{"lobby-footer/current", {.stage = Stage::Lobby}, showStates};
const GalleryEntry older{
    "lobby-footer/first-generation", {.stage = Stage::Lobby, .sets = {"first_generation"}}, showStates};
const GalleryEntry partner{"lobby-footer/partner", {.stage = Stage::Lobby, .edition = "partner"}};

const GalleryEntry alternative{"lobby-footer/alternative",
                               {.stage = Stage::Lobby, .edition = "orvane", .date = "2018-12-20 12:00:00"},
                               [](Studio& game) { game.tap("mission"); }};

const GalleryEntry holiday{"lobby-footer/holiday",
                           {.stage = Stage::Lobby, .packs = {"res/christmasSpecialBonus"}, .edition = "classic"},
                           [](Studio& game) {
                               ActivityCenterControl::getInstance().bonusSkins.christmas = true;
                               setBonus(2, "special_bonus_next_time");
                               const ProgressHooks& download = StampControl::getInstance().funcProgress;
                               download.show();
                               download.update(60);
                               game.tap("stamps");
                           }};

const GalleryEntry megaBonus{"lobby-footer/mega-bonus", {.stage = Stage::Lobby}, [](Studio& game) {
                                 game.push("extra_mega_bonus",
                                           json(R"({"special_base_bonus": 125000, "special_mega_multiple": 6})"));
                                 game.wait(2);
                                 game.snap("boxes");
                                 game.tap("box1/liwuhe");
                                 game.wait(3);
                                 game.snap("picked");
                                 game.waitFor("tuo/collect");
                             }};

}
}
