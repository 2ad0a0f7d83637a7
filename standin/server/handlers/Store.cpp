// The store's punch card.

#include "server/Levels.h"
#include "server/Sale.h"

namespace standin {
namespace {

constexpr int kStamps = 4;
constexpr std::int64_t kCardSeconds = 30 * 3600;
constexpr Coins kCardCoins = 2'000'000;

/// A card that has run out or is full gives way to a fresh one.
Value currentCard(Request& request) {
    Value card = request.state("punch_card");
    // A new account has no end stored, so it gets its first card here too. The coins are fixed
    // when the card starts, and a later change of the ratio does not alter them.
    if (card["ends"].asInt64() <= request.now() || card["stamps"].asInt() >= kStamps)
        card.set("stamps", 0)
            .set("ends", request.now() + kCardSeconds)
            .set("coins", platform::roundToInt64(kCardCoins * coinRatio(request.account())));
    return card;
}

Value describe(const Value& card, std::int64_t now) {
    return Value::list({card["stamps"], card["coins"], card["ends"].asInt64() - now});
}

void punch(Sale& sale) {
    if (!sale.tag.starts_with("store") || sale.prefix == "secondBuy") return;
    // Fetched before the punch, so that a purchase after the end counts on a fresh card.
    Value card = currentCard(sale.request);
    card.set("stamps", card["stamps"].asInt() + 1);
    if (card["stamps"] == kStamps) {
        sale.request.account().addCoins(card["coins"].asInt64());
        sale.reply.set("stamp_coin", card["coins"]);
    }
    // Fetching the card again replaces one that has just been filled, so the reply carries its
    // prize in stamp_coin and the new, empty card beside it.
    sale.reply.set("stamp_info", describe(currentCard(sale.request), sale.request.now()));
}

void signUp(Handlers& on) {
    on.reply("login", [](Request& request, Value& reply) {
        reply.set("stamp_info", describe(currentCard(request), request.now()));
    });
    on.sale(punch);
}

const Feature store{"store", signUp};

}
}
