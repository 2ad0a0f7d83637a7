#pragma once

#include "Controllers/Controller.h"

namespace casino {

/// The daily missions.
// TODO(daily missions): not built yet; behaves as a closed feature.
class DailyMissionControl : public Singleton<DailyMissionControl> {
public:
    static constexpr int kOpenLevel = 15;

    bool isOpen() const { return false; }
    bool isReady() const { return false; }
    bool isReachLevelLimit() const { return false; }
    bool isMissionReady() const { return false; }
    void updateMission(const Value& status) {}
    void downloadDMRes() {}
};

}
