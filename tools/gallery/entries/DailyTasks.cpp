/*
 * Gallery scripts for the daily tasks: the lobby icon with its list, two kinds of completion
 * panel, and the share and sale dialogs. All but the sale begin with startDay, which loads the
 * shared task controller with a count and asks for the task list. The completion scripts then call
 * finish, which pushes a "change_task" record as the server's message. That push is the trigger,
 * so whatever must react to it has to be set up earlier.
 */
#include "Controllers/Progress/DailyTaskControl.h"
#include "UI/Progress/DailyTaskScreens.h"
#include "UI/Progress/TaskCompleteForSaleDialog.h"
#include "Utils/Stage.h"
#include "gallery/Gallery.h"

namespace tools {
namespace {

using namespace casino;

const std::vector<std::string> kPacks{"res/dailyTask", "res/newtaskui"};

DailyTaskControl& tasks() {
    return DailyTaskControl::getInstance();
}

void startDay(Studio& game, int finished) {
    // The total is fixed at 5, so finished should stay within 0 to 5. The four closing braces come
    // out as two, as fmt halves them.
    tasks().initData(
        json(fmt::format(R"({{"task_status": {{"task_progress": {}, "task_total": 5, "can_share": 1}}}})", finished)));
    tasks().sendGetTaskListCmd();
    game.wait(0.5);
}

// Finds known task names by substring, so the separator in names is free and its order has no
// effect: records come out in the order of the table below. "dt_count_spin dt_count_bw" gives two
// records with one comma between them. An unknown name is dropped silently, and with no match the
// list is sent empty.
void finish(Studio& game, std::string_view names) {
    std::string list;
    for (std::string_view name : {"dt_count_spin", "dt_count_bw", "dt_count_max_bet", "dt_count_fs", "dt_count_csb"})
        if (names.find(name) != std::string_view::npos)
            list += fmt::format(R"({}{{"task_name": "{}", "task_progress": 3, "completed": 1}})",
                                list.empty() ? "" : ",", name);
    game.push("change_task", json(fmt::format(R"({{"list": [{}], "daily_spin_count": 150, "vip_level": 2}})", list)));
}

void showIconAndList(Studio& game) {
    startDay(game, 2);
    tasks().showLobbyTaskUI(*quor::scene());
    game.wait(1);
    game.snap("icon");
    tasks().onShowTaskDetail();
    game.wait(1);
}

void showNewPanel(Studio& game) {
    startDay(game, 3);
    finish(game, "dt_count_spin dt_count_bw");
    game.wait(1.4);
    game.snap("card");
    game.wait(6);
}

void showOldPanel(Studio& game) {
    startDay(game, 4);
    const auto panel = quor::scene()->add<DailyTaskCompleteUI>({.z = DailyTaskCompletePanel::kDepth});
    // The controller must hold this panel before finish pushes the completed task.
    tasks().setTaskCompleteUI(panel);
    finish(game, "dt_count_bw");
    game.wait(1.2);
    game.snap("card");
    game.wait(4);
}

const GalleryEntry entries[] = {
    {"tasks/list", {.stage = Stage::Lobby, .packs = kPacks}, showIconAndList},
    {"tasks/complete-new", {.stage = Stage::Lobby, .packs = kPacks}, showNewPanel},
    {"tasks/complete-old", {.stage = Stage::Lobby, .packs = {"res/dailyTask"}}, showOldPanel},
    {"tasks/share",
     {.stage = Stage::Lobby, .packs = kPacks},
     [](Studio& game) {
         startDay(game, 2);
         create<DailyTaskFBKShare>()->showAction();
     }},
    {"tasks/sale",
     {.stage = Stage::Lobby, .packs = {"res/complete_task_sale_20160921141248"}},
     [](Studio& game) {
         create<TaskCompleteForSaleDialog>()->show(120, {200, 500});
         game.wait(2.5);
         game.snap("offer");
         game.tap("Button_5");
     }},
};

}
}
