#pragma once

#include "Controllers/Controller.h"
#include "Controllers/Store/PendingReceipts.h"
#include "Controllers/Store/PurchaseOrder.h"

namespace platform {
class Node;
}

namespace casino {

class StoreWrapper;
struct PackLists;

/// The one gateway for purchases, from the tap to the verified receipt. What a store reports as paid is kept on disk
/// and sent until the server has answered; see docs/purchases.md.
class PurchaseControl : public Singleton<PurchaseControl> {
public:
    /// False, and nothing happens, within two seconds of the last purchase or while its receipt awaits the server.
    bool buy(PurchaseOrder order);
    /// Lets the store prepare a product that is about to be shown.
    void tryQuery(std::string_view productId);
    /// The screen has finished: applies the purchase held for it, with other coins if given. One that is verified
    /// later is applied as it comes. Call it on every way out; it is harmless when nothing was bought.
    void finishFollowUp(FollowUp screen, std::optional<Coins> coins = {});
    /// Does that by itself should the screen go down with its scene.
    void finishFollowUpOnExit(Node& node, FollowUp screen);

    /// A store's report. Status 0 is paid; the product id is empty when the store names none.
    void paymentCallback(int status, std::string_view receipt, std::string_view productId = {});
    /// The server's answer to a receipt.
    void oncmd(std::string_view command, const Value& reply);
    /// Sends the receipts that this account left unanswered.
    void onLogin();
    /// Reads the login's lucky spin, and queues its packs.
    void queueLuckySpin(const Value& reply, PackLists& lists);

    /// Pays the bought coins through their dialog, where there is one, then shows what follows the purchase.
    void showBoughtCoins(const Value& reply, const std::string& secondBuyItem);
    /// The free pack that a full set of sale packs earns.
    void showFreePack(Coins coins);

    struct NewPayId {
        std::string id;
        /// The price in cents.
        std::optional<int> priceCode = {};
        std::optional<Coins> coins = {};
    };
    /// All coin packs of one price are one product in the store. Any other id keeps its form.
    static NewPayId adjustIdWithNewPay(std::string_view productId, std::optional<Coins> otherCoins = {});
    /// The id under which this edition's store sells a product.
    static std::string soldId(std::string_view productId);
    /// How often each row of `STORE_PRICE` was bought on this device; nothing before the first purchase.
    static std::optional<List<int>> buyItemCntWithPrice();

    /// The player's `max_purchase` when the last receipt went out as "new_pay".
    double before_max_purchase = 0;
    bool hasBuyCoinsinCurrentSession = false;
    /// When the store last reported a payment.
    std::optional<std::int64_t> finishbuytime;

private:
    void init() override;

    bool purchaseInProgress() const;
    void onPaymentFailed();
    std::optional<PurchaseOrder> takeOrder(std::string_view soldProduct);
    Receipt makeReceipt(std::string_view text, std::string_view soldProduct);
    void send(const Receipt& receipt);
    void resendUnresumedPuchase();
    void onRejected(Receipt* receipt, const Value& reply);

    std::string cmd_;
    Ref<StoreWrapper> iap_;
    /// The orders that the store has not answered, oldest first.
    List<PurchaseOrder> orders_;
    PendingReceipts receipts_;
    /// Keeps a double tap from starting two purchases.
    double latchedUntil_ = 0;
};

}
