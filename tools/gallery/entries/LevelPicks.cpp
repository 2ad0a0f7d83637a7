#include "gallery/Gallery.h"

namespace tools {
namespace {

// The level pick: its start page, a level after a pick with the others shown dimmed, and the collect page.
GalleryEntry levelPick(const std::string& name, int machine) {
    return {"level-pick/" + name, {.machine = machine, .wait = 3}, [](Studio& game) {
                game.force("bonus");
                game.spin();
                game.waitFor("btn_start", 40);
                game.wait(2);
                game.snap("1-start");
                game.tap("btn_start");
                game.wait(2.5);
                game.snap("2-board");
                game.tap("item2");
                game.wait(2.2);
                game.snap("3-first-pick");
                game.wait(4);
                game.tap("item5");
                game.wait(2.2);
                game.snap("4-collect-all");
                game.wait(4);
                game.tap("item7");
                game.wait(2.2);
                game.snap("5-end");
                game.waitFor("collect_btn", 20);
            }};
}

const GalleryEntry levelPicks[] = {levelPick("chili", 40024), levelPick("pot", 30032), levelPick("basin", 30038)};

// The boxes before free spins: the board, two picks, then the boxes left closed.
GalleryEntry extrasPick(const std::string& name, int machine) {
    return {"extras-pick/" + name, {.machine = machine, .wait = 1}, [](Studio& game) {
                game.force("free_spins");
                game.spin();
                game.waitFor("pickcoins_jianbiandi", 40);
                game.wait(4.5);
                game.snap("1-board");
                game.tap("item2/close");
                game.wait(1.5);
                game.tap("item7/close");
                game.wait(0.5);
                // The third is taken only when the server gave three picks.
                game.tap("item4/close");
                game.wait(1.5);
                game.snap("2-picks");
                game.wait(2.5);
                game.snap("3-reveal");
                game.waitFor("btn_start", 20);
                game.wait(2);
            }};
}

const GalleryEntry extrasPicks[] = {extrasPick("pot", 30032), extrasPick("basin", 30038)};

}
}
