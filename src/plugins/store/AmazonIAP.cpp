/*
 * Buys through the Android bridge and turns the store's answer into the receipt form that
 * PurchaseControl takes. Once the server's verification reply arrives, oncmd consumes the receipt
 * with the ids found in that reply.
 */
#include "plugins/store/AmazonIAP.h"

#include "Controllers/Store/PurchaseControl.h"
#include "Edition.h"
#include "Utils/Log.h"
#include "sdk/AndroidBridge.h"
#include "sdk/PluginManager.h"

namespace casino {

void AmazonIAP::buy(const std::string& productId, std::string_view, std::optional<Coins>) {
    if (const auto bridge = sdk::plugins().androidBridge())
        bridge->purchase(productId, call([this](const std::string& result) { paymentCallback(result); }));
}

void AmazonIAP::oncmd(std::string_view command, const Value& reply) {
    const auto bridge = sdk::plugins().androidBridge();
    if (bridge && isVerification(command, IAB_VERIFY))
        bridge->consume(reply["receiptId"].asText(), reply["amazon_userid"].asText());
}

void AmazonIAP::paymentCallback(const std::string& result) {
    Value data = Value::fromJson(result).value_or(Value());
    // A result without success equal to 1, unreadable JSON included, ends here, and
    // PurchaseControl is not told.
    if (data["success"] != 1) return log::d("fail to purchase amazon");

    // The receipt carries the product under productId instead of sku, and without the success
    // mark.
    const Value productId = data.take("sku");
    data.erase("success");
    data.set("productId", productId);
    const Value receipt = Value::map({{"data", data}, {"platform", "amazon"}, {"signature", ""}});
    PurchaseControl::getInstance().paymentCallback(0, receipt.toJson(),
                                                   edition().New_Pay_Open ? productId.asText() : "");
}

}
