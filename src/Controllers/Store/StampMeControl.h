#pragma once

#include "Controllers/Controller.h"
#include "Model/HeldCoins.h"

namespace platform {
class Node;
}

namespace casino {

/// A punch card as the server last described it.
struct PunchCard {
    static constexpr int kStamps = 4;

    /// The stamps earned.
    int times = 0;
    /// What a full card pays.
    Coins coins = 0;
    /// The seconds until it ends, as of `startTime`.
    std::int64_t left_time = 0;
    std::int64_t startTime = 0;
};

/// The store's punch card: four purchases in time earn a payout. The server decides about stamps and payouts.
class StampMeControl : public Singleton<StampMeControl> {
public:
    static bool isResDownLoad();

    /// `stampInfo` is the list {times, coins, left_time}.
    void setData(const Value& stampInfo, bool fromPurchase = false);
    /// Adds the card, named "stampMe", to the root of a newer store, if there is one to show.
    void onStoreCreate(Node& root, std::string_view storeName = {});
    /// These two stop the card's clock.
    void onStoreClose();
    void onExitLobby() { onStoreClose(); }

    void showHelpLayer(Node& parent);
    /// Pays a full card: `coins` is its prize, of which `unpaid` holds what is still to pay.
    void showCollectLayer(Coins coins, HeldCoins unpaid);
    /// Stamps the purchase dialog, if that purchase earned a stamp.
    void onBuyFinishShow(Node& root);

    /// Goes off for the rest of the run when the card is needed and its pack is out of date.
    bool isOpen = true;

private:
    void init() override;
    bool canShow();

    std::optional<PunchCard> data_;
    bool showBuyFinishEffect_ = false;
    Ref<Node> card_;
};

}
