/*
 * Plays the app's Android side: a call is recorded first and then answered from the agent's mode,
 * its own store and the pretended phone's state. A purchase ends in a JSON text for the caller.
 * Once paid, it stays in the store until consume gets its receipt id, and asking for the same
 * product before that brings the old purchase back without a sheet.
 */
#include "sdk/AndroidBridge.h"

#include "core/Runtime.h"
#include "shell/Device.h"

namespace platform::sdk {

namespace {

Value purchaseResult(const std::optional<Purchase>& purchase) {
    if (!purchase) return Value::map({{"success", 0}});
    // The receipt id is the store's order id, which consume needs to find the purchase again.
    return Value::map({{"success", 1},
                       {"sku", purchase->productId},
                       {"receiptId", purchase->orderId},
                       {"amazon_userid", "sandbox-" + device().deviceId()}});
}

}

void AndroidBridge::purchase(const std::string& productId, Callback<void(const std::string&)> done) {
    record("purchase", Value::list({productId}));
    // All three branches below answer through this callback, so the caller hears through a post to
    // the runtime even when the outcome is known at once.
    const SandboxStore::Outcome answer = call([this, done](const std::optional<Purchase>& purchase) {
        Runtime::current().post(call([done, result = purchaseResult(purchase).toJson()] { done(result); }));
    });
    // Failure is tested first, so a failing bridge doesn't hand out an earlier purchase either.
    if (isFailing())
        answer(std::nullopt);
    else if (const auto earlier = store_.findUnconsumed(productId))
        answer(earlier);
    else
        store_.buy(productId, {}, answer);
}

void AndroidBridge::consume(std::string_view receiptId, std::string_view userId) {
    record("consume", Value::list({receiptId, userId}));
    // The user id goes into the record but plays no part in finding the purchase.
    if (!isFailing()) store_.consume(receiptId);
}

std::optional<std::string> AndroidBridge::getUrlParameter() const {
    record("getUrlParameter");
    return isFailing() ? std::nullopt : std::optional(urlParameter_);
}

void AndroidBridge::sendSMS(std::string_view text, std::string_view imagePath, bool withImage) const {
    record("sendSMS", Value::list({text, imagePath, withImage}));
}

void AndroidBridge::sendEmail(std::string_view text, std::string_view imagePath, bool withImage) const {
    record("sendEmail", Value::list({text, imagePath, withImage}));
}

void AndroidBridge::shareViaIntentSend(std::string_view text, std::string_view imagePath, std::string_view package,
                                       std::string_view activity) const {
    record("shareViaIntentSend", Value::list({text, imagePath, package, activity}));
}

std::optional<bool> AndroidBridge::isAppInstalled(const std::string& package) const {
    record("isAppInstalled", Value::list({package}));
    return isFailing() ? std::nullopt : std::optional(installedApps_.contains(package));
}

void AndroidBridge::goToMarket(std::string_view package) const {
    record("goToMarket", Value::list({package}));
}

void AndroidBridge::copyText(std::string_view text, std::string_view toast) const {
    record("copyText", Value::list({text, toast}));
    if (!isFailing()) device().copyText(text);
}

}
