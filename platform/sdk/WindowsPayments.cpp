/*
 * Answers the shell's payment calls from a sandbox store, recording most of them first. Results go
 * through answerLater as a code with JSON text. A payment stays unconsumed after its own answer,
 * so the next easygoGetUnSyncTrade lists it again and consumes it.
 */
#include "sdk/WindowsPayments.h"

#include "shell/Device.h"

namespace platform::sdk {

namespace {

// No purchases give an empty JSON list.
std::string tradeList(const List<Purchase>& purchases) {
    Value trades = Value::list();
    for (const Purchase& purchase : purchases)
        trades.push(Value::map({{"goods_id", purchase.productId}, {"trade_no", purchase.orderId}}));
    return trades.toJson();
}

}

void WindowsPayments::easygoSetKey(std::string_view key, std::string_view secret) const {
    record("easygoSetKey", Value::list({key, secret}));
}

void WindowsPayments::easygoGetGoods(ResultCallback done) const {
    record("easygoGetGoods");
    if (isFailing()) return answerLater(done, Failed, {});
    Value goods = Value::map();
    // With the starting stock the map is just {"*":"*"}.
    for (const std::string& product : products_)
        goods.set(product, product);
    answerLater(done, Success, goods.toJson());
}

void WindowsPayments::easygoPay(std::string_view order, ResultCallback done) {
    record("easygoPay", Value::list({order}));
    // An order that is not valid JSON falls back to an empty Value instead of stopping here.
    const std::string goodsId = Value::fromJson(order).value_or(Value())["gid"].asText();
    const bool stocked = products_.contains(goodsId) || products_.contains(kAnyProduct);
    if (isFailing() || !stocked) return answerLater(done, Failed, {});
    store_.buy(goodsId, {}, call([done](const std::optional<Purchase>& purchase) {
                   purchase ? answerLater(done, Success, tradeList({*purchase})) : answerLater(done, Cancelled, {});
               }));
}

void WindowsPayments::easygoGetUnSyncTrade(ResultCallback done) {
    record("easygoGetUnSyncTrade");
    // Leaves before anything is consumed, so the trades wait for the next request.
    if (isFailing()) return answerLater(done, Failed, {});
    // Held in a list of its own, because the answer still needs the purchases after they are
    // consumed.
    const List<Purchase> purchases = store_.unconsumed();
    for (const Purchase& purchase : purchases)
        store_.consume(purchase.orderId);
    answerLater(done, Success, tradeList(purchases));
}

std::string WindowsPayments::easygoDUID() const {
    return device().deviceId();
}

}
