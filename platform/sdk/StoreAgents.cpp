/*
 * Serves the game's named plug-in calls with purchases from a sandbox store and answers through
 * report with a code and, usually, JSON text. Each perform chooses by function name and returns an
 * empty Value, so results reach the game only through report. On Android and iOS a finished
 * purchase goes from the store through deliver, and it stays unconsumed, and so can be delivered
 * again, until the game calls "consume". The web agent keeps no purchases and just passes on what
 * the purchase sheet answered.
 */
#include "sdk/StoreAgents.h"

#include "sdk/PurchaseSheet.h"
#include "sdk/Split.h"
#include "shell/Files.h"

namespace platform::sdk {

Value AndroidStoreAgent::perform(std::string_view function, const Value& arguments) {
    if (function == "payForProduct")
        buy(arguments[1]);
    else if (function == "queryPurchases")
        deliverUnconsumed();
    else if (function == "consume" && !isFailing())
        store_.consumeProduct(arguments[1].asText());
    // Unknown names end here in silence. So does a "consume" while failing, which leaves the
    // purchase in place to be delivered again.
    return {};
}

void AndroidStoreAgent::buy(const Value& order) {
    const std::string productId = order["IAPId"].asText();
    // One unconsumed purchase blocks another of the same product, so the game must consume it
    // before buying again.
    if (isFailing() || store_.findUnconsumed(productId)) return report(Failed);
    store_.buy(productId, order["IAPSecKey"].asText(), call([this](const std::optional<Purchase>& purchase) {
                   purchase ? deliver(*purchase) : report(Cancelled);
               }));
}

void AndroidStoreAgent::deliver(const Purchase& purchase) const {
    // The time is multiplied by 1000, so 1700000000 becomes 1700000000000. The token depends on
    // the order id alone, not on when the record is delivered.
    const Value record = Value::map({{"developerPayload", purchase.payload},
                                     {"orderId", purchase.orderId},
                                     {"productId", purchase.productId},
                                     {"purchaseState", 0},
                                     {"purchaseTime", purchase.time * 1000},
                                     {"purchaseToken", hashName(purchase.orderId)}});
    // Serialised once, because the signature is made from exactly this text. The text then goes
    // into the outer JSON as a string, so the receiver has to parse twice.
    const std::string data = record.toJson();
    report(Paid, Value::map({{"data", data}, {"signature", hashName(data)}}).toJson());
}

void AndroidStoreAgent::deliverUnconsumed() const {
    if (isFailing()) return;
    for (const Purchase& purchase : store_.unconsumed())
        deliver(purchase);
}

Value IosStoreAgent::perform(std::string_view function, const Value& arguments) {
    if (function == "requestProducts")
        confirmProducts(arguments[1].asText());
    else if (function == "payForProductWithStr")
        buy(arguments[1].asText());
    else if (function == "restoreProducts")
        restore();
    else if (function == "consume" && !isFailing())
        store_.consumeProduct(arguments[1].asText());
    return {};
}

// Confirms each id it was asked about without looking in the store. "a,,b" gives ["a","b"], since
// split drops empty parts.
void IosStoreAgent::confirmProducts(std::string_view joinedIds) const {
    if (isFailing()) return report(ProductsFailed);
    report(ProductsConfirmed, Value(split(joinedIds, ',')).toJson());
}

void IosStoreAgent::buy(const std::string& productId) {
    if (isFailing()) return report(Failed);
    // Hands over the earlier purchase under its old order id, and no new one is started.
    if (const auto earlier = store_.findUnconsumed(productId)) return deliver(*earlier);
    store_.buy(productId, {}, call([this](const std::optional<Purchase>& purchase) {
                   // This agent has no code for cancelling, so a purchase that comes back empty is
                   // reported as Failed.
                   purchase ? deliver(*purchase) : report(Failed);
               }));
}

void IosStoreAgent::deliver(const Purchase& purchase) {
    // Noted before reporting, so that a restore during the report would already skip this order.
    // The list lives only in memory, which is why a later run delivers the order again.
    delivered_.push(purchase.orderId);
    const Value transaction = Value::map({{"identifier", purchase.productId},
                                          {"transaction_id", purchase.orderId},
                                          {"receipt", hashName(purchase.orderId)}});
    report(Purchased, transaction.toJson());
}

void IosStoreAgent::restore() {
    if (isFailing()) return;
    for (const Purchase& purchase : store_.unconsumed())
        if (!delivered_.contains(purchase.orderId)) deliver(purchase);
}

Value WebStoreAgent::perform(std::string_view function, const Value& arguments) {
    if (function != "payForProduct") return {};
    if (isFailing())
        report(Failed);
    else
        showPurchaseSheet(arguments[1]["description"].asText(),
                          call([this](bool bought) { report(bought ? Paid : Cancelled); }));
    return {};
}

}
