/*
 * Picks the one sale dialog to offer the player, and delivers the free-coins gifts that the server
 * sends. getSaleDialog tries promotion, happy hour and first purchase in that order, then turns to
 * the lobby. The two halves meet in the user's forbidList.firstPurchase: a gift sets it, and the
 * next getSaleDialog that gets as far as the first-purchase offer clears it and skips that offer.
 */
#include "Controllers/Promotion/SaleControl.h"

#include "Controllers/Events/EventControl.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "Edition.h"
#include "UI/Promotion/FirstPurchaseDialog.h"
#include "UI/Promotion/FreecoinsDialog.h"
#include "UI/Promotion/HappyHourDailog.h"
#include "UI/Promotion/HappyHourIcon.h"
#include "UI/Promotion/LobbyPromotionDialog.h"
#include "UI/Promotion/PromotionDialog.h"

namespace casino {
namespace {

constexpr int kHappyHourChance = 60;
constexpr int kFreeCoinsGift = 1;
constexpr int kGiftPriority = 4;

// The value is not read. Its initialiser runs at start-up and gives the user model the function
// through which a gift reaches checkCmdGainSome.
[[maybe_unused]] const bool kShowsGifts = [] {
    User::screens().gift = [](const Value& record, GiftSource source) {
        SaleControl::getInstance().checkCmdGainSome(record, source);
    };
    return true;
}();

}

Owned<SaleDialog> SaleControl::tryShowPromotionDialog() {
    if (edition().IS_NEW_COINS) return LobbyPromotionDialog::tryShow(LobbyPromotionDialog::Kind::newlogin);
    return PromotionDialog::hasRes() ? create<PromotionDialog>() : nullptr;
}

Owned<SaleDialog> SaleControl::getSaleDialog(SaleChoice choice) {
    User& user = User::getInstance();
    const bool restricted = edition().AUSTRILIA_SWITCH;
    // A restricted edition stops here even with an empty result, so it reaches neither the offers
    // below nor the lobby's pop-up.
    if (choice.tryPromotion)
        if (Owned<SaleDialog> promotion = tryShowPromotionDialog(); promotion || restricted) return promotion;

    if (choice.allowHappyHour && user.first_store_buy != 0 && HappyHourDailog::canShow() &&
        rng().between(0, 100) < kHappyHourChance)
        return create<HappyHourDailog>();

    const std::optional<FirstPurchaseType> type = user.getFirstPurgeType();
    // The exchange stands before the type check, so the mark is used up even when the player has
    // no first-purchase type.
    if (!std::exchange(user.forbidList.firstPurchase, false) && type)
        if (const int duration = user.getFirstPurgeDuration(); duration > 0 && !restricted)
            return create<FirstPurchaseDialog>(FirstPurchaseOffer::forPlayer(*type), duration);

    LobbyControl::getInstance().showDialog(true);
    return {};
}

Ref<Node> SaleControl::getSaleIcon() {
    if (User::getInstance().first_store_buy == 0 || !HappyHourDailog::canShow()) return {};
    return HappyHourIcon::addToVessel(*User::getInstance().happyHourLeft());
}

void SaleControl::checkCmdGainSome(const Value& record, GiftSource source) {
    if (record["mu_type"] != kFreeCoinsGift || !FreecoinsDialog::hasRes()) return;
    User::getInstance().forbidList.firstPurchase = true;
    const LobbyControl::PopUp show =
        call([gift = FreeCoins::from(record)](Callback<> next) { create<FreecoinsDialog>(gift, next)->show(); });

    LobbyControl& lobby = LobbyControl::getInstance();
    if (source == GiftSource::Login)
        // Named, since every login repeats a gift that still waits, and it is to be paid once.
        lobby.setLoginPopDialog("modify_user_" + record["mu_id"].asText(), show, kGiftPriority);
    else if (EventControl::getInstance().themeCtl)
        lobby.setLoginPopDialog("modify_user_no1", show, kGiftPriority);
    else
        show({});
}

}
