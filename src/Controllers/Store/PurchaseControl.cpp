// PurchaseControl from the tap until the receipt is on its way. The answer is in PurchaseVerification.cpp.

#include "Controllers/Store/PurchaseControl.h"

#include "Controllers/Events/ActivityCenterControl.h"
#include "Controllers/Events/EventControl21.h"
#include "Controllers/Login/LoginControl.h"
#include "Controllers/Store/PurchaseReports.h"
#include "Edition.h"
#include "Model/Numbers.h"
#include "Model/User.h"
#include "Utils/Socket.h"
#include "Utils/Text.h"
#include "Utils/Timers.h"
#include "engine/Node.h"
#include "plugins/store/Adeasygo.h"
#include "plugins/store/AmazonIAP.h"
#include "plugins/store/AppleIAP.h"
#include "plugins/store/GooglePlay.h"
#include "plugins/store/Payssion.h"

namespace casino {
namespace {

constexpr const char* DELAYED_TAG = "delayed_pay_tag";
constexpr const char* PAYPREFIXCACHE = "pay_prefix_cache";
constexpr const char* PAYIDCACHE = "pay_id_coins_cache";
constexpr const char* PAYIDCACHESTRING = "pay_id_coins_cache_string";
constexpr const char* PAYTAG = "pay_tag";

constexpr std::string_view kResendTimer = "resend";
constexpr double kLatchSeconds = 2;
constexpr double kResendSeconds = 30;
/// After these, a receipt rests until the next login.
constexpr int kMaxRejections = 10;
/// A smaller number at the start of an id is no coin count.
constexpr Coins kLeastPackCoins = 10'001;

Ref<StoreWrapper> chooseStore() {
    if (quor::isAmazon()) return AmazonIAP::getInstance();
    if (quor::isAndroid() && !config().PayssionAPIKey.empty()) return Payssion::getInstance();
    if (quor::isAndroid()) return GooglePlay::getInstance();
    if (quor::isWP8()) return Adeasygo::getInstance();
    if (quor::isIOS()) return AppleIAP::getInstance();
    return {};
}

/// The first two parts after the edition's prefix.
std::pair<std::string, std::string> parseNewPayId(std::string_view productId) {
    const List<std::string> parts = quor::splitStr(productId, ".");
    const int skipped = quor::splitStr_2(edition().PURCHASE_ITEM_PREFIX, ".").size();
    return {parts.valueOr(skipped + 1), parts.valueOr(skipped + 2)};
}

PurchaseControl::NewPayId soldAs(const PurchaseOrder& order) {
    if (!edition().New_Pay_Open) return {order.productId};
    return PurchaseControl::adjustIdWithNewPay(order.productId, order.XtraSpinCoins);
}

/// The coins that the store's product does not name, and that the server must therefore be told.
std::optional<Coins> unnamedCoins(const PurchaseOrder& order) {
    const auto sold = soldAs(order);
    return sold.id == order.productId ? std::nullopt : sold.coins;
}

void saveText(std::string_view key, const std::string& text) {
    LoginControl::getInstance().saveDBWithKey(key, text.empty() ? Value() : Value(text));
}

/// Keeps what the receipt will need, should the store report it only after a restart.
void remember(const PurchaseOrder& order) {
    saveText(DELAYED_TAG, order.buyTag);
    saveText(PAYPREFIXCACHE, order.prefix);
    if (const auto coins = unnamedCoins(order)) LoginControl::getInstance().saveDBWithKey(soldAs(order).id, *coins);
}

/// What `remember` left of an order of an earlier run.
PurchaseOrder delayedOrder() {
    const LoginControl& database = LoginControl::getInstance();
    const std::string tag = database.getDBWithKey(DELAYED_TAG).asText();
    return {.productId = {},
            .prefix = database.getDBWithKey(PAYPREFIXCACHE).asText(),
            .buyTag = tag.empty() ? tag : "delayed_" + tag};
}

std::int64_t currentUserId() {
    return User::getInstance().user_id.value_or(0);
}

}

void PurchaseControl::init() {
    cmd_ = quor::isIOS() ? IOS_VERIFY : IAB_VERIFY;
    receipts_.load(currentUserId());
    iap_ = chooseStore();
    quor::potp().registerCmds({cmd_, NEW_PAY},
                              call([this](std::string_view command, const Value& reply) { oncmd(command, reply); }));
}

PurchaseControl::NewPayId PurchaseControl::adjustIdWithNewPay(std::string_view productId,
                                                              std::optional<Coins> otherCoins) {
    const auto [coinsText, priceText] = parseNewPayId(productId);
    NewPayId sold{.id = std::string(productId),
                  .priceCode = Value(priceText).optInt(),
                  .coins = otherCoins ? otherCoins : Value(coinsText).optInt64()};
    if (sold.priceCode && sold.coins >= kLeastPackCoins)
        sold.id = edition().PURCHASE_ITEM_PREFIX + (sold.priceCode == 99 ? "099" : std::to_string(*sold.priceCode));
    return sold;
}

std::string PurchaseControl::soldId(std::string_view productId) {
    return edition().New_Pay_Open ? adjustIdWithNewPay(productId).id : std::string(productId);
}

void PurchaseControl::tryQuery(std::string_view productId) {
    if (iap_) iap_->queryProducts(soldId(productId));
}

bool PurchaseControl::buy(PurchaseOrder order) {
    if (!iap_ || purchaseInProgress()) return false;
    latchedUntil_ = preciseTime() + kLatchSeconds;
    remember(order);
    orders_.push(order);

    const NewPayId sold = soldAs(order);
    iap_->buy(sold.id, {}, sold.coins);
    purchase_reports::started(order, sold.priceCode.value_or(0), sold.coins);
    return true;
}

bool PurchaseControl::purchaseInProgress() const {
    return preciseTime() < latchedUntil_ || std::ranges::any_of(receipts_.all(), &Receipt::verifyPending);
}

void PurchaseControl::paymentCallback(int status, std::string_view text, std::string_view productId) {
    if (status != 0) return onPaymentFailed();
    // A store reports a purchase again and again until it is consumed. It keeps the message that it had.
    if (receipts_.find(text)) return;

    Receipt receipt = makeReceipt(text, productId);
    const Callback<> paid = receipt.order.callback.take();
    const std::string tag = receipt.order.buyTag;
    if (receipt.command == NEW_PAY) receipt.maxPurchaseBefore = before_max_purchase = User::getInstance().max_purchase;
    receipts_.add(receipt);

    if (!productId.empty() && !tag.empty()) finishbuytime = unixTime();
    purchase_reports::paid(tag, productId, receipt.payload[PAYIDCACHE].optInt64());
    send(receipt);
    purchase_reports::receiptSent(tag, productId);
    paid();
    hasBuyCoinsinCurrentSession = true;
}

void PurchaseControl::onPaymentFailed() {
    if (ActivityCenterControl::getInstance().isShowChristmasStorePuchaseGift())
        EventControl21::getInstance().originCoins.reset();

    // The store turns a purchase down while an earlier one is open, which must get its records back.
    if (!orders_.empty()) orders_.popBack();
    if (!orders_.empty()) remember(orders_.back());
}

std::optional<PurchaseOrder> PurchaseControl::takeOrder(std::string_view soldProduct) {
    const auto matches = [&](const PurchaseOrder& order) {
        return soldProduct.empty() || soldAs(order).id == soldProduct;
    };
    // Some stores say nothing of a cancelled purchase, so of several orders the latest is the one that was paid.
    std::optional<PurchaseOrder> latest;
    for (const PurchaseOrder& order : orders_)
        if (matches(order)) latest = order;
    orders_.removeIf(matches);
    return latest;
}

Receipt PurchaseControl::makeReceipt(std::string_view text, std::string_view soldProduct) {
    const std::optional<PurchaseOrder> ordered = takeOrder(soldProduct);
    Receipt receipt{.userId = currentUserId(),
                    .command = cmd_,
                    .payload = text,
                    .productId = std::string(soldProduct),
                    .order = ordered ? *ordered : delayedOrder(),
                    .verifyPending = true};

    const PurchaseOrder& order = receipt.order;
    // A count read from a damaged reply is no pack's: told nothing, the server pays what the product itself buys.
    const std::optional<Coins> coins = replyCoins(ordered ? platform::Value(unnamedCoins(order))
                                                          : LoginControl::getInstance().getDBWithKey(soldProduct),
                                                  "a pack's coins");
    if (!coins && order.prefix.empty() && order.buyTag.empty()) return receipt;

    receipt.command = NEW_PAY;
    receipt.payload = Value::map({{"cmd", cmd_}, {"data", text}, {"where", order.whereTag}});
    if (coins) receipt.payload.set(PAYIDCACHE, *coins).set(PAYIDCACHESTRING, std::to_string(*coins));
    if (!order.prefix.empty()) receipt.payload.set(PAYPREFIXCACHE, order.prefix);
    if (!order.buyTag.empty()) receipt.payload.set(PAYTAG, order.buyTag);
    return receipt;
}

void PurchaseControl::send(const Receipt& receipt) {
    if (quor::potp().isConnected()) receipts_.noteSent(receipt, User::getInstance().balancesTaken);
    quor::potp().send(receipt.command, receipt.payload);
    TimerCallFunc::getInstance().addCallFunc(kResendTimer, call([this] { resendUnresumedPuchase(); }), kResendSeconds,
                                             *this);
}

void PurchaseControl::resendUnresumedPuchase() {
    for (const Receipt& receipt : receipts_.all())
        if (receipt.userId == currentUserId() && receipt.rejections < kMaxRejections) send(receipt);
}

void PurchaseControl::onLogin() {
    // The screens that were waiting go with the scene that the login replaces.
    for (PurchaseOrder& order : orders_)
        order.otherFlags = FollowUp::None;
    for (Receipt& receipt : receipts_.all()) {
        receipt.order.otherFlags = FollowUp::None;
        receipt.rejections = 0;
        if (receipt.userId != currentUserId()) receipt.verifyPending = false;
    }
    receipts_.forgetSent();
    TimerCallFunc::getInstance().unscheduleFunc(kResendTimer, *this);
    resendUnresumedPuchase();
}

void PurchaseControl::finishFollowUp(FollowUp screen, std::optional<Coins> coins) {
    const auto release = [screen](PurchaseOrder& order) {
        if (screenOf(order.otherFlags) == screenOf(screen)) order.otherFlags = FollowUp::None;
    };
    for (PurchaseOrder& order : orders_)
        release(order);
    for (Receipt& receipt : receipts_.all())
        release(receipt.order);
    User::getInstance().reDoIabVerify(screen, coins);
}

void PurchaseControl::finishFollowUpOnExit(Node& node, FollowUp screen) {
    // A frame later, so that the purchase's dialog opens on the next scene.
    node.addExitHandler(call([this, screen] { quor::laterCall(0, call([this, screen] { finishFollowUp(screen); })); }));
}

}
