#pragma once

#include "Controllers/Controller.h"

namespace casino {

class BuySaleBtnNode;

/// The personalised timed offers.
// TODO(promotions): not built yet; behaves as a closed feature.
class PromotionControl_v2 : public Singleton<PromotionControl_v2> {
public:
    void onPurchaseSuc() {}
    void closeDialogUI() {}
    void addTimerUI() {}
    void setLobbyTimeUI(Ref<BuySaleBtnNode> button) {}
    void closeLobbyTimeUI() {}
    void showPromotionDialog() {}
    void commonLogic(bool atLogin) {}
};

}
