#pragma once

#include "Controllers/Controller.h"

namespace platform {
class Node;
}

namespace casino {

/// Lucky codes and loyalty points.
// TODO(lucky codes): not built yet; behaves as a closed feature.
class LuckyCodeControl : public Singleton<LuckyCodeControl> {
public:
    bool isOpen() const { return false; }
    bool isReady() const { return false; }
    void initData(const Value& loginReply) {}
    void addLoyaltyPoint(int points) {}
    void onEnterLobby() {}
    void showMain() {}
    void onBuyFinishShow(Node& root) {}

    int social_points = 0;
    /// Set while a reward waits.
    std::optional<int> friendsCount;
    bool isCollected = false;
    /// Pays the reward for friends who used the code, and then runs the lobby entry again.
    void showCollectLayer(Ref<Node> layer) {}
    bool isUseLuckyCodeSecPage() const { return false; }
    void initLCSecPage(Node& page, int area) {}
};

}
