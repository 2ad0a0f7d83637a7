// The two offers that follow a coin pack: the lucky spin and the second purchase.

#include "server/Sale.h"

namespace standin {
namespace {

constexpr int kLuckySpinAboveCents = 999;
const List<int> kMultipliers{10, 2, 6, 4, 8, 3, 5, 2, 4, 10, 2, 6, 2, 8, 3, 4, 5, 3};

/// For players who have paid before. The client draws the result, and names its coins with the receipt; the Windows
/// store's receipts cannot carry them.
void offerLuckySpin(Request& request, Value& reply) {
    if (!request.state("purchases")["purchase_cnt"] || request.payload["package"].asText().ends_with(".wp")) return;
    reply.set("luckspin_s", 1).set("luckspin_p", kLuckySpinAboveCents);
}

void multiplySecondBuy(Sale& sale) {
    if (sale.prefix != "secondBuy") return;
    const int segment = sale.request.random().between(1, kMultipliers.size());
    const Coins total = sale.coins * kMultipliers[segment];
    sale.request.account().addCoins(total - sale.coins);
    sale.addEvent(Value::map(
        {{"event", "second_buy"}, {"multiple", segment}, {"base_coins", sale.coins}, {"final_coins", total}}));
}

void signUp(Handlers& on) {
    on.reply("login", offerLuckySpin);
    on.sale(multiplySecondBuy);
}

const Feature afterSale{"after_sale", signUp};

}
}
