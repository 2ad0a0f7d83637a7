#pragma once

#include "Controllers/Controller.h"
#include "Controllers/Footer/PayWheelData.h"
#include "Model/HeldCoins.h"

namespace platform {
class Node;
}

namespace casino {

class PayWheelDialog;

/// The wheel of the mega bonus, and the golden one that is sold after it.
class PayWheelControl : public Singleton<PayWheelControl> {
public:
    static bool isOpen();
    static bool isDownLoadSuc();
    static void downloadPack();
    /// Of one spin of the golden wheel.
    static Price priceAt(int level);

    /// Collects the mega bonus; the answer opens the wheel. Gives the request's number, or 0 when it was dropped.
    std::uint64_t requestInfo();
    void setData(const Value& info);
    /// Opens the wheel as soon as its pack is there and the lobby is showing.
    void showMegaBonus();
    /// Called whenever the wheel has closed.
    void setCallBack(Callback<> callback) { callback_ = std::move(callback); }

    // Two hints, each of which shows twice on a device.
    void onEnterLobby();
    void onCanCollectFooterBonus(Ref<Node> footer);

private:
    std::optional<PayWheelData> data_;
    /// The server pays the free wheel with its answer: a balance that it tells meanwhile leaves the win to the wheel.
    HeldCoins freeWin_;
    /// As the server was told it.
    std::optional<Price> buy_price_;
    bool waitsForLobby_ = false;
    Ref<PayWheelDialog> dialog_;
    Callback<> callback_;
};

}
