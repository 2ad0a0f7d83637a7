// What a verified purchase does to the player, and what the store needs of a login.

#include "Controllers/Events/ActivityCenterControl.h"
#include "Controllers/Events/EventControl21.h"
#include "Controllers/Login/LoginControl.h"
#include "Controllers/Piggy/ZuduzControl.h"
#include "Controllers/Quests/BlastController.h"
#include "Controllers/Social/LuckyCodeControl.h"
#include "Controllers/Store/PurchaseControl.h"
#include "Controllers/Store/PurchaseReports.h"
#include "Controllers/Store/StampMeControl.h"
#include "Edition.h"
#include "Model/StoreItems.h"
#include "Model/User.h"
#include "Utils/Packs.h"
#include "Utils/Screens.h"
#include "plugins/Adjust.h"
#include "plugins/store/AppleIAP.h"

namespace casino {
namespace {

/// Makes one reply of the pack's and the lucky spin's, so that the player collects both at once.
void mergeAwards(const Value& earlier, Value& later) {
    for (const char* key : {"win_slotstamp", "st_full_group"}) {
        Value all = earlier[key].clone();
        for (const Value& entry : later[key])
            all.push(entry);
        later.set(key, all);
    }
    // The server credited each purchase's holiday bonus, and the one dialog pays them together.
    for (const char* key : {"buy_coins", "stamp_coin", "st_full_coins", "social_points_delta", "halloween_coins"})
        if (earlier[key]) later.set(key, earlier[key].asInt64() + later[key].asInt64());
    for (const char* key : {"st_complete", "st_complete_coins", "halloween_rate"})
        if (!later[key]) later.set(key, earlier[key]);
}

/// A purchase's amounts are added up and paid, so one that is no amount pays nothing.
void keepAmounts(Value& reply) {
    for (const char* key : {"buy_coins", "halloween_coins", "stamp_coin", "st_full_coins", "buy_coins_cache"})
        if (reply.has(key) && !replyCoins(reply[key], key)) reply.erase(key);
}

/// What the server credited for a purchase, and its dialogs pay.
Coins heldCoinsOf(const Value& reply) {
    return reply["buy_coins"].asInt64() + reply["halloween_coins"].asInt64() + reply["stamp_coin"].asInt64();
}

/// The balance holds them already: the purchase shows no coins, and its stamps and offers follow as ever.
void forgetCountedCoins(Value& reply) {
    if (reply["buy_coins"]) reply.set("buy_coins", 0);
    reply.erase("halloween_coins");
    reply.erase("stamp_coin");
}

/// The product id held the holiday gift too; its dialog shows the two apart.
void splitOffHolidayGift(Value& reply, std::string_view buyTag) {
    if (!ActivityCenterControl::getInstance().isShowChristmasStorePuchaseGift() || buyTag == TAG_MONTH_CARD_BUY) return;
    EventControl21& gift = EventControl21::getInstance();
    if (!gift.ratio || !gift.originCoins) return;
    // The server's own holiday bonus came on top of the pack and its gift: the gift stays inside the bought coins, and
    // the bonus keeps the rate and coins that the server credited.
    if (reply["halloween_rate"] && reply["halloween_coins"]) return gift.originCoins.reset();
    const Coins giftCoins = roundCoins(*gift.ratio / 100.0 * static_cast<double>(*gift.originCoins));
    // Coins that a balance has counted already leave nothing to split.
    if (reply["buy_coins"].asInt64() < giftCoins) return;
    reply.set("halloween_rate", gift.ratio).set("halloween_coins", giftCoins);
    reply.set("buy_coins", reply["buy_coins"].asInt64() - giftCoins);
}

}

void User::loginPayFunc() {
    for (VerifiedPurchase& purchase : std::exchange(purchasesBeforeLobby_, {})) {
        // A machine entered before the lobby brought a balance that holds them.
        if (purchase.held.take() < heldCoinsOf(purchase.reply)) forgetCountedCoins(purchase.reply);
        onPurchaseVerified(std::move(purchase));
    }
}

// The login reply has brought their coins, so applying them would pay twice.
void User::forgetWaitingPurchases() {
    purchasesBeforeLobby_.clear();
    heldPurchases_.clear();
    cache_buy_coins.reset();
    shouldSecondBuyItem.clear();
}

void User::onPurchaseVerified(VerifiedPurchase purchase) {
    keepAmounts(purchase.reply);
    // A link can lead from the loading screen straight into a machine, where there is no need to wait.
    if (neverEnterLobby && !quor::isInTheme()) {
        // Until the lobby pays them, a raise to the server's balance leaves them to it.
        purchase.held.hold(heldCoinsOf(purchase.reply));
        return purchasesBeforeLobby_.push(std::move(purchase));
    }
    if (total_purchase == 0 && heldPurchases_.empty())
        Adjust::getInstance().trackEvent(edition().adjust.ADJUST_NEWPAYER);
    if (purchase.followUp == FollowUp::None) return applyPurchase(std::move(purchase));

    if (screenOf(purchase.followUp) == FollowUp::XtraSpin) cache_buy_coins = purchase.reply["buy_coins"].optInt64();
    // A raise to the server's balance while its screen is open must leave these coins to the screen.
    purchase.held.hold(heldCoinsOf(purchase.reply));
    heldPurchases_.push(std::move(purchase));
}

void User::reDoIabVerify(FollowUp screen, std::optional<Coins> otherCoins) {
    // One that waits for the lobby is paid there as a plain purchase: its screen is gone.
    for (VerifiedPurchase& waiting : purchasesBeforeLobby_)
        if (screenOf(waiting.followUp) == screenOf(screen)) waiting.followUp = FollowUp::None;
    List<VerifiedPurchase> released;
    for (VerifiedPurchase& held : std::exchange(heldPurchases_, {}))
        (screenOf(held.followUp) == screenOf(screen) ? released : heldPurchases_).push(std::move(held));
    if (screenOf(screen) == FollowUp::XtraSpin) cache_buy_coins.reset();
    if (released.empty()) return;
    // The dialog that pays them holds them from here on, unless a machine's entry has brought them since.
    Coins counted = 0;
    for (VerifiedPurchase& held : released) {
        const Coins owed = heldCoinsOf(held.reply);
        if (held.held.take() >= owed) continue;
        counted += owed;
        forgetCountedCoins(held.reply);
    }

    while (released.size() > 1) {
        const Value earlier = released.popFront().reply;
        addToHistory(earlier);
        mergeAwards(earlier, released.front().reply);
    }
    // The screen's own figure, but never more than the server credited: a store that names only its products sells
    // the lucky spin as the pack again, and is paid the pack.
    if (otherCoins) {
        Value& reply = released.front().reply;
        const Coins shown = std::max<Coins>(*otherCoins - counted, 0);
        reply.set("buy_coins", reply["buy_coins"] ? std::min(shown, reply["buy_coins"].asInt64()) : shown);
    }
    applyPurchase(released.popFront());
}

void User::applyPurchase(VerifiedPurchase purchase) {
    Value& reply = purchase.reply;
    refreshVip(reply);
    addToHistory(reply);
    if (const auto points = reply["social_points_delta"].optInt()) {
        social_points_delta = *points;
        LuckyCodeControl::getInstance().addLoyaltyPoint(*points);
    }
    if (reply["buy_coins"]) giveBoughtCoins(reply, purchase.buyTag);
    if (reply["sale_history"]) checkFreePack(reply);
    if (storeFirstPurchaseRatio > 0 && first_store_buy != 0) {
        storeFirstPurchaseRatio = 0;
        for (int row : storeSaleRatio.indices())
            storeSaleRatio[row] = saleRatio.valueOr(row);
    }
    ZuduzControl::getInstance().freshInfoAterPay();
}

void User::addToHistory(const Value& reply) {
    first_store_buy = reply["first_store_buy"].asInt(first_store_buy);
    if (!reply["last_purchase"]) return;
    last_purchase = reply["last_purchase"].asDouble();
    last_purchase_time = 0;
    max_purchase = std::max(max_purchase, last_purchase);
    total_purchase += last_purchase;
    ++purchase_cnt;
}

void User::giveBoughtCoins(Value& reply, std::string_view buyTag) {
    StampMeControl& punchCard = StampMeControl::getInstance();
    if (punchCard.isOpen && reply["stamp_info"]) punchCard.setData(reply["stamp_info"], true);
    splitOffHolidayGift(reply, buyTag);

    std::string again = std::exchange(shouldSecondBuyItem, {});
    if (PurchaseControl::soldId(again) != reply["productId"].asText()) again.clear();
    if (screens().purchase)
        screens().purchase(reply, again);
    else // with nothing to show them, the coins are still the player's
        addCoins(reply["buy_coins"].asInt64() + reply["halloween_coins"].asInt64());

    BlastController& blast = BlastController::getInstance();
    if (reply["extra_pick"]) blast.setBlastExtraPick(reply["extra_pick"]);
    if (reply["blast_pay"]) blast.setBlastPayData(reply["blast_pay"]);
    purchase_reports::coinsGiven(PurchaseControl::getInstance().finishbuytime);
}

void User::checkFreePack(const Value& reply) {
    sale_history = reply["sale_history"].asInts();
    const List<int>& needed = economy().STORE_8SONG1;
    for (int row : needed.indices()) {
        if (!sale_history.has(row) || sale_history[row] != needed[row]) continue;
        sale_history[row] = 0;
        if (screens().freePack) screens().freePack(reply["buy_coins_cache"].asInt64(reply["buy_coins"].asInt64()));
    }
}

void User::queueStorePacks(const Value& reply) {
    PackLists& lists = LoginControl::getInstance().fileDownloadConfig;
    const bool hasSales = !quor::isReveVir();
    if (hasSales) hasXtraSpin = static_cast<bool>(reply["luckspin_s"]);

    if (ZuduzControl& piggy = ZuduzControl::getInstance(); piggy.isOpen()) {
        if (piggy.islegal()) piggy.requestInfo();
        lists.lobby.push({.name = "zuduz", .path = "res/zuduz", .installed = piggy.isDownLoadSuc()});
    }
    if (hasSales) PurchaseControl::getInstance().queueLuckySpin(reply, lists);
    if (StampMeControl& punchCard = StampMeControl::getInstance(); punchCard.isOpen && reply["stamp_info"]) {
        punchCard.setData(reply["stamp_info"]);
        lists.lobby.push(
            {.name = "store_stampMe", .path = "res/store_stampMe", .installed = StampMeControl::isResDownLoad()});
    }
}

void User::queryAppleProducts() const {
    const std::string& prefix = edition().PURCHASE_ITEM_PREFIX;
    std::string products;
    for (const StoreItem& pack : quor::getStoreItems())
        products += PurchaseControl::soldId(pack.item) + ",";
    products += prefix + "megabonus";
    if (!edition().has(EditionFlag::NoMonthCardProduct)) products += "," + prefix + MONTH_CARD_BUY_ITEM;
    AppleIAP::getInstance().queryProducts(products);
}

}
