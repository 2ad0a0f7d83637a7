#pragma once

#include "Controllers/Controller.h"

namespace platform {
class Node;
}

namespace casino {

class DailyTaskIcon;
class DailyTaskDetailUI;
class DailyTaskCompletePanel;

/// The daily tasks: a short list of goals that the server chooses and counts, and a reward once the day's are done.
/// Nothing enters them yet; their entry operations stand ready for a caller.
class DailyTaskControl : public Singleton<DailyTaskControl> {
public:
    static constexpr int kDefaultTotal = 5;

    struct Status {
        int numTasksComplete = 0;
        int numTasksTotal = kDefaultTotal;
        bool isTaskComplete = false;
        int canShare = 0;
    };
    struct Task {
        std::string task_name;
        /// Picks the task's pictures and sorts the list; 0 for a name that has none.
        int iconId = 0;
        int progress = 0;
        int total = 0;
        bool complete = false;
        double percent = 0;
        /// Only the challenge task has it.
        std::optional<int> christmasTask;
    };
    struct Reward {
        Coins coin = 0;
        int vip = 0;
        std::optional<int> vip_level;
        std::optional<int> daily_spin_count;
    };
    /// A finished task, waiting for a completion panel.
    struct Completion {
        int iconId = 0;
        int progress = 0;
        bool complete = true;
        /// The tasks finished once this one is.
        int total_progress = 0;
    };

    static int iconIdOf(std::string_view taskName);
    static double percentOf(int progress, int total);

    bool isOpen() const;
    bool isNewTaskUIOpen() const;
    void initData(const Value& loginReply);
    void getTaskListOnEnterLobby();
    void sendGetTaskListCmd();
    void onShowTaskDetail();
    void showLobbyTaskUI(Node& parent);
    void showTaskDetailUI();
    void showTaskCompleteUI(const std::vector<Completion>& records);
    void onShowTaskComplete();
    void updateTaskComplete(const Value& entry);
    void onCollectReward(std::optional<double> delay, bool doubled);
    void showSaleUIForTaskComplete(Coins coins, std::optional<int> spins);
    void sendFbTaskShareCmd();

    const std::optional<Status>& getCurTasksProgress() const { return _statusData; }
    /// Sorted by icon, outside the challenge.
    const std::optional<std::vector<Task>>& getTasksDetailData();
    const std::optional<Reward>& getRewardData() const { return _rewardData; }
    bool isTaskComplete() const { return _statusData && _statusData->isTaskComplete; }
    int taskCompleteNum() const { return _statusData ? _statusData->numTasksComplete : 0; }
    bool getChristmasTaskStatus() const;
    bool getChristmasTaskStatus_2() const;
    void setChristmasCollected(bool collected) { christmasCollected = collected; }
    bool getChristmasCollected() const { return christmasCollected; }

    void onEnterTheme() { _isInTheme = true; }
    void onExitTheme() { _isInTheme = false; }
    static void setDailyTaskResPath();
    void closeIconUI() { _iconUI = {}; }
    void closeTaskDetailUI() { _taskDetailUI = {}; }
    void closeTaskCompleteUI() { _taskCompleteUI = {}; }
    void setTaskCompleteUI(Ref<DailyTaskCompletePanel> panel) { _taskCompleteUI = std::move(panel); }

    void oncmd(std::string_view command, const Value& data);

private:
    void init() override;
    void onTaskList(const Value& reply);
    void onTaskStatus(const Value& status);
    void onTaskChange(const Value& push);
    void readStatus(const Value& block);
    /// Counts a finished task; gives its completion record.
    Completion countFinished(const Value& entry, const Value& push);
    void updateHeldTasks(const Value& entries, bool takeChallenge);
    bool hasChallengeTask() const;
    static bool isChallengeOn();

    std::optional<Status> _statusData;
    std::optional<std::vector<Task>> _tasksDetailData;
    std::optional<Reward> _rewardData;
    std::vector<Completion> _dataList;
    bool _bGetTaskList = false;
    bool _isInTheme = false;
    bool _bFirst = true;
    bool christmasCollected = false;
    Ref<DailyTaskIcon> _iconUI;
    Ref<DailyTaskDetailUI> _taskDetailUI;
    Ref<DailyTaskCompletePanel> _taskCompleteUI;
};

}
