#pragma once

#include "plugins/store/StoreWrapper.h"

#include <set>

namespace casino {

/// The iOS store. It sells only what it has confirmed, so an unknown product is asked for first.
class AppleIAP final : public Singleton<AppleIAP, StoreWrapper> {
public:
    void buy(const std::string& productId, std::string_view prefix = {}, std::optional<Coins> coins = {}) override;
    void oncmd(std::string_view command, const Value& reply) override;
    void queryProducts(std::string_view productIds) override;
    void restoreProducts();

private:
    void init() override;
    void onResult(int code, const std::string& message);
    void onProductsConfirmed(const std::string& message);
    void onPurchased(const std::string& message);

    std::set<std::string> confirmed_;
    std::optional<std::string> waiting_;
};

}
