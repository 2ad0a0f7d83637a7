#pragma once

#include "Controllers/Controller.h"
#include "Controllers/Promotion/TimedOfferRecord.h"
#include "engine/Scheduler.h"

namespace casino {

class BuySaleBtnNode;
class SaleDialog;

/// The timed offers of economy 2: one pack, priced from the player's purchases. While an offer runs, every occasion
/// for a new one shows it again instead. It survives a restart with its price, its coins and its remaining time.
class PromotionControl_v2 : public Singleton<PromotionControl_v2> {
public:
    /// That of the logged-in player.
    static PromotionControl_v2& getInstance();
    /// The levels whose level-up is an occasion for an offer.
    static const List<int>& getTriggerLevelUpList();

    // The occasions.

    /// An entry into the lobby. `atLogin` shows the offer through the lobby's queue of pop-ups.
    void commonLogic(bool atLogin);
    /// The store or a level-up dialog has been closed.
    void closeDialogUI();
    /// `onClosed` is for the plain dialog, which a player who is not yet destitute gets in place of an offer.
    void dealOutOfCoins(Callback<> onClosed = {});

    bool isDealRunning() const { return waitingTimer_ != TimerId::None; }
    /// Shows the current or last offer.
    void showPromotionDialog() { show(false); }
    const StoreItem& getItemData();

    /// Moves the price ladders after any verified purchase; `buyTag` is that purchase's own, empty for an untagged one.
    void onPurchaseSuc(const Value& reply, const std::string& buyTag);
    void noteOutOfCoinsDialog();

    /// Puts the count-down of a running offer on the header.
    void addTimerUI();
    void setLobbyTimeUI(Ref<BuySaleBtnNode> button) { timeUI_ = button; }
    void closeLobbyTimeUI() { timeUI_.reset(); }

private:
    void init() override;
    std::string recordKey() const;
    void save() const;
    void startPromotionTimer(TimedOffer offer, bool queued = false);
    void show(bool queued);
    void showFromQueue(Callback<> next);
    Owned<SaleDialog> makeDialog();
    void notePurchase(const std::string& buyTag);
    std::int64_t secondsLeft() const;
    void resumeTimer();
    void refreshWaitingTime();
    void timeOver();

    std::optional<std::int64_t> userId_;
    TimedOfferRecord localData_;
    TimerId waitingTimer_ = TimerId::None;
    Ref<BuySaleBtnNode> timeUI_;
    Ref<SaleDialog> dialog_;
};

}
