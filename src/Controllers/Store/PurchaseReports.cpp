/*
 * Turns the stages of a purchase into events for the analytics plugins and the log collector. The
 * functions return nothing to their callers and read shared state such as the stored click counts,
 * the store location, the running machine's theme and the stored order id. PurchaseControl::oncmd
 * calls answered() before it has judged the reply, rejected() for refusals as well as duplicates,
 * and consumed() once the store has been told of an accepted or duplicate receipt. While a
 * purchase is credited, revenue() comes before the order's afterCalback and credited() after it.
 */
#include "Controllers/Store/PurchaseReports.h"

#include "Commands.h"
#include "Controllers/Analytics/AddLogControl.h"
#include "Controllers/Login/LoginControl.h"
#include "Controllers/Store/StoreControl.h"
#include "Edition.h"
#include "Model/User.h"
#include "Utils/Log.h"
#include "Utils/Socket.h"
#include "plugins/Adjust.h"
#include "plugins/AppsFlyer.h"
#include "plugins/Facebook.h"
#include "plugins/FacebookAgent.h"
#include "plugins/Mixpanel.h"
#include "plugins/Splunk.h"
#include "shell/Preferences.h"

namespace casino::purchase_reports {
namespace {

constexpr const char* kCurrency = "USD";

// An empty text becomes an empty Value, so that a missing tag is reported as no value and not as
// "".
Value textOrNone(std::string_view text) {
    return text.empty() ? Value() : Value(text);
}

// The match is exact: a tag that StoreControl::packOrder has extended, for instance by "_first",
// gives 2.
int source(std::string_view buyTag) {
    return buyTag == TAG_STORE_BUY ? 1 : 2;
}

// A stored count of 3 is reported as 4 for the plain store tag and as 3 for others. Nothing is
// written back.
int storeClicks(std::string_view buyTag) {
    return preferences().getInt("n_10CLICK_STORE") + (buyTag == TAG_STORE_BUY ? 1 : 0);
}

int buyClicks() {
    return preferences().getInt("n_10CLICK_BUY");
}

// Joins tag and store location with an underscore. Without a location the tag stands alone, and
// without a tag the result is empty even if a location is known. StoreControl::onExitStore clears
// the location, so a report made after that carries the bare tag.
Value locationTag(std::string_view buyTag) {
    const std::string& location = StoreControl::getInstance().storelocation;
    return buyTag.empty() || location.empty() ? textOrNone(buyTag) : fmt::format("{}_{}", buyTag, location);
}

/// The product id without the package id.
std::string_view money(std::string_view productId) {
    // The extra 1 is for the separator after the package id. With the package "com.a.b", 8
    // characters go, and "com.a.b.p5" becomes "p5".
    const std::size_t skipped = config().package.size() + 1;
    // An id too short to hold more than the package is returned whole, since substr throws when it
    // starts beyond the end. The result is a view into the caller's text and must not outlive it.
    return productId.size() > skipped ? productId.substr(skipped) : productId;
}

// The flush sends the queued Mixpanel events now, so that this one does not wait for the next
// regular upload.
void logAndFlush(std::string_view event, const Value& params) {
    AddLogControl::getInstance().addLog(LogTarget::Mixpanel, event, params);
    Mixpanel::getInstance().flush();
}

/// Follows an order of the Android store through its stages.
void logStage(std::string_view stage, Value fields = Value::map()) {
    const Value orderId = LoginControl::getInstance().getDBWithKey(Splunk_Def::pay_check);
    // Without a stored order id there is nothing to follow, and the stage is dropped silently.
    if (!orderId.isText()) return;
    // The key that finds the order id in the local store serves here as the name of the field that
    // holds the stage letter.
    Splunk::send(fields.set("orderId", orderId).set("platform", config().platform).set(Splunk_Def::pay_check, stage));
}

}

// The price code fills both "money" and "PRICE" here, whereas paid() takes them from the product
// id. "LOCATION" is the bare buy tag; the store location is joined to it only in the K0T entry.
void started(const PurchaseOrder& order, int priceCode, std::optional<Coins> coins) {
    const std::string& tag = order.buyTag;
    LoginControl::getInstance().addLog(
        "K0T", Value::map({{"source", locationTag(tag)}, {"theme", StoreControl::currentThemeId()}}));
    quor::potp().send(LOG, Value::map({{"event", "purchase"}, {"source", textOrNone(tag)}}));
    AddLogControl::getInstance().addLog(LogTarget::Mixpanel, "10CLICK_BUY_0",
                                        Value::map({{"money", priceCode},
                                                    {"source", source(tag)},
                                                    {"n_10CLICK_STORE", storeClicks(tag)},
                                                    {"PRICE", priceCode},
                                                    {"COINS", coins},
                                                    {"LOCATION", textOrNone(tag)}}));
    Facebook::getInstance().logEvent(plugin::FacebookAgent::AppEvent::INITIATED_CHECKOUT);
}

void paid(std::string_view buyTag, std::string_view productId, std::optional<Coins> coins) {
    LoginControl& login = LoginControl::getInstance();
    const int theme = StoreControl::currentThemeId();
    // Logged before the check below, so a payment without a known tag or product still leaves this
    // one entry.
    login.addLog("K12", Value::map({{"themeid", theme}, {"coins", coins}}));
    if (buyTag.empty() || productId.empty()) return;

    // Unknown coins count as 0 in this event, while the K12 and K03 entries pass the optional on
    // as it is.
    AddLogControl::getInstance().addLog(
        {{LogTarget::Mixpanel, "10CLICK_BUY"}, {LogTarget::Facebook, "Success_PURCHASE"}},
        Value::map({{"money", money(productId)},
                    {"source", source(buyTag)},
                    {"n_10CLICK_STORE", storeClicks(buyTag)},
                    {"PRICE", money(productId)},
                    {"COINS", coins.value_or(0)},
                    {"LOCATION", buyTag}}));
    Mixpanel::getInstance().flush();
    login.addLog("K03", Value::map({{"source", locationTag(buyTag)},
                                    {"theme", theme},
                                    {"money", money(productId)},
                                    {"level", User::getInstance().level},
                                    {"coins", coins}}));
}

void receiptSent(std::string_view buyTag, std::string_view productId) {
    // The stage is logged even without a tag, as "None"; the Mixpanel event below needs both tag
    // and product.
    logStage("B", Value::map({{"pay_tag", buyTag.empty() ? "None" : buyTag}}));
    if (buyTag.empty() || productId.empty()) return;
    logAndFlush("BUY_FINISH_SEND",
                Value::map({{"money", money(productId)}, {"source", source(buyTag)}, {"n_10CLICK_BUY", buyClicks()}}));
}

void answered(const Value& reply) {
    logStage("C", Value::map({{"ret", reply["status"]}}));
}

void consumed() {
    logStage("D");
}

void revenue(Price price, const Value& reply) {
    // The flag silences both Adjust and Facebook in this function. It is not asked in credited(),
    // which reports regardless.
    if (edition().has(EditionFlag::NoRevenueReports)) return log::i("skip_revenue: pkg = {}", config().package);
    Adjust& adjust = Adjust::getInstance();
    adjust.trackRevenue(edition().adjust.ADJUST_REVENUE_CODE, price, kCurrency);
    Facebook::getInstance().logPurchase(price.dollars(), kCurrency);
    // The callback's values are texts, so the price goes in as text and missing coins as "0".
    adjust.trackCallback(edition().adjust.ADJUST_TOTALPAY, Value::map({{"buy_currency", kCurrency},
                                                                       {"buy_price", price.text()},
                                                                       {"buy_coins", reply["buy_coins"].asText("0")}}));
}

void credited(const PurchaseOrder& order, Price price, const Value& reply) {
    AppsFlyer::getInstance().trackEvent(AF_PURCHASE, Value::map({{"af_content_id", "1234567"},
                                                                 {"af_content_type", "category_a"},
                                                                 {"af_currency", kCurrency},
                                                                 {"af_revenue", price}}));
    // A missing sale ratio or gift rate is reported as 1, the factor that changes nothing.
    AddLogControl::getInstance().addLog(LogTarget::Facebook, "ADD_PURCHASE_COINS",
                                        Value::map({{"PRICE", price},
                                                    {"COINS", reply["buy_coins"].asInt64()},
                                                    {"LOCATION", order.buyTag.empty() ? "null" : order.buyTag},
                                                    {"EXTRA_RATIO", order.saleRatio.value_or(1)},
                                                    {"GIFT_RATIO", reply["halloween_rate"].asDouble(1)}}));
}

// Status and duplicate mark go along together because a receipt that was already paid also ends up
// here: it has status 1 and duplicate 1.
void rejected(const Value& reply) {
    // The reply may echo the receipt, which does not belong in a log.
    const std::string status = reply["status"].asText();
    log::i("failed to verify purchase {}", status);
    logAndFlush("BUY_REJECTED", Value::map({{"status", status},
                                            {"duplicate", reply["duplicate"].asText()},
                                            {"10CLICK_BUY", std::to_string(buyClicks())}}));
}

void coinsGiven(std::optional<std::int64_t> paidAt) {
    // The delay is in seconds: paid at 1000 and given at 1012 is reported as "12". An unknown
    // payment time gives "-1", which sets it apart from an immediate "0".
    logAndFlush("10BUY_GET_COINS", Value::map({{"delaytime", std::to_string(paidAt ? unixTime() - *paidAt : -1)},
                                               {"10CLICK_BUY", std::to_string(buyClicks())}}));
}

}
