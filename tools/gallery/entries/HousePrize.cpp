#include "Controllers/Progress/HousePrizeControl.h"
#include "Model/Theme/Theme.h"
#include "UI/Progress/HousePrizeIcon.h"
#include "UI/Screen.h"
#include "gallery/Gallery.h"

namespace tools {
namespace {

using namespace casino;

constexpr int kMachine = 10084;

Value block(int level, int spins, Coins win, std::optional<Coins> reward = {}) {
    Value data = Value::map({{"hp_level", level}, {"hp_spin_count", spins}, {"hp_goal", 2'500'000}, {"hp_win", win}});
    if (reward) data.set("hp_reward", *reward).set("hp_preceding_level", level - 2);
    return data;
}

const GalleryEntry icon{"houseprize/icon", {.machine = kMachine, .packs = {"res/houseprize"}}, [](Studio& game) {
                            game.wait(1);
                            game.tap("btn_close");
                            HousePrizeControl::getInstance().updateData(block(4, 18, 1'600'000), true);
                            game.wait(1.5);
                        }};

const GalleryEntry detail{
    "houseprize/detail", {.machine = kMachine, .packs = {"res/houseprize"}}, [](Studio& game) { game.wait(1); }};

// The eagles' meter holds the icon's spot, so it stands at the top of the right-hand column, its pages opening
// leftwards and its first level-up tip brought down under the header.
const GalleryEntry tip{"houseprize/tip", {.machine = 10001, .packs = {"res/houseprize"}}, [](Studio& game) {
                           game.wait(1);
                           game.tap("btn_close");
                           HousePrizeControl::getInstance().updateData(block(2, 1, 0), false);
                           game.wait(0.5);
                           game.snap("tip");
                           game.find("houseprize").as<HousePrizeIcon>()->showDetailPage();
                       }};

// A new player with the pack in place: beside the starter tasks' bar, which narrows the machine or moves it aside, once
// the bar's welcome has gone. The page has opened by itself.
GalleryEntry besideTheStarterTasks(int machine) {
    return {fmt::format("houseprize/starter-tasks-{}", machine),
            {.packs = {"res/houseprize"}, .player = Player::New},
            [machine](Studio& game) {
                game.enter(machine);
                game.wait(6);
            }};
}

const GalleryEntry starterTasks[] = {besideTheStarterTasks(kMachine), besideTheStarterTasks(10001)};

const GalleryEntry collect{"houseprize/collect", {.machine = kMachine, .packs = {"res/houseprize"}}, [](Studio& game) {
                               HousePrizeControl::getInstance().updateData(block(6, 0, 300'000, 3'000'000), true);
                           }};

}
}
