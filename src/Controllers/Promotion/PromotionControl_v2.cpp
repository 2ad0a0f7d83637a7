/*
 * Runs one timed offer at a time and keeps it in a record stored per user. Each occasion either
 * shows the running offer again or may call startPromotionTimer, which fixes the pack, starts a
 * half-second timer and shows the dialog. The timer id doubles as the running flag, so the order
 * in which it is set and cleared matters. Purchases update the price memory in the record and can
 * end the offer.
 */
#include "Controllers/Promotion/PromotionControl_v2.h"

#include "Controllers/Lobby/LobbyControl.h"
#include "Controllers/Login/LoginControl.h"
#include "Controllers/Store/PurchaseControl.h"
#include "Model/User.h"
#include "UI/Header/BuySaleBtnNode.h"
#include "UI/Promotion/LobbyPromotionDialog.h"
#include "UI/Promotion/OutOfCoinsDialog.h"
#include "Utils/Text.h"
#include "engine/Engine.h"

#include <algorithm>

namespace casino {
namespace {

constexpr int kPopUpPriority = 6;
constexpr double kRefreshInterval = 0.5;
/// From this many purchases on a player gets no bonus offers.
constexpr int kRegularBuyer = 5;
constexpr std::int64_t kPauseBetweenT2 = 3600;
constexpr double kDestituteCoins = 4300;

std::string dateOf(std::int64_t time) {
    return quor::localTimeText("%Y-%m-%d", time);
}

// Compares local calendar days, not 24 hours: something shown at 23:59 is no longer today two
// minutes later.
bool isToday(std::int64_t time) {
    return dateOf(time) == dateOf(unixTime());
}

bool isRegularBuyer() {
    return User::getInstance().purchase_cnt >= kRegularBuyer;
}

List<int> triggerLevels() {
    // Keep the list ascending: closeDialogUI takes its first entry, 10, as the lowest level that
    // gets an offer.
    List<int> levels{10, 20, 30, 40, 50, 75};
    for (int level : range(100, 2000, 100))
        levels.push(level);
    levels.append({2200, 2400, 2600, 2800, 3000, 3500, 4000, 6000, 8000, 10'000, 15'000, 20'000, 25'000, 30'000});
    return levels;
}

}

PromotionControl_v2& PromotionControl_v2::getInstance() {
    // After a change of account the old instance is dropped, and the next call builds one whose
    // init loads the new player's record.
    if (Singleton::getInstance().userId_ != User::getInstance().user_id) removeInstance();
    return Singleton::getInstance();
}

const List<int>& PromotionControl_v2::getTriggerLevelUpList() {
    static const List<int> kLevels = triggerLevels();
    return kLevels;
}

void PromotionControl_v2::init() {
    // Must be set before the record is loaded, because recordKey is made from it.
    userId_ = User::getInstance().user_id;
    localData_ = TimedOfferRecord::from(LoginControl::getInstance().getDBWithKey(recordKey()));
    if (secondsLeft() > 0) resumeTimer();
}

std::string PromotionControl_v2::recordKey() const {
    return fmt::format("promotion_v2_local_data{}", userId_.value_or(0));
}

void PromotionControl_v2::save() const {
    LoginControl::getInstance().saveDBWithKey(recordKey(), localData_);
}

void PromotionControl_v2::commonLogic(bool atLogin) {
    // The very first login brings no offer.
    if (atLogin && User::getInstance().login_count == 1) return;
    if (isDealRunning()) return show(atLogin);
    // At most one T1_240 starts per calendar day, and none from the fifth purchase on. Otherwise
    // T2_20 follows once an hour has passed since a T2 offer was last shown; before that nothing
    // appears.
    if (!isToday(localData_.last_show_t1_240_date) && !isRegularBuyer())
        startPromotionTimer(TimedOffer::T1_240, atLogin);
    else if (unixTime() - localData_.last_show_t2_date >= kPauseBetweenT2)
        startPromotionTimer(TimedOffer::T2_20, atLogin);
}

void PromotionControl_v2::closeDialogUI() {
    if (isDealRunning() || User::getInstance().level >= getTriggerLevelUpList().front()) commonLogic(false);
}

void PromotionControl_v2::dealOutOfCoins(Callback<> onClosed) {
    if (isDealRunning()) return showPromotionDialog();
    // The limit grows with the player's factor: at a factor of 2, holding 8,600 coins or fewer
    // counts as destitute.
    const bool hasSomeCoins = static_cast<double>(User::getInstance().coins) > kDestituteCoins * personalCoinFactor();
    const bool bonusIsSpent = localData_.last_buy_t1_date == dateOf(unixTime()) || isRegularBuyer();
    // With coins left and the bonus unspent, the plain dialog comes only until it has been noted
    // for today; the next time brings T1_10. A destitute player gets an offer in either case.
    if (hasSomeCoins && (bonusIsSpent || !isToday(localData_.last_show_outofcoins_date)))
        create<OutOfCoinsDialog>(std::move(onClosed))->show();
    else
        startPromotionTimer(bonusIsSpent ? TimedOffer::T2_10 : TimedOffer::T1_10);
}

void PromotionControl_v2::noteOutOfCoinsDialog() {
    localData_.last_show_outofcoins_date = unixTime();
    save();
}

void PromotionControl_v2::startPromotionTimer(TimedOffer offer, bool queued) {
    localData_.show_tpye = offer;
    localData_.last_show_time = unixTime();
    // Without this, getItemData would return the previous offer's pack.
    localData_.showing_itemdata.reset();
    getItemData();
    // The timer must run before addTimerUI, which does nothing unless an offer is running. The
    // closing call to show also saves the new pack and start time.
    resumeTimer();
    addTimerUI();
    show(queued);
}

const StoreItem& PromotionControl_v2::getItemData() {
    std::optional<StoreItem>& item = localData_.showing_itemdata;
    // A pack stays fixed until startPromotionTimer clears it, so showing an offer again cannot
    // change its price. Only a fresh draw is written back as the last price of its kind.
    if (item) return *item;
    const TimedKind kind = localData_.show_tpye ? kindOf(*localData_.show_tpye) : TimedKind::T2;
    item = localData_.nextItem(kind);
    (kind == TimedKind::T1 ? localData_.last_t1_price : localData_.last_t2_price) = item->price.dollars();
    return *item;
}

void PromotionControl_v2::show(bool queued) {
    const std::optional<TimedOffer> offer = localData_.show_tpye;
    if (!offer) return;
    // Both dates are set on request, even if the dialog still has to wait in the queue. Showing a
    // running offer again moves them too, so the hour between T2 offers counts from the last
    // showing.
    if (offer == TimedOffer::T1_240) localData_.last_show_t1_240_date = unixTime();
    if (kindOf(*offer) == TimedKind::T2) localData_.last_show_t2_date = unixTime();
    save();

    if (queued)
        LobbyControl::getInstance().insertLoginPopDialog(call([this](Callback<> next) { showFromQueue(next); }),
                                                         kPopUpPriority);
    else if (const Owned<SaleDialog> dialog = makeDialog())
        dialog->show();
}

void PromotionControl_v2::showFromQueue(Callback<> next) {
    // The offer may have ended, or been bought, while it waited.
    Owned<SaleDialog> dialog = isDealRunning() ? makeDialog() : nullptr;
    // The queue's callback is called here or handed to showSale, so a dropped offer does not hold
    // up the pop-ups behind it.
    if (!dialog) return next();
    LobbyControl::getInstance().showSale(std::move(dialog), std::move(next));
}

// Needs an offer type in the record. show tests for one, and a running timer implies one, because
// notePurchase stops the timer before it clears the type.
Owned<SaleDialog> PromotionControl_v2::makeDialog() {
    Owned<SaleDialog> dialog = LobbyPromotionDialog::tryShow(kindOf(*localData_.show_tpye));
    dialog_ = dialog;
    // Gives the new dialog its time at once instead of at the next tick. An offer that has ended
    // is shown without this update.
    if (isDealRunning()) refreshWaitingTime();
    return dialog;
}

void PromotionControl_v2::onPurchaseSuc(const Value& reply, const std::string& buyTag) {
    // The purchase's own tag: the one last sent may belong to another receipt, or to an earlier run.
    if (!buyTag.empty()) notePurchase(buyTag);
    // Both prices are worked out after notePurchase has updated the record.
    localData_.last_t1_price = localData_.calcT1Price().dollars();
    localData_.last_t2_price = localData_.calcT2Price().dollars();
    // Keeps the lowest price paid, with 0 or less meaning none yet: payments of 4.99, 1.99 and
    // 9.99 leave 4.99, 1.99 and 1.99. A reply without a number changes nothing.
    if (const std::optional<double> paid = reply["last_purchase"].optDouble())
        localData_.min_buy_price = localData_.min_buy_price > 0 ? std::min(localData_.min_buy_price, *paid) : *paid;
    save();
}

void PromotionControl_v2::notePurchase(const std::string& buyTag) {
    // A negative count is treated as zero, so -1 becomes 1.
    const auto countUp = [](int& count) { count = std::max(count, 0) + 1; };
    const std::optional<TimedKind> kind = kindOfTag(buyTag);
    localData_.last_buytag = buyTag;
    if (kind == TimedKind::T1)
        localData_.last_buy_t1_date = dateOf(unixTime());
    else
        countUp(localData_.not_t1_buycnt);
    // A T1 purchase raises only this count and a T2 purchase only the other; a tag of neither kind
    // raises both.
    if (kind != TimedKind::T2) countUp(localData_.not_t2_buycnt);
    localData_.isMaxPurchaseChange =
        User::getInstance().max_purchase != PurchaseControl::getInstance().before_max_purchase;
    // Buying something other than a timed offer leaves a running one in place.
    if (!kind) return;
    timeOver();
    localData_.show_tpye.reset();
}

void PromotionControl_v2::addTimerUI() {
    if (!isDealRunning() || timeUI_) return;
    timeUI_ = BuySaleBtnNode::addToHeader();
    refreshWaitingTime();
}

std::int64_t PromotionControl_v2::secondsLeft() const {
    const std::optional<TimedOffer> offer = localData_.show_tpye;
    // The clock decides, so time spent with the game closed counts: an offer of 600 seconds
    // started 100 seconds ago has 500 left. With no offer the result is -1, which
    // refreshWaitingTime takes as ended.
    return offer ? localData_.last_show_time + secondsOf(*offer) - unixTime() : -1;
}

void PromotionControl_v2::resumeTimer() {
    // A new offer can start while an old timer id is still held; cancelling it first avoids two
    // timers.
    engine().scheduler().cancel(waitingTimer_);
    waitingTimer_ = engine().scheduler().every(kRefreshInterval, call([this] { refreshWaitingTime(); }));
    refreshWaitingTime();
}

void PromotionControl_v2::refreshWaitingTime() {
    const std::int64_t left = secondsLeft();
    // At exactly 0 the offer still runs and shows its last second; it ends below that.
    if (left < 0) return timeOver();
    const std::string text = quor::parseTime(left);
    if (timeUI_) timeUI_->updateTime(text);
    if (dialog_) dialog_->updateTime(text);
}

void PromotionControl_v2::timeOver() {
    // Each field is emptied before its old value is used, so isDealRunning is already false when
    // the button is removed. The record keeps type and pack, which lets showPromotionDialog show
    // the last offer again, and an open dialog stays up.
    engine().scheduler().cancel(std::exchange(waitingTimer_, TimerId::None));
    if (const Ref<BuySaleBtnNode> button = std::exchange(timeUI_, nullptr)) button->removeFromParent();
}

}
