#pragma once

#include "Model/Numbers.h"
#include "plugins/SdkWrapper.h"

namespace casino {

inline constexpr const char* IAB_VERIFY = "iab_verify";
inline constexpr const char* IOS_VERIFY = "ios_verify";

/// One store's way to start, report and finish a purchase. Payments are reported to
/// `PurchaseControl::paymentCallback`, which has them verified.
class StoreWrapper : public SdkWrapper {
public:
    virtual void buy(const std::string& productId, std::string_view prefix = {}, std::optional<Coins> coins = {}) = 0;
    /// Finishes the purchase in the store, once the server has verified it.
    virtual void oncmd(std::string_view command, const Value& reply) {}
    /// Asks for the products whose ids are joined by commas, in the stores that need it.
    virtual void queryProducts(std::string_view productIds) {}
    /// Asks for purchases that are owned or pending, in the stores that can.
    virtual void queryPurchases() {}

protected:
    /// Whether a reply of this name confirms a receipt that was sent under `verifyCommand` or inside "new_pay".
    static bool isVerification(std::string_view command, std::string_view verifyCommand);
    /// Tells the publisher, or else the advertising, that the player has paid.
    static void announcePayment(std::string_view receipt, std::string_view signature);
};

}
