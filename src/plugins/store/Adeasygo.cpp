/*
 * Sells through the Windows payment service and has the game server check the trades.
 * Initialisation sets the key, registers for the verification reply, then asks for unsynchronised
 * trades and for the goods list. Trades from that query and from a new payment take the same path:
 * onTrades, sendToVerify, the server's reply, oncmd, and from there PurchaseControl.
 */
#include "plugins/store/Adeasygo.h"

#include "Controllers/Store/PurchaseControl.h"
#include "Edition.h"
#include "Utils/Socket.h"
#include "sdk/PluginManager.h"
#include "sdk/WindowsPayments.h"

namespace casino {
namespace {

constexpr int kSuccess = 0;

// Can be null, so callers test it first; a request made without the service never calls its answer
// back.
Ref<sdk::WindowsPayments> payments() {
    return sdk::plugins().windowsPayments();
}

// Gives "0,3,5", the numbers of the three offered types.
std::string offeredPayTypes() {
    using enum Adeasygo::PayType;
    return fmt::format("{},{},{}", static_cast<int>(Alipay), static_cast<int>(Paypal), static_cast<int>(Paymentwall));
}

}

void Adeasygo::init() {
    setKey();
    quor::potp().registerCmd(POTP_ADEASYGO_VERIFY,
                             call([this](const Value& items) { oncmd(POTP_ADEASYGO_VERIFY, items); }));
    getUnSyncTrade(call([this](int code, const std::string& text) { onTrades(code, text); }));
    getGoods(call([this](int code, const std::string& text) {
        if (code == kSuccess) goods_ = Value::fromJson(text).value_or(Value());
    }));
}

void Adeasygo::setKey() {
    setKey(edition().settings["WindowsPayKey"], edition().settings["WindowsPaySecret"]);
}

void Adeasygo::setKey(std::string_view key, std::string_view secret) {
    if (payments()) payments()->easygoSetKey(key, secret);
}

void Adeasygo::getGoods(Answer done) {
    if (payments()) payments()->easygoGetGoods(std::move(done));
}

void Adeasygo::getUnSyncTrade(Answer done) {
    if (payments()) payments()->easygoGetUnSyncTrade(std::move(done));
}

void Adeasygo::buy(const std::string& productId, std::string_view, std::optional<Coins>) {
    // With the any-product entry present, the product id itself serves as goods id. Otherwise the
    // list must name it: until the goods arrive, or for an unlisted product, buy returns without
    // paying.
    const Value goodsId = goods_.has(sdk::WindowsPayments::kAnyProduct) ? productId : goods_[productId];
    if (!goodsId || !payments()) return;
    payments()->easygoPay(Value::map({{"gid", goodsId}, {"payType", offeredPayTypes()}}).toJson(),
                          call([this](int code, const std::string& text) { onTrades(code, text); }));
}

void Adeasygo::onTrades(int code, const std::string& text) {
    const Value trades = Value::fromJson(text).value_or(Value());
    if (code == kSuccess && trades.isList() && !trades.empty()) sendToVerify(trades);
}

void Adeasygo::sendToVerify(const Value& trades) {
    if (payments()) quor::potp().send(POTP_ADEASYGO_VERIFY, Value::list({trades, payments()->easygoDUID()}));
}

void Adeasygo::oncmd(std::string_view command, const Value& items) {
    if (command != POTP_ADEASYGO_VERIFY) return;
    // The reply is a list; its items go on one by one under the common verification name, as if
    // separate replies had come.
    for (const Value& item : items)
        PurchaseControl::getInstance().oncmd(IAB_VERIFY, item);
}

}
