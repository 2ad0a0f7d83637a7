/*
 * Carries purchases between the Android store's agent and PurchaseControl. Agent results pass
 * through onResult, which logs them, keeps product details for itself and hands payments and
 * failures on. The receipt is JSON with a second JSON text under data, holding the order and
 * product ids. After the server's verification reply, oncmd consumes the product so that it can be
 * bought again.
 */
#include "plugins/store/GooglePlay.h"

#include "Config.h"
#include "Controllers/Login/LoginControl.h"
#include "Controllers/Store/PurchaseControl.h"
#include "Model/User.h"
#include "plugins/Splunk.h"
#include "sdk/SdkAgent.h"

namespace casino {
namespace {

constexpr int kFirstShellWithQuery = 20150907;

enum Result { ProductDetails = -1, Paid = 0, Failed = 1 };

Value decode(std::string_view json) {
    return Value::fromJson(json).value_or(Value());
}

/// The store's own record, which stands in the receipt as a JSON text.
Value purchaseRecord(const Value& receipt) {
    return decode(receipt["data"].asText());
}

// The local record takes the order id when a payment succeeded and has one, else 0. The event is
// sent whenever an order id is found, with "error" in its place for a code other than 0.
void logPayStage(int code, const std::optional<std::string>& orderId) {
    LoginControl::getInstance().saveDBWithKey(Splunk_Def::pay_check, code == Paid && orderId ? Value(orderId) : 0);
    if (!orderId) return;
    Splunk::send(Value::map({{"ret", code},
                             {"orderId", code == Paid ? *orderId : "error"},
                             {"platform", config().platform},
                             {Splunk_Def::pay_check, "A"}}));
}

}

void GooglePlay::init() {
    if (!loadAgent("IAPGooglePlay")) return;
    agent->configDeveloperInfo(Value::map({{"GooglePlayAppKey", ""}}));
    agent->setCallback(call([this](int code, const std::string& message) { onResult(code, message); }));
}

void GooglePlay::buy(const std::string& productId, std::string_view prefix, std::optional<Coins>) {
    if (!agent) return;
    // A prefix "a_" and user 42 give "a_42"; without a user id the number is 0.
    const std::string buyer = fmt::format("{}{}", prefix, User::getInstance().user_id.value_or(0));
    agent->payForProduct(Value::map({{"IAPSecKey", buyer}, {"IAPId", productId}}));
}

void GooglePlay::oncmd(std::string_view command, const Value& reply) {
    if (isVerification(command, IAB_VERIFY)) invoke("consume", {reply["productId"]});
}

void GooglePlay::queryPurchases() {
    if (config().apiVersion >= kFirstShellWithQuery) invoke("queryPurchases");
}

void GooglePlay::onResult(int code, const std::string& message) {
    const Value decoded = decode(message);
    // Logging comes before the branches, so product details reach it too and reset the local
    // record to 0.
    logPayStage(code, purchaseRecord(decoded)["orderId"].optText());
    if (code == ProductDetails) {
        if (decoded.isMap()) productDetails_.merge(decoded);
        return;
    }
    // The usual cause is an earlier purchase of the product that was never consumed.
    if (code == Failed) queryPurchases();
    paymentCallback(code, message);
}

void GooglePlay::paymentCallback(int code, const std::string& message) {
    const Value receipt = decode(message);
    // A receipt that cannot be read cannot be verified either.
    const int status = code == Paid && !receipt["data"].isText() ? Failed : code;
    // After a downgrade to Failed the message is still passed on unchanged, though no payment is
    // announced.
    PurchaseControl::getInstance().paymentCallback(status, message, purchaseRecord(receipt)["productId"].asText());
    if (status == Paid) announcePayment(receipt["data"].asText(), receipt["signature"].asText());
}

}
