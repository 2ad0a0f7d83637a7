// What PurchaseControl does with the server's answer to a receipt.

#include "Controllers/Ads/ADSControl.h"
#include "Controllers/Bonus/BigWinMultiControl.h"
#include "Controllers/Events/EventControl.h"
#include "Controllers/Events/EventControl2.h"
#include "Controllers/Events/EventControl4.h"
#include "Controllers/Events/EventControl8.h"
#include "Controllers/Footer/LobbyFooterControl.h"
#include "Controllers/Login/LoginControl.h"
#include "Controllers/Promotion/PromotionControl_v2.h"
#include "Controllers/Stamps/StampControl.h"
#include "Controllers/Store/PurchaseControl.h"
#include "Controllers/Store/PurchaseReports.h"
#include "Controllers/Store/SecondBuyControl.h"
#include "Edition.h"
#include "Model/Numbers.h"
#include "Model/StoreItems.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "plugins/store/StoreWrapper.h"

namespace casino {
namespace {

constexpr const char* kPurchaseCounts = "buyItemCntWithPrice";
constexpr int kPayEvent = 7;

bool isProduct(const Value& reply, std::string_view name) {
    return reply["productId"].asText() == edition().PURCHASE_ITEM_PREFIX + std::string(name);
}

void addBuyItemCntWithPrice(Price price) {
    const List<Price>& prices = economy().STORE_PRICE;
    const std::optional<int> row = prices.indexOf(price);
    if (!row) return;
    List<int> counts = PurchaseControl::buyItemCntWithPrice().value_or(List<int>::filled(prices.size(), 0));
    ++counts[*row];
    LoginControl::getInstance().saveDBWithKey(kPurchaseCounts, counts);
}

void holdBack(Value& reply, const std::string& key, const Value& share) {
    if (!reply[key] || !share || reply[key].asInt64() < share.asInt64()) return;
    reply.set(key + "_cache", reply[key]);
    reply.set(key, reply[key].asInt64() - share.asInt64());
}

/// The second-purchase screen pays its own coins once its wheel has stopped.
void takeSecondBuy(Value& reply, const Value& entry, bool screenWaits) {
    SecondBuyControl::getInstance().setBuyRetData(entry);
    // Coins of no amount are neither held back nor paid.
    const Value base = SecondBuyControl::getInstance().getBuyBaseCoins();
    const Value final = SecondBuyControl::getInstance().getBuyFinalCoins();
    holdBack(reply, "buy_coins", entry.has("base_coins") ? base : Value());
    if (screenWaits) return holdBack(reply, "coins", entry.has("final_coins") ? final : Value());
    reply.set("buy_coins", reply["buy_coins"].asInt64() + final.asInt64());
}

void checkCmdEventList(Value& reply, const PurchaseOrder& order) {
    for (const Value& entry : reply["event_list"]) {
        const Value event = entry["event"];
        if (event == EventControl8::kId && isProduct(reply, MONTH_CARD_BUY_ITEM)) {
            EventControl8::getInstance().handleEventStart(entry);
            if (entry["collect_data"]) EventControl8::getInstance().handleOpenCollectDialog(entry["collect_data"]);
        } else if (event == "second_buy") {
            takeSecondBuy(reply, entry, static_cast<bool>(order.afterCalback));
        } else if (event == "bigwin_multiplier") {
            BigWinMultiControl::getInstance().setBuyRetData(entry);
        }
    }
}

void startDiamondPass(const Value& reply) {
    if (!EventControl::getInstance().getEvent(EventControl4::kId)) return;
    EventControl4::getInstance().handleEventOther(Value::map(
        {{"type", 1}, {"dk_join_count", reply["dk_join_count"]}, {"dk_in_left_time", reply["dk_in_left_time"]}}));
}

void credit(const Value& reply, const PurchaseOrder& order) {
    EventControl& events = EventControl::getInstance();
    User& user = User::getInstance();
    if (order.offersSecondBuy) user.shouldSecondBuyItem = order.productId;
    user.onPurchaseVerified({.reply = reply, .buyTag = order.buyTag, .followUp = order.otherFlags});
    if (economy().PROMOTION_LOGIC_VERSION == 2) PromotionControl_v2::getInstance().onPurchaseSuc(reply, order.buyTag);
    // Results that are queued were worked out from the old balance.
    if (events.themeCtl) events.themeCtl->cleanCacheSpins();
    if (reply["event"]["event"] == EventControl2::kId) EventControl2::getInstance().showCollect(reply["event"]);
    events.oncmd(NEW_PAY, reply);

    const Price price = quor::pricePaid(reply);
    addBuyItemCntWithPrice(price);
    purchase_reports::revenue(price, reply);
    ADSControl::getInstance().resetUser();
    order.afterCalback();
    purchase_reports::credited(order, price, reply);
}

void onVerified(Value reply, const PurchaseOrder& order) {
    if (Value event = EventControl::getInstance().getEvent(kPayEvent)) event.set("status", "pay");
    LobbyFooterControl& footer = LobbyFooterControl::getInstance();
    if (isProduct(reply, "megabonus")) {
        footer.oncmd(IAB_VERIFY, reply);
        return StampControl::getInstance().onSlotStampData(reply, StampSource::Purchase);
    }
    if (reply["sb_purchase"]) footer.oncmd("special_bonus", reply);
    checkCmdEventList(reply, order);
    // The sale's collect dialog pays the free pack's coins.
    if (reply["event"]["event"] == EventControl2::kId && EventControl2::canShowCollect())
        holdBack(reply, "coins", Value(replyCoins(reply["event"]["pool"], "a sale's pool")));
    if (isProduct(reply, "diamondking")) {
        startDiamondPass(reply);
        return StampControl::getInstance().onSlotStampData(reply, StampSource::Purchase);
    }
    credit(reply, order);
}

}

void PurchaseControl::oncmd(std::string_view command, const Value& reply) {
    latchedUntil_ = 0;
    purchase_reports::answered(reply);
    const bool verified = reply["status"].optInt() == 0;
    const bool duplicate = reply["status"].optInt() == 1 && reply["duplicate"].optInt() == 1;
    const std::string productId = reply["productId"].asText();
    const auto [receipt, balancesAtSending] = receipts_.match(productId, verified);
    if (!verified && !duplicate) return onRejected(receipt, reply);

    // Consumed first: a kill in between then leaves our record, whose answer is a harmless duplicate.
    if (iap_) iap_->oncmd(verified ? cmd_ : command, reply);
    purchase_reports::consumed();
    std::optional<PurchaseOrder> order;
    // A receipt of an earlier run is answered against the largest purchase of its own sending.
    if (receipt && receipt->maxPurchaseBefore) before_max_purchase = *receipt->maxPurchaseBefore;
    if (receipt) order = receipts_.settle(*receipt).order;
    if (verified) {
        // Some stores verify without a report to us, and their order is still open. Its screen learns of the
        // payment only now, and may be the one that releases the held coins.
        if (!order) {
            order = takeOrder(productId);
            if (order) order->callback.take()();
        }
        return onVerified(reply.clone(), order.value_or(PurchaseOrder()));
    }
    purchase_reports::rejected(reply);
    // Our receipt still waited, so the first answer never came. The server paid it over this connection, and no
    // balance taken from it since the first sending holds its coins: the retry brings that answer.
    if (order && balancesAtSending == User::getInstance().balancesTaken && reply["first_answer"].isMap())
        return onVerified(reply["first_answer"].clone(), *order);
    // Nothing is credited twice, but the VIP level that the first, lost answer told is taken from its retry.
    if (reply.has("vip_level")) User::getInstance().refreshVip(reply);
    if (order) order->onRefused();
}

void PurchaseControl::onRejected(Receipt* receipt, const Value& reply) {
    purchase_reports::rejected(reply);
    if (!receipt) return;
    receipt->verifyPending = false;
    ++receipt->rejections;

    // The screen stops waiting, so a later verification finds no follow-up.
    PurchaseOrder& order = receipt->order;
    order.otherFlags = FollowUp::None;
    order.afterCalback = {};
    order.onRefused.take()();
}

std::optional<List<int>> PurchaseControl::buyItemCntWithPrice() {
    const Value stored = LoginControl::getInstance().getDBWithKey(kPurchaseCounts);
    if (!stored) return std::nullopt;
    List<int> counts;
    for (int row : economy().STORE_PRICE.indices())
        counts.push(stored[row].asInt());
    return counts;
}

}
