#pragma once

#include "Controllers/Controller.h"
#include "Controllers/Footer/ProgressHooks.h"

namespace casino {

class DailyMissionDialog;
class DailyMissionIcon;

/// The daily missions: three a day, played in order, and the week's points towards two chests. The server decides
/// them all; this keeps the client's copy, shows it and asks for the rewards.
class DailyMissionControl : public Singleton<DailyMissionControl> {
public:
    static constexpr int kOpenLevel = 15;
    static constexpr int kMissionsPerDay = 3;
    static constexpr std::int64_t kWeekSeconds = 604800;
    /// A Monday, 12:00 UTC.
    static constexpr std::int64_t kWeekStart = 1539000000;
    static constexpr int kFirstChestPoints = 500;
    static constexpr int kSecondChestPoints = 1000;

    enum class MissionStatus { InProgress = 0, Finished = 1, DayDone = 2 };
    /// What `collect` asks for.
    enum class Reward { Mission = 0, WeeklyChest = 1 };
    /// The weekly chests as the server reports them; other values leave nothing to collect.
    static constexpr int kFirstChestOpen = 0;
    static constexpr int kSecondChestOpen = 1;
    static constexpr int kStampPrizeGranted = 3;

    struct Mission {
        /// Its place among the day's three, from 1.
        int index = 1;
        int type = 0;
        int targetN = 0;
        Coins targetX = 0;
        int progressN = 0;
        Coins progressX = 0;
        MissionStatus status = MissionStatus::InProgress;

        bool isDayDone() const { return status == MissionStatus::DayDone; }
    };
    struct MissionData {
        bool noMission = true;
        /// Server seconds.
        std::optional<std::int64_t> dailyMissionEndTime;
        int missionPoints = 0;
        int state = 0;
        std::optional<Mission> mission;
    };

    /// Open in every edition.
    static bool isOpen() { return true; }
    static bool isReachLevelLimit();
    /// The pack is there; otherwise its download starts.
    static bool isReady();
    /// Whether a chest can be collected with these points in this weekly state.
    static bool canCollectChest(int points, int weekState);
    /// The mission's text, in capitals.
    static std::string getDescStr(const Mission& mission);

    void downloadDMRes();
    void updateMission(const Value& status);
    const MissionData& getMissionData() const { return data_; }
    bool isMissionReady() const { return !data_.noMission; }
    bool isAllComplete() const { return data_.mission && data_.mission->isDayDone(); }
    /// Negative once the day is over; 0 without an end.
    std::int64_t getDayMissionLeftTime() const;
    /// From 1 to a week.
    static std::int64_t getWeekMissionLeftTime();
    static bool isDoublePrizeActOpen();

    void collect(Reward reward, int step = 0);
    void connectDialog(Ref<DailyMissionDialog> dialog);
    void connectIcon(Ref<DailyMissionIcon> icon);

    /// The lobby footer's hooks for the pack's download.
    ProgressHooks funcProgress;

private:
    void init() override;
    void onCollectReply(const Value& reply);
    void presentPrize(const Value& reply);
    void afterPrize(const Value& status);

    MissionData data_;
    Ref<DailyMissionDialog> dialog_;
    Ref<DailyMissionIcon> icon_;
};

}
