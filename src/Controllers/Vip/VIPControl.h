#pragma once

#include "Controllers/Controller.h"

namespace casino {

/// VIP points and the VIP room.
// TODO(vip): not built yet; behaves as a closed feature.
class VIPControl : public Singleton<VIPControl> {
public:
    void initialize() {}
    void onEnterTheme(int themeId) {}
    void setHeaderStatus(bool newerHeader) {}
    void showVipUI() {}
    bool isBrenlow() const { return false; }
    bool isVipRewardSystemOpen() const { return false; }
    bool getBonusInFaster() const { return false; }
    bool isVipRoomOpen() const { return false; }
    int getStatusForTickets() const { return 0; }
    /// The machines of the VIP room.
    List<int> getThemeIds() const { return {}; }
    /// Runs a new VIP room scene.
    void runRoomScene() {}
    bool isVipThemeId(int themeId) const { return false; }
    /// The bets of the VIP room, as shares of the balance.
    static List<double> getVipBetRatio() { return {0.02, 0.03, 0.045, 0.1, 0.25, 0.45}; }
    void oncmd(std::string_view command, const Value& data) {}
    void unlockThemeStar(int themeId, int stars) {}
    bool onEnterLobby() { return false; }
    bool isFromeVipScene() const { return false; }
    void resetVipSceneFlag() {}
};

}
