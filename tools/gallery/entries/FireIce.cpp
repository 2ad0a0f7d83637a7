#include "gallery/Gallery.h"

namespace tools {
namespace {

/// The fire and ice choice, then a wheel that stops on a prize, on a multiplier segment and its multiplier, and on its
/// free spins. `stops` are of the wheel whose "game_type" the tapped button sends.
GalleryEntry fireIceWheel(const std::string& name, int machine, const char* button, const char* reply) {
    return {"fire-ice/" + name, {.machine = machine, .wait = 2}, [button, reply](Studio& game) {
                game.force("free_spins");
                game.spin();
                game.waitFor("btn_fire", 40);
                game.wait(1.5);
                game.snap("1-choice");
                game.patch("theme_fs_cmd", json(reply));
                game.tap(button);
                game.waitFor("spin_main", 20);
                game.wait(1);
                game.snap("2-wheel");
                game.tap("spin_main");
                game.wait(9);
                game.snap("3-prize");
                game.tap("btn_collect");
                game.wait(4.5);
                game.tap("spin_main");
                game.wait(9.5);
                game.snap("4-multiplier");
                game.wait(11);
                game.snap("5-multiplied");
                game.tap("btn_collect");
                game.wait(4.5);
                game.tap("spin_main");
                game.wait(9.8);
                game.snap("6-exit");
            }};
}

const GalleryEntry wheels[] = {
    fireIceWheel("jackpot-ice-fire", 40039, "btn_fire",
                 R"({"game_type": 1, "bonus_item_list": [1, 3, 20, 2], "bonus_win_list": [5000000, 8000000],
                     "lock_list": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0], "free_spins": 10})"),
    fireIceWheel("dururuv-udeve", 40050, "btn_ice",
                 R"({"game_type": 1, "bonus_item_list": [5, 7, 18, 2], "bonus_win_list": [5000000, 8000000],
                     "lock_list": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0], "free_spins": 10})")};

}
}
