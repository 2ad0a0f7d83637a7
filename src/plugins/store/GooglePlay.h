#pragma once

#include "plugins/store/StoreWrapper.h"

namespace casino {

/// The Android store. It reports every result, failures too, and keeps the order id of the last payment in the local
/// record `Splunk_Def::pay_check` (0 after any other result).
class GooglePlay final : public Singleton<GooglePlay, StoreWrapper> {
public:
    void buy(const std::string& productId, std::string_view prefix = {}, std::optional<Coins> coins = {}) override;
    void oncmd(std::string_view command, const Value& reply) override;
    void queryPurchases() override;

private:
    void init() override;
    void onResult(int code, const std::string& message);
    void paymentCallback(int code, const std::string& message);

    Value productDetails_ = Value::map();
};

}
