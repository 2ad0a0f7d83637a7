#pragma once

#include "Controllers/Controller.h"
#include "Controllers/Store/PurchaseOrder.h"
#include "Model/StoreItems.h"

namespace platform {
class Node;
}

namespace casino {

/// In "UI/Store/StoreScreen.h".
class StoreScreen;

/// Stands for the free-coins slot among the display indexes.
inline constexpr int kVideoSlot = -1;

struct MonthCard {
    Price price;
    /// Paid each day.
    Coins coins = 0;
    std::string item;
    int vipPoints = 0;
};

/// The store's sale ratios, as the buy-one-get-more event has raised them.
struct StoreSale {
    List<double> ratios;
    std::string tag = {};
    std::optional<int> freeCount = {};
};

/// The pictures of the running sale period. Empty ones leave the layout's own.
struct StoreArt {
    std::string title;
    std::string background;
    /// Highlighted and plain rows, each at rest and pressed.
    List<std::string> rows = {};
    std::string badge = {};
    /// At rest and pressed.
    List<std::string> close = {};
};

/// A coin pack about to be bought.
struct PackPurchase {
    std::string item;
    Price price;
    /// Runs when the store has taken the money; for the lucky spin's own payment, when that is verified.
    Callback<> callback = {};
    std::string whereTag = {};
    std::optional<double> saleRatio = {};
    FollowUp otherFlags = FollowUp::None;
    /// The extra coins of the lucky spin's own payment.
    std::optional<Coins> XtraSpinCoins = {};
};

/// Every decision of the coin store that does not depend on its layout.
class StoreControl : public Singleton<StoreControl> {
public:
    /// The store of this edition and economy, for the caller to show. `source` is logged when a purchase goes through.
    Owned<StoreScreen> getStoreDialog(std::string_view source = {});
    /// Whether the second generation's art has come. Asking starts its download.
    bool isOpen() const;

    // Packs. A display index counts them from the dearest.

    List<int> getStoreDisplayIndexs() const;
    List<int> getStoreDisplayIndexsIncludeVideo() const;
    StoreSale pubEventAdjustSaleRatio(const List<double>& ratios) const;
    List<StoreItem> getPurchaseItems(const List<double>& ratios, std::string_view eventTag);
    List<StoreItem> adjustSaleRatioByAct(List<StoreItem> items) const;
    int getStoreVipPoint(int index) const;
    int getStoreLpoint(int index) const;
    static std::string_view getStoreBottomDesc();
    bool isFirstPurchase() const;

    void startPurchase(const PackPurchase& pack);
    /// The order for a pack, with the store's tag and prefix and its chance of the second-purchase offer.
    PurchaseOrder packOrder(std::string_view item, Price price) const;
    void buyPack(PurchaseOrder order);

    // Sale periods.

    bool isBlackFridayActOpen() const;
    bool isBlastPicksOpen() const;
    bool isCyberMondayOpen() const;
    bool isUseActRes() const;
    StoreArt getActRes() const;
    bool isBuyOneFreeN() const;
    double getBuyOneFreeNLeftTime() const;

    // The month card.

    bool isShowMonthCard() const;
    /// Whether the player has come far enough for the single card.
    bool qualifiesForMonthCard() const;
    MonthCard getMonthCard();
    static MonthCard singleMonthCard();
    std::optional<int> getMonthCardIndex() const;
    /// Whole days, so 0 on the last one; nothing while no card runs.
    std::optional<int> getMonthCardLeftDayNum() const;
    int getFormerMonthCard() const;
    void setCurrentMonthCard(int index);
    void startBuyMonthCard(Callback<> callback);

    // Free coins.

    bool isShowVideo() const;
    bool isVideoReady() const;
    void startSeeVideo();
    /// What the store's video slot pays: half a video's coins while the free reward waits, as it pays no more.
    Coins getStoreVideoReward() const;
    std::string getStoreVideoDesc() const;
    /// These two tell the open store, half a second later.
    void closeVideo();
    void checkOutNextVideo();
    /// The store's daily bonus by what the player has now.
    using DailyBonusAmount = Coins (*)();
    /// Asks the server to pay the daily bonus, which then no longer waits; `paid` is what the store has credited.
    void collectDailyBonus(Coins paid, DailyBonusAmount amountNow);
    /// The server says that the bonus is waiting.
    void offerDailyBonus();
    /// The server's answer to the collect, with its balance.
    void onDailyBonusAnswered(const Value& reply);

    // A visit.

    void onEnterStore();
    void onExitStore();
    void outOfCoinsStatus(bool outOfCoins) { bOutOfCoins_ = outOfCoins; }
    bool getOutOfCoinsStatus() const { return bOutOfCoins_; }
    /// The machine being played, or 0.
    static int currentThemeId();

    /// Where the store was opened from, such as "lobbyheader". The opener sets it and closing clears it.
    std::string storelocation;
    /// Whether the store's free daily bonus is waiting.
    bool hasDailyBonus = false;
    /// The sale tag of the packs last built; part of their buy tag.
    std::string event2Tag;
    /// The lucky spin's own payment: it adds its callback and coins to a copy and passes that to `startPurchase`.
    PackPurchase XtraSpinInfos;

private:
    void leadToLuckySpin(PurchaseOrder& order, const PackPurchase& pack);
    void coverScene();
    void uncoverScene();
    void openLuckySpin(const PackPurchase& pack);
    void onSendThemeIdToNuvi() const;
    void onSendStayTimeToNuvi() const;

    /// Keeps touches off the scene between a payment and the lucky spin that follows it.
    Ref<Node> cover_;
    bool bOutOfCoins_ = false;
    std::optional<std::int64_t> createstoretime_;
    /// Set while the collect of the daily bonus waits for its answer.
    std::optional<int> collectedInSession_;
    /// Where the collect stands in the server's order (`User::collectMark`).
    std::uint64_t collectAfter_ = 0;
    /// The collect itself: a later one's answer would meet its await, were its own lost.
    std::uint64_t dailyBonusRequest_ = 0;
    Coins dailyBonusPaid_ = 0;
    DailyBonusAmount dailyBonusNow_ = nullptr;
};

}
