#pragma once

#include "Controllers/Controller.h"
#include "Controllers/Footer/ProgressHooks.h"

namespace platform {
class Node;
}

namespace casino {

class Header;

/// The daily missions.
// TODO(daily missions): not built yet; behaves as a closed feature.
class DailyMissionControl : public Singleton<DailyMissionControl> {
public:
    static constexpr int kOpenLevel = 15;

    struct Mission {
        /// Its place among the day's three, from 1.
        std::optional<int> index;
        int status = 0;

        bool isDayDone() const { return status == 2; }
    };
    struct MissionData {
        std::optional<Mission> mission;
    };

    bool isOpen() const { return false; }
    bool isReady() const { return false; }
    bool isReachLevelLimit() const { return false; }
    bool isMissionReady() const { return false; }
    MissionData getMissionData() const { return {}; }
    std::int64_t getDayMissionLeftTime() const { return 0; }
    void updateMission(const Value& status) {}
    void downloadDMRes() {}
    /// Unfolds the menu of settings and pay table at that place of the header, and gives it.
    Ref<Node> showHeaderPaytable(Header& header, Vec2 position) { return {}; }

    ProgressHooks funcProgress;
};

}
