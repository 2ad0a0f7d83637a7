#pragma once

#include "plugins/store/StoreWrapper.h"

namespace casino {

inline constexpr const char* POTP_ADEASYGO_VERIFY = "adeasygo_verify";

/// The Windows-phone store. It has its trades verified by a message of its own, and hands each verified item to
/// `PurchaseControl::oncmd`.
class Adeasygo final : public Singleton<Adeasygo, StoreWrapper> {
public:
    enum class PayType { Alipay = 0, Paypal = 3, Market = 4, Paymentwall = 5, Fortumo = 6 };
    /// Code 0 is success; the text is JSON.
    using Answer = Callback<void(int code, const std::string& text)>;

    void buy(const std::string& productId, std::string_view prefix = {}, std::optional<Coins> coins = {}) override;
    void oncmd(std::string_view command, const Value& items) override;

    /// With the edition's key and secret.
    void setKey();
    void setKey(std::string_view key, std::string_view secret);
    void getGoods(Answer done);
    void getUnSyncTrade(Answer done);
    void sendToVerify(const Value& trades);

private:
    void init() override;
    void onTrades(int code, const std::string& text);

    /// From product id to goods id.
    Value goods_;
};

}
