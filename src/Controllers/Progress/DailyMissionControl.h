#pragma once

#include "Controllers/Controller.h"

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

    bool isOpen() const { return false; }
    bool isReady() const { return false; }
    bool isReachLevelLimit() const { return false; }
    bool isMissionReady() const { return false; }
    void updateMission(const Value& status) {}
    void downloadDMRes() {}
    /// Unfolds the menu of settings and pay table at that place of the header, and gives it.
    Ref<Node> showHeaderPaytable(Header& header, Vec2 position) { return {}; }
};

}
