/*
 * Runs a purchase in stages driven by agent callbacks. A product already in confirmed_ is paid for
 * at once; another is parked in waiting_ while the store is asked about it, and buy runs again
 * when the confirmation names it. A completed payment goes to PurchaseControl, and the server's
 * verification reply then lets oncmd consume the product.
 */
#include "plugins/store/AppleIAP.h"

#include "Controllers/Store/PurchaseControl.h"
#include "Utils/Log.h"
#include "plugins/plugin_host.h"
#include "sdk/SdkAgent.h"
#include "shell/Preferences.h"

namespace casino {
namespace {

constexpr int kFirstShellWithRestore = 20161009;
constexpr std::string_view kHasPurchased = "has_purchased_apple_iap";

}

void AppleIAP::init() {
    if (!plugin::isIOS() || !loadAgent("IOSIAP")) return;
    agent->setDebugMode(true);
    invoke("setServerMode");
    agent->setCallback(call([this](int code, const std::string& message) { onResult(code, message); }));
}

void AppleIAP::buy(const std::string& productId, std::string_view, std::optional<Coins>) {
    if (confirmed_.contains(productId)) return invoke("payForProductWithStr", {productId});
    // There is one waiting place: a second unconfirmed product asked for before the answer
    // replaces the first.
    waiting_ = productId;
    queryProducts(productId);
}

void AppleIAP::oncmd(std::string_view command, const Value& reply) {
    if (isVerification(command, IOS_VERIFY)) invoke("consume", {reply["productId"]});
}

void AppleIAP::queryProducts(std::string_view productIds) {
    // When a purchase is on record in the preferences, a restore is asked for ahead of the product
    // request.
    if (preferences().getInt(kHasPurchased) > 0) restoreProducts();
    invoke("requestProducts", {productIds});
}

void AppleIAP::restoreProducts() {
    if (config().apiVersion >= kFirstShellWithRestore) invoke("restoreProducts");
}

void AppleIAP::onResult(int code, const std::string& message) {
    switch (static_cast<plugin::IOSIAP>(code)) {
    case plugin::IOSIAP::RequestSuccees: return onProductsConfirmed(message);
    case plugin::IOSIAP::PaymentTransactionStatePurchased: return onPurchased(message);
    case plugin::IOSIAP::PaymentTransactionStateRestored: return restoreProducts();
    default: return;
    }
}

void AppleIAP::onProductsConfirmed(const std::string& message) {
    for (const Value& productId : Value::fromJson(message).value_or(Value()))
        if (productId.isText()) confirmed_.insert(productId.asText());
    // The place is emptied before buy runs, so a later product list cannot start the same purchase
    // again. The id is in confirmed_ by now, so buy goes straight to payment.
    if (waiting_ && confirmed_.contains(*waiting_)) buy(*std::exchange(waiting_, std::nullopt));
}

void AppleIAP::onPurchased(const std::string& message) {
    const Value transaction = Value::fromJson(message).value_or(Value());
    if (!transaction["identifier"].isText()) return log::d("unreadable store transaction");
    PurchaseControl::getInstance().paymentCallback(0, message, transaction["identifier"].asText());
    announcePayment(transaction["receipt"].asText(), "");
    preferences().setInt(kHasPurchased, 1);
}

}
