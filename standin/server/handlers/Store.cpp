// The store's extras: its daily bonus and its punch card.

#include "server/Levels.h"
#include "server/Sale.h"

namespace standin {
namespace {

constexpr int kStamps = 4;
constexpr std::int64_t kCardSeconds = 30 * 3600;
constexpr Coins kCardCoins = 2'000'000;

/// The amount that the store of the player's economy shows.
Coins dailyBonus(const Account& account) {
    const int vip = account.vipLevel();
    if (account.economy() == 2)
        return platform::roundToInt64(dailyBonusRatio(account) * List<int>{1, 2, 4, 7, 10, 20, 40}.clamped(vip) *
                                      200'000);
    return platform::roundToInt64(coinRatio(account) * List<int>{1, 2, 5, 8, 20}.clamped(vip) * 100'000);
}

bool isBonusWaiting(Request& request) {
    return request.state("store")["bonus_day"].optInt64() != serverDay(request.now());
}

void announceBonus(Request& request, Value& reply) {
    reply.set("need_daily_bonus", isBonusWaiting(request) ? 1 : 0);
}

void collectBonus(Request& request) {
    if (isBonusWaiting(request)) request.account().addCoins(dailyBonus(request.account()));
    request.state("store").set("bonus_day", serverDay(request.now()));
    request.reply(Value::map({{"coins", request.account().coins()}}));
}

/// A card that has run out or is full gives way to a fresh one.
Value currentCard(Request& request) {
    Value card = request.state("punch_card");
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
    Value card = currentCard(sale.request);
    card.set("stamps", card["stamps"].asInt() + 1);
    if (card["stamps"] == kStamps) {
        sale.request.account().addCoins(card["coins"].asInt64());
        sale.reply.set("stamp_coin", card["coins"]);
    }
    sale.reply.set("stamp_info", describe(currentCard(sale.request), sale.request.now()));
}

void signUp(Handlers& on) {
    on.command("collect_daily_bonus", collectBonus);
    on.reply("enter_lobby_short", announceBonus);
    on.reply("collect_special_bonus", announceBonus);
    on.reply("login", [](Request& request, Value& reply) {
        reply.set("stamp_info", describe(currentCard(request), request.now()));
    });
    on.sale(punch);
}

const Feature store{"store", signUp};

}
}
