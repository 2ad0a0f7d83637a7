#pragma once

#include "plugins/store/StoreWrapper.h"

namespace casino {

/// Payment on a web page. No receipt comes back: the game server decides about every order.
class Payssion final : public Singleton<Payssion, StoreWrapper> {
public:
    void buy(const std::string& productId, std::string_view prefix = {}, std::optional<Coins> coins = {}) override;
    void queryPurchases() override;

    /// The edition's number with the provider; 0 when it has none.
    static int appid();
    /// The code that stands for a product in an order id.
    static int productOrderid(std::string_view productId);

private:
    void init() override;
    void paymentCallback(int code);
};

}
