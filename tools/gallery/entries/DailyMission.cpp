/*
 * Gallery scripts that bring the daily mission's button, dialog, prize pages and menu to the
 * states worth a picture. State is injected instead of played for: a script pushes a
 * "reset_mission" record made by missionBlock, waits for the screen to follow, then snaps. The
 * prize script also sets the answer to a command ahead of the tap. The table at the end joins each
 * script to a name and a setting, and the two prize entries share one script, the second adding a
 * date.
 */
#include "gallery/Gallery.h"

namespace tools {
namespace {

constexpr int kMachine = 10084;

// The text takes its values in another order than the parameters: score comes first, then step,
// state and weekState. missionBlock(2, 2, 1400, 1) gives score 1400, step 2, state 2 and wk_state
// 1. Doubled braces are fmt's escape for literal ones.
Value missionBlock(int step, int state, int score = 420, int weekState = 0) {
    return json(fmt::format(R"({{"left_ts": 40000, "score": {}, "step": {}, "mission_id": 8, "target_n": 10,
                                 "target_x": 2000000, "progress_n": 4, "progress_x": 1200000, "state": {},
                                 "wk_state": {}}})",
                            score, step, state, weekState));
}

void showDialog(Studio& game) {
    game.tap("mission");
    game.wait(1.5);
    game.snap("playing");
    game.push("reset_mission", missionBlock(1, 1, 640));
    game.wait(0.5);
    game.snap("finished");
    game.push("reset_mission", missionBlock(2, 2, 1400, 1));
    game.wait(0.5);
}

void showPrize(Studio& game) {
    game.tap("mission");
    game.wait(1);
    game.push("reset_mission", missionBlock(0, 1));
    game.wait(0.5);
    // The reply has to be in place before Button_1 is tapped. Its numbers carry on from the block
    // pushed above: the default score of 420 plus re_score 100 makes 520, and step goes from 0 to
    // 1.
    game.reply("collect_mission_reward", json(R"({"status": 1, "re_score": 100, "re_coins": 2500000,
        "re_points": 5, "mission_status": {"left_ts": 40000, "score": 520, "step": 1, "mission_id": 5,
        "target_x": 30000000, "state": 0, "wk_state": 0}})"));
    game.tap("Button_1");
    game.wait(0.8);
    game.snap("opening");
    // The overview holds its taps for a moment after the opening page moves on.
    game.wait(1.4);
    game.snap("overview");
    // Every tap lands on the same point and moves on by one page, so the order of the names must
    // match the order of the pages. The tap after the loop leaves the coins page.
    for (const char* page : {"points", "coins"}) {
        game.tap({400, 225});
        game.wait(0.6);
        game.snap(page);
    }
    game.tap({400, 225});
    game.wait(0.6);
}

void showIcon(Studio& game) {
    game.snap("counting");
    game.push("reset_mission", missionBlock(0, 1));
    game.wait(1);
    game.snap("claim");
    game.push("reset_mission", missionBlock(2, 2));
    game.wait(1);
}

const GalleryEntry entries[] = {
    {"missions/dialog", {.stage = Stage::Lobby, .packs = {"res/dailymission"}}, showDialog},
    {"missions/prize", {.stage = Stage::Lobby, .packs = {"res/dailymission"}}, showPrize},
    {"missions/double-prize",
     {.stage = Stage::Lobby, .packs = {"res/dailymission"}, .date = "2018-12-01 12:00:00"},
     showPrize},
    {"missions/rules",
     {.stage = Stage::Lobby, .packs = {"res/dailymission"}},
     [](Studio& game) {
         game.tap("mission");
         game.wait(1);
         game.tap("btn_infor");
     }},
    {"missions/footer-icon", {.machine = kMachine, .packs = {"res/dailymission"}}, showIcon},
    {"missions/header-menu",
     {.machine = kMachine, .packs = {"res/dailymission"}},
     [](Studio& game) { game.tap("setting"); }},
};

}
}
