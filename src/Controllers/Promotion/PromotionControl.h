#pragma once

#include "Controllers/Controller.h"
#include "Model/StoreItems.h"
#include "engine/Scheduler.h"

namespace platform {
class Node;
}

namespace casino {

class BuySaleBtnNode;
class FourSaleIcon;
class SaleDialog;

/// The first four are the panels of `FourSaleDialog`; the last is shown in `LobbyPromotionDialog`.
enum class OfferType { VipMembers = 1, BigWin, YouAreVip, BigBet, Lobby };

/// The offer rotation of economies 0 and 1. One offer is always current. After a quarter of an hour it comes due: it
/// opens by itself in the lobby, or flashes its button in a machine, and another takes its place.
class PromotionControl : public Singleton<PromotionControl> {
public:
    /// Asking starts the download of missing art.
    bool isOpen() const;

    /// Adds the count-down to the header, or else, unless `noFallback`, as an icon to `parent`.
    void showLobbyTimeUI(Node& parent, bool noFallback = false);
    void setLobbyTimeUI(Ref<BuySaleBtnNode> button) { saleButton_ = button; }
    void closeLobbyTimeUI() { saleButton_.reset(); }

    /// Opens the current offer. Empty when its art is missing.
    Ref<SaleDialog> manualShowFourSaleDialog(std::string_view showType = {});
    /// The coins of the current offer.
    Coins getItem();

    void onEnterTheme() { bInTheme_ = true; }
    void onExitTheme();

    /// Whether the login's sale has popped up in this run.
    bool getLoginPromotionStatus() const { return bLoginPromotionLimit_; }
    void setLoginPromotionStatus(bool shown) { bLoginPromotionLimit_ = shown; }

    /// Draws the store row of a one-pack sale, leaning to what the player has bought. `fallback` stands for a player
    /// who has bought nothing.
    static int getLobbyPromotionItemIndex(std::optional<int> fallback = {});

private:
    void init() override;
    bool hasTimeUI() const;
    void resumeTimer();
    void refreshWaitingTime();
    void showDialogOnTime();
    void closeDialogUI();
    void updateCurData();
    void switchType();
    Owned<SaleDialog> makeDialog();
    const StoreItem& getCurDialogData();

    OfferType curType_ = OfferType::VipMembers;
    /// The store row of the current offer; 0 until it is drawn.
    int priceIndex_ = 0;
    std::optional<int> lobbyItemIndex_;
    std::optional<StoreItem> curData_;
    std::int64_t waitingStartTime_ = 0;
    std::int64_t waitingTime_ = 0;
    /// The offer has come due and has not been replaced yet.
    bool isOnTime_ = false;
    bool bInTheme_ = false;
    bool bLoginPromotionLimit_ = false;
    TimerId waitingTimer_ = TimerId::None;
    Ref<SaleDialog> dialogUI_;
    Ref<BuySaleBtnNode> saleButton_;
    Ref<FourSaleIcon> icon_;
};

}
