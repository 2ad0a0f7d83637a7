#pragma once

#include "plugins/store/StoreWrapper.h"

namespace casino {

/// The Amazon store, reached through the Android bridge. It reports successes only.
class AmazonIAP final : public Singleton<AmazonIAP, StoreWrapper> {
public:
    void buy(const std::string& productId, std::string_view prefix = {}, std::optional<Coins> coins = {}) override;
    void oncmd(std::string_view command, const Value& reply) override;
    void paymentCallback(const std::string& result);
};

}
