/*
 * Tracks the day's tasks from login to reward and keeps the icon, the detail screen and the
 * completion panel in step with them. The state has three parts that arrive separately:
 * _statusData has the day's count, _tasksDetailData the tasks and _rewardData the reward, and each
 * may be absent. Replies enter through oncmd; a change push first counts the finished tasks into
 * _dataList, then updates the held tasks, then refreshes the views. The art packs are checked by
 * marker files, and a failed check starts the download.
 */
#include "Controllers/Progress/DailyTaskControl.h"

#include "Controllers/Events/ActivityCenterControl.h"
#include "Controllers/Login/LoginControl.h"
#include "Controllers/Progress/TaskCompleteSale.h"
#include "Edition.h"
#include "Model/Numbers.h"
#include "Model/User.h"
#include "UI/Progress/DailyTaskScreens.h"
#include "UI/Progress/TaskCompleteForSaleDialog.h"
#include "Utils/Packs.h"
#include "Utils/Socket.h"
#include "Utils/Stage.h"
#include "Utils/Timers.h"
#include "shell/Files.h"

#include <algorithm>
#include <map>

namespace casino {
namespace {

/// No task pays nearly this many VIP points; doubled, they stay well within an int.
constexpr int kMostVipReward = 1'000'000;

constexpr const char* GET_TASK_LIST = "get_tasks_list";
constexpr const char* NTF_TASK_CHANGE = "change_task";
constexpr const char* GET_TASK_STATUS = "get_tasks_status";
constexpr const char* FB_TASK_SHARE = "fb_task_share";
constexpr const char* kNewPanelMarker = "newtaskui/taskComplete";
constexpr const char* kSaleMarker = "complete_task_sale/lobbyPromotion";
constexpr double kSaleCheckDelay = 0.25;
constexpr int kMostTasks = 5;
constexpr Vec2 kIconPlace{5, 300};
constexpr double kTabletIconRise = 16;

const std::map<std::string_view, int> kIconIds{
    {"dt_count_spin", 1}, {"dt_count_csb", 2}, {"dt_count_level_up", 3}, {"dt_count_buy_coins", 4},
    {"dt_count_bg", 5},   {"dt_count_fs", 6},  {"dt_count_max_bet", 7},  {"dt_count_bw", 8},
};

// The presence of one file stands for the whole pack; which file that is depends on the edition.
std::string packMarker() {
    const int family = edition().GAME_ID;
    return family == 1 || family == 4 || family == 5 ? "dailyTask/flagD0332.png" : "dailyTask/flagD0330.png";
}

}

int DailyTaskControl::iconIdOf(std::string_view taskName) {
    // A name that is not in the table gets icon 0.
    const auto found = kIconIds.find(taskName);
    return found == kIconIds.end() ? 0 : found->second;
}

// A target of 0 is reached already; dividing by it would show no number at all.
double DailyTaskControl::percentOf(int progress, int total) {
    // The 100.0 makes the division a floating one: 3 of 8 gives 37.5, not 37.
    return total == 0 ? 100 : 100.0 * progress / total;
}

void DailyTaskControl::init() {
    quor::potp().registerCmds({GET_TASK_LIST, NTF_TASK_CHANGE, GET_TASK_STATUS, FB_TASK_SHARE},
                              call([this](std::string_view command, const Value& data) { oncmd(command, data); }));
}

void DailyTaskControl::oncmd(std::string_view command, const Value& data) {
    // The share command is registered too, but its reply matches no branch and changes nothing
    // here; sendFbTaskShareCmd updates the views itself.
    if (command == GET_TASK_LIST) return onTaskList(data);
    if (command == GET_TASK_STATUS) return onTaskStatus(data);
    if (command == NTF_TASK_CHANGE) return onTaskChange(data);
}

bool DailyTaskControl::isOpen() const {
    // The new panel's pack is fetched along the way, but does not affect the answer:
    // showTaskCompleteUI can fall back on the older panel.
    if (!files().exists(kNewPanelMarker)) quor::downloadZip("newtaskui", "res/newtaskui");
    if (files().exists(packMarker())) return true;
    quor::downloadZip("dailyTask", "res/dailyTask");
    return false;
}

bool DailyTaskControl::isNewTaskUIOpen() const {
    if (files().exists(kNewPanelMarker)) return true;
    quor::downloadZip("newtaskui", "res/newtaskui");
    return false;
}

bool DailyTaskControl::isChallengeOn() {
    return ActivityCenterControl::getInstance().isShowChristmasMaxDailyTask();
}

void DailyTaskControl::readStatus(const Value& block) {
    // The whole status is replaced. A block without a total counts against kDefaultTotal.
    Status status{.numTasksComplete = block["task_progress"].asInt(),
                  .numTasksTotal = block["task_total"].asInt(kDefaultTotal),
                  .canShare = block["can_share"].asInt()};
    status.isTaskComplete = status.numTasksComplete == status.numTasksTotal;
    _statusData = status;
}

void DailyTaskControl::initData(const Value& loginReply) {
    // A login reply without the block leaves the former status in place.
    if (const Value block = loginReply["task_status"]) readStatus(block);
}

void DailyTaskControl::getTaskListOnEnterLobby() {
    // On a finished day the list is asked for once, and that spends _bFirst. While tasks are open
    // the first test fails, so the flag is left alone and each entry asks.
    if (isTaskComplete() && !std::exchange(_bFirst, false)) return;
    sendGetTaskListCmd();
}

void DailyTaskControl::sendGetTaskListCmd() {
    if (isOpen()) quor::potp().send(GET_TASK_LIST);
}

void DailyTaskControl::onShowTaskDetail() {
    if (_tasksDetailData) {
        showTaskDetailUI();
    } else {
        // The flag makes onTaskList open the screen once the list is there.
        _bGetTaskList = true;
        sendGetTaskListCmd();
    }
    LoginControl::getInstance().addLog("K07");
}

void DailyTaskControl::onTaskList(const Value& reply) {
    // An empty reply leaves the held tasks and reward as they were, yet still goes on to the
    // screen below.
    if (reply.isMap() && !reply.empty()) {
        const bool challenge = isChallengeOn();
        std::vector<Task> tasks;
        for (const Value& entry : reply["list"]) {
            Task task{.task_name = entry["task_name"].asText(),
                      .progress = entry["task_progress"].asInt(),
                      .total = entry["task_target"].asInt()};
            task.iconId = iconIdOf(task.task_name);
            task.complete = task.progress == task.total;
            task.percent = percentOf(task.progress, task.total);
            if (challenge && entry["dt_key"]) {
                task.christmasTask = entry["dt_key"].asInt();
                // A challenge task takes the place of the ordinary icon, which is hidden as soon
                // as one turns up.
                if (_iconUI) _iconUI->setVisible(false);
                christmasCollected = true;
            }
            tasks.push_back(std::move(task));
        }
        // The list is built aside and swapped in whole, so tasks the server no longer names
        // disappear.
        _tasksDetailData = std::move(tasks);
        // A reward of no amount pays nothing; a doubled one must still be an amount.
        _rewardData = Reward{.coin = replyCoins(reply["coin_reward"], "task coin_reward").value_or(0),
                             .vip = replyInt(reply["vip_reward"], 0, kMostVipReward, "task vip_reward").value_or(0)};
    }
    // The exchange clears the request, so a later list refreshes the open screen instead of
    // opening another.
    if (std::exchange(_bGetTaskList, false))
        showTaskDetailUI();
    else if (_taskDetailUI && !isTaskComplete())
        _taskDetailUI->refreshView();
}

void DailyTaskControl::onTaskStatus(const Value& status) {
    if (!_tasksDetailData) {
        sendGetTaskListCmd();
    } else {
        // A new status puts the held tasks back to the start. Their names and targets are kept;
        // without a list, one is fetched instead.
        for (Task& task : *_tasksDetailData) {
            task.complete = false;
            task.progress = 0;
            task.percent = 0;
        }
    }
    if (status.isMap() && !status.empty()) readStatus(status);
    if (_iconUI) _iconUI->updateView();
    if (_taskDetailUI) _taskDetailUI->refreshView();
}

DailyTaskControl::Completion DailyTaskControl::countFinished(const Value& entry, const Value& push) {
    // A push may come before any status, and counting then starts from the defaults.
    if (!_statusData) _statusData = Status{};
    Status& status = *_statusData;
    // The cap keeps a further push from counting past five: 5 + 1 stays 5.
    status.numTasksComplete = std::min(status.numTasksComplete + 1, kMostTasks);
    // Five finished tasks complete the day, whatever total the status names.
    if (status.numTasksComplete == kMostTasks) {
        // The count is set to the total so that the two agree on a finished day: with a total of
        // 6, the fifth task makes it 6 of 6.
        status.numTasksComplete = status.numTasksTotal;
        status.isTaskComplete = true;
        if (!_rewardData) _rewardData = Reward{};
        // The level is kept until onCollectReward hands it to the user together with the points.
        if (const auto level = push["vip_level"].optInt()) _rewardData->vip_level = level;
    }
    return {.iconId = iconIdOf(entry["task_name"].asText()),
            .progress = entry["task_progress"].asInt(),
            .total_progress = status.numTasksComplete};
}

void DailyTaskControl::updateHeldTasks(const Value& entries, bool takeChallenge) {
    // Without a list there is nothing to update, and the fresh one brings the progress anyway.
    if (!_tasksDetailData) return sendGetTaskListCmd();
    for (const Value& entry : entries) {
        const auto task = std::ranges::find(*_tasksDetailData, entry["task_name"].asText(), &Task::task_name);
        // Entries for tasks that are not held are passed over; they do not add a task.
        if (task == _tasksDetailData->end()) continue;
        task->progress = entry["task_progress"].asInt();
        task->percent = percentOf(task->progress, task->total);
        if (entry["completed"].asInt() == 1) {
            // The target follows the progress, so a finished task reads as reached: progress 12
            // against a target of 10 becomes 12 of 12.
            task->total = task->progress;
            task->complete = true;
        }
        if (takeChallenge && entry["dt_key"]) {
            task->christmasTask = entry["dt_key"].asInt();
            if (_iconUI) _iconUI->setVisible(false);
        }
    }
}

void DailyTaskControl::onTaskChange(const Value& push) {
    if (const auto spins = push["daily_spin_count"].optInt()) {
        if (!_rewardData) _rewardData = Reward{};
        _rewardData->daily_spin_count = spins;
    }
    _dataList.clear();
    // Counting comes before the icon is touched below, because isTaskComplete depends on the
    // status that countFinished changes.
    for (const Value& entry : push["list"])
        if (entry["completed"].asInt() == 1) _dataList.push_back(countFinished(entry, push));
    updateHeldTasks(push["list"], true);
    // While _isInTheme is set the records wait in _dataList for a later call of
    // onShowTaskComplete.
    if (!_isInTheme) onShowTaskComplete();

    if (_iconUI) {
        _iconUI->updateView();
        if (isTaskComplete()) _iconUI->setVisible(false);
    }
    if (_taskDetailUI) _taskDetailUI->refreshView();
}

void DailyTaskControl::updateTaskComplete(const Value& entry) {
    _dataList.clear();
    // The single entry also serves as the push, so "vip_level" is looked for in the entry itself.
    if (entry["completed"].asInt() == 1) _dataList.push_back(countFinished(entry, entry));
    onShowTaskComplete();
    if (!_tasksDetailData) return;
    // The entry is wrapped in a list to share the update with onTaskChange. Its challenge key is
    // ignored here, so the icon is not hidden by it.
    updateHeldTasks(Value::list({entry}), false);
}

void DailyTaskControl::onShowTaskComplete() {
    if (_dataList.empty()) return;
    // Taking the records out before showing them keeps a second call from showing them again.
    const std::vector<Completion> records = std::exchange(_dataList, {});
    if (_taskCompleteUI)
        _taskCompleteUI->show(records);
    else
        showTaskCompleteUI(records);
}

void DailyTaskControl::showTaskCompleteUI(const std::vector<Completion>& records) {
    const Ref<Node> scene = quor::scene();
    // The records have left _dataList by now, so without the pack or a scene they are not shown at
    // all.
    if (!isOpen() || !scene) return;
    // Both branches are converted to the common base, since a conditional expression needs one
    // type.
    Owned<DailyTaskCompletePanel> panel = isNewTaskUIOpen()
                                              ? Owned<DailyTaskCompletePanel>(create<DailyTaskCompleteNew>())
                                              : Owned<DailyTaskCompletePanel>(create<DailyTaskCompleteUI>());
    // The reference has to be taken before the move: afterwards the scene owns the panel and the
    // local handle no longer does.
    _taskCompleteUI = panel;
    scene->addChild(std::move(panel), DailyTaskCompletePanel::kDepth);
    _taskCompleteUI->show(records);
}

const std::optional<std::vector<DailyTaskControl::Task>>& DailyTaskControl::getTasksDetailData() {
    // The held list itself is sorted by icon number, and tasks with equal numbers keep their
    // order. During the challenge the server's order stands.
    if (_tasksDetailData && !isChallengeOn()) std::ranges::stable_sort(*_tasksDetailData, {}, &Task::iconId);
    return _tasksDetailData;
}

void DailyTaskControl::showLobbyTaskUI(Node& parent) {
    if (!isOpen() || !_statusData) return;
    const double rise = quor::padScaleY() ? kTabletIconRise : 0;
    _iconUI = parent.add<DailyTaskIcon>({.position = kIconPlace + Vec2{0, rise}});
    // The icon is added even when it must not be seen, so that later updates have something to
    // work on.
    _iconUI->setVisible(!isTaskComplete() && !getChristmasTaskStatus_2());
}

void DailyTaskControl::showTaskDetailUI() {
    if (!isOpen()) return;
    const Owned<DailyTaskDetailUI> view = create<DailyTaskDetailUI>();
    _taskDetailUI = view;
    view->show();
}

bool DailyTaskControl::hasChallengeTask() const {
    return _tasksDetailData &&
           std::ranges::any_of(*_tasksDetailData, [](const Task& task) { return task.christmasTask.has_value(); });
}

bool DailyTaskControl::getChristmasTaskStatus() const {
    // True while a challenge task is held but not yet marked as collected; the second form below
    // ignores that mark and also counts a finished day.
    return isChallengeOn() && hasChallengeTask() && !christmasCollected;
}

bool DailyTaskControl::getChristmasTaskStatus_2() const {
    return isChallengeOn() && (hasChallengeTask() || isTaskComplete());
}

void DailyTaskControl::setDailyTaskResPath() {
    DailyTaskIcon::setResFilePath();
}

void DailyTaskControl::onCollectReward(std::optional<double> delay, bool doubled) {
    // A copy is taken, as the delayed check below needs the values of this moment. With no reward
    // held, zeros are paid.
    const Reward reward = _rewardData.value_or(Reward{});
    // Doubling covers coins and points alike: 2000 coins and 10 points become 4000 and 20. The
    // sale check further down still gets the single 2000.
    const int factor = doubled ? 2 : 1;
    User& user = User::getInstance();
    user.addCoins(reward.coin * factor, ShowCoins::Later);
    Value vip = Value::map({{"vip_points_delta", reward.vip * factor}});
    if (reward.vip_level) vip.set("vip_level", *reward.vip_level);
    user.refreshVip(vip);

    if (!files().exists(kSaleMarker)) quor::downloadZip("complete_task_sale", "res/complete_task_sale_20160921141248");
    // The check outlasts the scene that asked for it.
    quor::laterCall(kSaleCheckDelay + delay.value_or(0), call([this, reward] {
                        if (files().exists(kSaleMarker))
                            showSaleUIForTaskComplete(reward.coin, reward.daily_spin_count);
                    }));
}

void DailyTaskControl::showSaleUIForTaskComplete(Coins coins, std::optional<int> spins) {
    const std::optional<SaleBracket> bracket = isShowSaleAfterCompleteDailyTask(spins, coins);
    if (!bracket) return;
    // Reading *spins relies on no bracket being found when the spin count is absent.
    create<TaskCompleteForSaleDialog>()->show(*spins, *bracket);
}

void DailyTaskControl::sendFbTaskShareCmd() {
    if (!isOpen()) return;
    quor::potp().send(FB_TASK_SHARE);
    // The share buttons and the flag go at once, without waiting for the reply.
    if (_taskDetailUI) _taskDetailUI->removeShareBtn();
    if (_iconUI) _iconUI->removeShareBtn();
    if (_statusData) _statusData->canShare = 0;
}

}
