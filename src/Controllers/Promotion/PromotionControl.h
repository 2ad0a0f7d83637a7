#pragma once

#include "Controllers/Controller.h"

namespace platform {
class Node;
}

namespace casino {

class BuySaleBtnNode;

/// The four-sale offer rotation.
// TODO(promotions): not built yet; behaves as a closed feature.
class PromotionControl : public Singleton<PromotionControl> {
public:
    void onEnterTheme() {}
    void onExitTheme() {}
    void showLobbyTimeUI(Node& parent, bool noFallback = false) {}
    void setLobbyTimeUI(Ref<BuySaleBtnNode> button) {}
    void closeLobbyTimeUI() {}
    void manualShowFourSaleDialog() {}
    bool getLoginPromotionStatus() const { return false; }
    void setLoginPromotionStatus(bool shown) {}
};

}
