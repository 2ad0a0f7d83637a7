#pragma once

#include "Controllers/Controller.h"
#include "Edition.h"

namespace platform {
class Node;
}

namespace casino {

/// The wheel of the mega bonus, and the golden one that is sold after it.
// TODO(pay wheel): not built yet; only its switch is here.
class PayWheelControl : public Singleton<PayWheelControl> {
public:
    static bool isOpen() { return edition().PAY_WHEEL_SWITCH; }
    static bool isDownLoadSuc() { return false; }
    static void downloadPack() {}
    void requestInfo() {}
    void setData(const Value& info) {}
    void showMegaBonus() {}
    void onEnterLobby() {}
    void onCanCollectFooterBonus(Ref<Node> footer) {}
};

}
