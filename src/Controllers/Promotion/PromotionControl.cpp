/*
 * Rotates sale offers on a period of 900 seconds, with type, store row and start time kept in
 * preferences across restarts. A repeating timer measures the time left by the clock, updates the
 * count-downs, and on expiry opens the offer or flashes the button. isOnTime_ then holds the
 * refresh still until updateCurData picks another type and starts a new period, or until
 * onExitTheme lets the same offer come due again.
 */
#include "Controllers/Promotion/PromotionControl.h"

#include "Controllers/Guide/GuideControl.h"
#include "Controllers/Login/LoginControl.h"
#include "Controllers/Store/PurchaseControl.h"
#include "Edition.h"
#include "Model/User.h"
#include "UI/Header/BuySaleBtnNode.h"
#include "UI/Promotion/FourSaleDialog.h"
#include "UI/Promotion/FourSaleIcon.h"
#include "UI/Promotion/LobbyPromotionDialog.h"
#include "Utils/Packs.h"
#include "Utils/Socket.h"
#include "Utils/Text.h"
#include "Utils/Timers.h"
#include "engine/Engine.h"
#include "shell/Files.h"
#include "shell/Preferences.h"

#include <algorithm>

namespace casino {
namespace {

constexpr const char* kTypeKey = "KEY_DIALOG_TYPE";
constexpr const char* kRowKey = "KEY_ITEM_INDEX";
constexpr const char* kStartKey = "KEY_WATING_START_TIME";
constexpr std::int64_t kPeriod = 900;
constexpr std::int64_t kGraceAtStartUp = 30;
constexpr double kRefreshInterval = 0.2;
constexpr int kTypes = 5;

/// By type, on top of the player's own bonus.
const List<double> kBonus{110, 100, 50, 80};

bool isGuideRunning() {
    return GuideControl::isOpen() && !GuideControl::getInstance().isOverGuide(GuideType::AllOver);
}

}

void PromotionControl::init() {
    // The clamp keeps a stored number outside 1 to 5 from becoming an invalid OfferType.
    curType_ = static_cast<OfferType>(std::clamp(preferences().getInt(kTypeKey, 1), 1, kTypes));
    priceIndex_ = preferences().getInt(kRowKey);
    waitingStartTime_ = preferences().getInt64(kStartKey, unixTime());
    preferences().setInt(kTypeKey, static_cast<int>(curType_));
    preferences().setInt(kRowKey, priceIndex_);
    preferences().setInt(kStartKey, waitingStartTime_);
    // An offer that ran out while the game was closed still gets 30 seconds. After 300 seconds
    // away the period stays 900 and 600 remain; after 2,000 it becomes 2,030 and 30 remain.
    waitingTime_ = std::max(kPeriod, unixTime() - waitingStartTime_ + kGraceAtStartUp);
}

bool PromotionControl::isOpen() const {
    if (economy().PROMOTION_LOGIC_VERSION == 2 || quor::isReveVir()) return false;
    if (files().exists("fourSaleDialog/flag0330.png")) return true;
    quor::downloadZip("fourSaleDialog", "res/fourSaleDialog");
    return false;
}

bool PromotionControl::hasTimeUI() const {
    return saleButton_ || (icon_ && icon_->isInScene());
}

void PromotionControl::showLobbyTimeUI(Node& parent, bool noFallback) {
    if (!isOpen() || User::getInstance().level < economy().PROMOTION_OPEN_LEVEL || hasTimeUI()) return;
    if (LoginControl::getInstance().newerScreens.lobbyFooter) saleButton_ = BuySaleBtnNode::addToHeader();
    // Also reached when addToHeader gave no button.
    if (!saleButton_ && !noFallback)
        icon_ = parent.add<FourSaleIcon>(
            {.position = {2, edition().GAME_ID == 4 ? 65.0 : 60.0}, .z = 2, .name = "FourSaleIcon"});
    // Runs even if no count-down was added, so the offer can still come due and open by itself.
    resumeTimer();
}

void PromotionControl::resumeTimer() {
    // Nothing here cancels the timer, so later calls must not add a second one.
    if (waitingTimer_ != TimerId::None) return;
    waitingTimer_ = engine().scheduler().every(kRefreshInterval, call([this] { refreshWaitingTime(); }));
    refreshWaitingTime();
}

void PromotionControl::refreshWaitingTime() {
    // While the connection is down the texts stand still, but the time goes on counting, because
    // it is worked out from the start time and not by ticks.
    if (isOnTime_ || !quor::potp().isConnected()) return;
    const std::int64_t left = waitingTime_ - (unixTime() - waitingStartTime_);
    if (left < 0) return showDialogOnTime();

    const std::string text = quor::parseTime(left);
    if (dialogUI_) dialogUI_->updateTime(text);
    if (saleButton_) saleButton_->updateTime(text);
    if (icon_) icon_->updateTime(text);
}

void PromotionControl::showDialogOnTime() {
    isOnTime_ = true;
    // An open dialog is left alone. As isOnTime_ is now set, closeDialogUI will replace the offer
    // when the player closes it.
    if (dialogUI_) return;
    if (!bInTheme_ && !isGuideRunning()) {
        manualShowFourSaleDialog();
    } else if (hasTimeUI()) {
        if (saleButton_) saleButton_->playChangeEffect();
        // The change of offer is put off so that the button's effect can play first.
        quor::laterCall(1, call([this] { updateCurData(); }));
    }
}

void PromotionControl::onExitTheme() {
    bInTheme_ = false;
    // The count-down then finds the offer overdue again, and opens it in the lobby.
    if (isOnTime_) quor::laterCall(2, call([this] { isOnTime_ = false; }));
}

void PromotionControl::closeDialogUI() {
    dialogUI_.reset();
    // Closing a dialog before the offer is due keeps the same offer and its running count-down.
    if (isOnTime_) updateCurData();
}

void PromotionControl::updateCurData() {
    switchType();
    lobbyItemIndex_.reset();
    // Row 0 stands for not drawn, which makes the next getCurDialogData draw a row for the new
    // type.
    priceIndex_ = 0;
    isOnTime_ = false;
    waitingTime_ = kPeriod;
    waitingStartTime_ = unixTime();
    preferences().setInt(kStartKey, waitingStartTime_);
    preferences().setInt(kTypeKey, static_cast<int>(curType_));
}

// The step is never a full round, so the type always changes: type 4 with a step of 3 gives 7,
// which wraps to 2. The cached pack belongs to the old type and has to go with it.
void PromotionControl::switchType() {
    curType_ = static_cast<OfferType>(wrapIndex(static_cast<int>(curType_) + rng().between(1, kTypes - 1), kTypes));
    curData_.reset();
}

Ref<SaleDialog> PromotionControl::manualShowFourSaleDialog(std::string_view showType) {
    const Owned<SaleDialog> dialog = makeDialog();
    if (!dialog) return {};
    dialog->setShowType(showType);
    dialog->addExitHandler(call([this] { closeDialogUI(); }));
    // An offer that opens because it came due has a negative remainder, which is shown as zero.
    dialog->updateTime(quor::parseTime(std::max<std::int64_t>(waitingStartTime_ + waitingTime_ - unixTime(), 0)));
    dialog->show();
    dialogUI_ = dialog;
    return dialogUI_;
}

// A lobby offer that cannot be shown falls through to a panel instead. The result is empty only
// when the panel art is missing too.
Owned<SaleDialog> PromotionControl::makeDialog() {
    if (curType_ == OfferType::Lobby && LobbyPromotionDialog::checkCanShow()) {
        if (!lobbyItemIndex_) lobbyItemIndex_ = getLobbyPromotionItemIndex();
        if (auto dialog = LobbyPromotionDialog::tryShow(LobbyPromotionDialog::Kind::lobby, lobbyItemIndex_))
            return dialog;
    }
    // This call must come before the dialog is created: it may move curType_ away from Lobby, and
    // the panel has to get the type that matches the pack.
    const StoreItem& pack = getCurDialogData();
    return FourSaleDialog::hasRes() ? create<FourSaleDialog>(curType_, pack) : nullptr;
}

Coins PromotionControl::getItem() {
    if (curType_ == OfferType::Lobby && LobbyPromotionDialog::checkCanShow()) {
        // The pack that is weighed must be the one that then opens.
        if (!lobbyItemIndex_) lobbyItemIndex_ = getLobbyPromotionItemIndex();
        return LobbyPromotionDialog::getItem(lobbyItemIndex_).coins;
    }
    return getCurDialogData().coins;
}

const StoreItem& PromotionControl::getCurDialogData() {
    // kBonus has entries for the first four types only, so Lobby must be left before the type
    // serves as an index. One switch is enough, since it never lands on the same type.
    if (curType_ == OfferType::Lobby) switchType();
    if (curData_) return *curData_;

    const int type = static_cast<int>(curType_);
    // A saved row that the price table does not have is drawn anew, just like the 0 of a fresh
    // offer.
    if (!economy().STORE_PRICE.has(priceIndex_))
        priceIndex_ =
            quor::systemtools_dating_cuxiao(PurchaseControl::buyItemCntWithPrice().value_or(List<int>()), type);
    preferences().setInt(kRowKey, priceIndex_);
    // The two percentages are added, not multiplied: a player's ratio of 50 and a type bonus of
    // 100 make 150.
    curData_ = quor::getSingleItem(priceIndex_, User::getInstance().saleRatio.valueOr(priceIndex_) + kBonus[type]);
    return *curData_;
}

int PromotionControl::getLobbyPromotionItemIndex(std::optional<int> fallback) {
    const std::optional<List<int>> counts = PurchaseControl::buyItemCntWithPrice();
    // The fallback counts only when there are no purchase counts at all; without a fallback the
    // draw works from an empty list.
    return !counts && fallback ? *fallback : quor::systemtools_zhuti_cuxiao(counts.value_or(List<int>()));
}

}
