/*
 * Keeps paid purchases as a JSON list in the preferences, under a key made from the store's name.
 * Nothing is cached: a question reads the list afresh, and a change writes all of it back. buy
 * opens the sheet, and a confirmed purchase is saved by pay before the buyer hears of it, so it
 * can still be found if the buyer never finishes handling it.
 */
#include "sdk/SandboxStore.h"

#include "core/Runtime.h"
#include "core/Value.h"
#include "sdk/PurchaseSheet.h"
#include "shell/Device.h"
#include "shell/Preferences.h"

#include <fmt/core.h>

namespace platform::sdk {

namespace {

// One count serves the stores of all names, so two of them don't give out the same order id.
constexpr std::string_view kOrderCountKey = "sandbox.orders";

/// The device's id keeps the orders of two profiles apart on one server.
std::string nextOrderId() {
    const int number = preferences().getInt(kOrderCountKey) + 1;
    // Saved before the id is used, so the next order gets a new number.
    preferences().setInt(kOrderCountKey, number);
    return fmt::format("SANDBOX-{}-{}", device().deviceId(), number);
}

}

SandboxStore::SandboxStore(std::string_view name) : key_(fmt::format("sandbox.purchases.{}", name)) {}

void SandboxStore::buy(const std::string& productId, const std::string& payload, Outcome done) {
    if (sheetOpen_) return done(std::nullopt);
    sheetOpen_ = true;
    showPurchaseSheet(productId, call([this, productId, payload, done](bool bought) {
                          // Cleared before the outcome is told, so that the callback may start
                          // another purchase at once.
                          sheetOpen_ = false;
                          done(bought ? std::optional(pay(productId, payload)) : std::nullopt);
                      }));
}

Purchase SandboxStore::pay(const std::string& productId, const std::string& payload) {
    List<Purchase> purchases = unconsumed();
    purchases.push({nextOrderId(), productId, payload, Runtime::current().clock().unixTime()});
    save(purchases);
    return purchases.back();
}

List<Purchase> SandboxStore::unconsumed() const {
    // Text that is no JSON falls back to an empty Value and counts as no purchases.
    const Value saved = Value::fromJson(preferences().getString(key_)).value_or(Value());
    List<Purchase> purchases;
    for (const Value& row : saved)
        purchases.push(
            {row["order"].asText(), row["product"].asText(), row["payload"].asText(), row["time"].asInt64()});
    return purchases;
}

std::optional<Purchase> SandboxStore::findUnconsumed(std::string_view productId) const {
    for (const Purchase& purchase : unconsumed())
        if (purchase.productId == productId) return purchase;
    return std::nullopt;
}

void SandboxStore::consume(std::string_view orderId) {
    List<Purchase> purchases = unconsumed();
    purchases.removeIf([&](const Purchase& purchase) { return purchase.orderId == orderId; });
    save(purchases);
}

void SandboxStore::consumeProduct(std::string_view productId) {
    // Takes the oldest purchase of the product alone; a second one stays until the next call.
    if (const auto purchase = findUnconsumed(productId)) consume(purchase->orderId);
}

void SandboxStore::save(const List<Purchase>& purchases) {
    Value rows = Value::list();
    for (const auto& [orderId, productId, payload, time] : purchases)
        rows.push(Value::map({{"order", orderId}, {"product", productId}, {"payload", payload}, {"time", time}}));
    preferences().setString(key_, rows.toJson());
}

}
