/*
 * Prices the player's timed offers and converts their history to and from its stored form.
 * nextItem picks a price from the purchase history, through calcT1Price or calcT2Price, and both
 * move along a fixed ladder of store prices with rung. from and toValue mirror each other: what
 * one writes as unset, the other reads back as empty. The item on show is stored with the start
 * time of its offer, and from restores it while the two times agree.
 */
#include "Controllers/Promotion/TimedOfferRecord.h"

#include "Model/User.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace casino {
namespace {

constexpr int kUnset = -1;

/// By the number of purchases so far.
const List<double> kT1Bonus{900, 700, 400, 250, 150};
// Both ladders must stay in ascending order, since rung searches them by halves.
const List<int> kT1Cents{99, 199, 299, 499, 699, 999, 1499, 1999, 2499, 4999, 7499, 9999};
const List<int> kT2Cents{199, 299, 499, 699, 999, 1499, 1999, 2499, 4999, 5999, 9999};
const StepTable kFirstT1PriceByLevel{{1, 4.99}, {16, 2.99}, {26, 1.99}, {36, 0.99}};
constexpr Price kFirstT2Price{299};

enum class Near { Floor, Ceiling };

/// The rung next to an amount, moved by `offset` rungs.
Price rung(const List<int>& ladder, double dollars, Near near, int offset = 0) {
    // The server counts a purchase of 4.99 as 5.
    const int cents = Price::fromDollars(dollars).cents - (dollars == std::floor(dollars) ? 1 : 0);
    // The index counts from 1. Floor gives the highest rung not above the amount, Ceiling the
    // lowest not below it: on the T1 ladder 6 dollars becomes 599 cents, whose floor is rung 4
    // (499) and whose ceiling is rung 5 (699). Clamping comes before the offset, so an amount
    // beyond the ladder counts as its last rung: 120 dollars with Ceiling and -1 gives 7499.
    const auto index = near == Near::Floor ? std::ranges::upper_bound(ladder, cents) - ladder.begin()
                                           : std::ranges::lower_bound(ladder, cents) - ladder.begin() + 1;
    return {ladder.clamped(std::clamp(static_cast<int>(index), 1, ladder.size()) + offset)};
}

// The bonus is a percentage on top of the base, so 900 multiplies the coins by 10.
Coins getCoins(Price price, double bonus) {
    return roundCoins(static_cast<double>(quor::getBaseCoinsByPrice(price)) * personalCoinFactor() * (1 + bonus / 100));
}

// The price is not cut: originPrice equals price, and the gain shows in coins against originCoins,
// the amount without the bonus.
StoreItem makeItem(Price price, double bonus, Coins coins, Coins coinsBefore) {
    return {.price = price,
            .originPrice = price,
            .originCoins = coinsBefore,
            .ratio = bonus,
            .coins = coins,
            .item = quor::coinProductId(coins, price.code()),
            .stamp = quor::stampRewardOf(price)};
}

std::optional<TimedOffer> offerOf(const Value& code) {
    using enum TimedOffer;
    // A code that matches none of the four yields no offer, so a stored number is not cast
    // straight to the enum.
    for (TimedOffer offer : {T1_10, T1_240, T2_10, T2_20})
        if (code.asInt() == static_cast<int>(offer)) return offer;
    return std::nullopt;
}

// The stored -1 is no text and comes back as an empty string, which textOrUnset turns into -1
// again.
std::string textOf(const Value& stored) {
    return stored.isText() ? stored.asText() : std::string();
}

Value textOrUnset(const std::string& text) {
    return text.empty() ? Value(kUnset) : Value(text);
}

}

TimedKind kindOf(TimedOffer offer) {
    return offer == TimedOffer::T1_10 || offer == TimedOffer::T1_240 ? TimedKind::T1 : TimedKind::T2;
}

int secondsOf(TimedOffer offer) {
    if (offer == TimedOffer::T1_240) return 240 * 60;
    return offer == TimedOffer::T2_20 ? 20 * 60 : 10 * 60;
}

std::optional<TimedKind> kindOfTag(std::string_view buyTag) {
    const std::string_view word = TAG_PROMOTION_BUY;
    const std::size_t at = buyTag.find(word);
    if (at == buyTag.npos) return std::nullopt;
    // The three characters after the word decide: a leading 0 means no bonus and so T2, three
    // digits such as 400 mean T1, and anything else names no kind.
    const std::string_view bonus = buyTag.substr(at + word.size(), 3);
    if (bonus.starts_with('0')) return TimedKind::T2;
    const auto isDigit = [](unsigned char letter) { return std::isdigit(letter) != 0; };
    return std::ranges::count_if(bonus, isDigit) == 3 ? std::optional(TimedKind::T1) : std::nullopt;
}

double personalCoinFactor() {
    return quor::getCoinRatio(User::getInstance().level) * quor::vipFactor();
}

TimedOfferRecord TimedOfferRecord::from(const Value& stored) {
    TimedOfferRecord record{.last_buytag = textOf(stored["last_buytag"]),
                            .last_buy_t1_date = textOf(stored["last_buy_t1_date"]),
                            .last_show_outofcoins_date = stored["last_show_outofcoins_date"].asInt64(kUnset),
                            .last_show_t1_240_date = stored["last_show_t1_240_date"].asInt64(kUnset),
                            .last_show_t2_date = stored["last_show_t2_date"].asInt64(kUnset),
                            .last_show_time = stored["last_show_time"].asInt64(kUnset),
                            .last_t1_price = stored["last_t1_price"].asDouble(kUnset),
                            .last_t2_price = stored["last_t2_price"].asDouble(kUnset),
                            .min_buy_price = stored["min_buy_price"].asDouble(kUnset),
                            .not_t1_buycnt = stored["not_t1_buycnt"].asInt(kUnset),
                            .not_t2_buycnt = stored["not_t2_buycnt"].asInt(kUnset),
                            .show_tpye = offerOf(stored["show_tpye"]),
                            .showing_itemdata = {}};
    // An item with another start time belongs to an earlier offer and is dropped. An item without
    // a start time gives an empty optional, which equals no number, not even the unset -1.
    if (const Value item = stored["showing_itemdata"]; item["showTime"].optInt64() == record.last_show_time) {
        // The coins are taken as stored, not worked out again, so an offer on show keeps its
        // amount when the player's level changes. The product id and stamp are rebuilt from price
        // and coins.
        const Coins coins = item["coins"].asInt64();
        record.showing_itemdata = makeItem(Price::fromDollars(item["price"].asDouble()), item["ratio"].asDouble(),
                                           coins, item["coins_before"].asInt64(coins));
    }
    return record;
}

Value TimedOfferRecord::toValue() const {
    Value item = kUnset;
    // coins_before is left empty for an offer without a bonus; from then falls back to coins,
    // which is the same amount.
    if (const auto& shown = showing_itemdata)
        item = Value::map({{"price", shown->price},
                           {"ratio", shown->ratio},
                           {"coins", shown->coins},
                           {"item", shown->item},
                           {"coins_before", shown->ratio > 0 ? Value(shown->originCoins) : Value()},
                           {"showTime", last_show_time}});
    return Value::map({{"last_buytag", textOrUnset(last_buytag)},
                       {"last_buy_t1_date", textOrUnset(last_buy_t1_date)},
                       {"last_show_outofcoins_date", last_show_outofcoins_date},
                       {"last_show_t1_240_date", last_show_t1_240_date},
                       {"last_show_t2_date", last_show_t2_date},
                       {"last_show_time", last_show_time},
                       {"last_t1_price", last_t1_price},
                       {"last_t2_price", last_t2_price},
                       {"min_buy_price", min_buy_price},
                       {"not_t1_buycnt", not_t1_buycnt},
                       {"not_t2_buycnt", not_t2_buycnt},
                       {"show_tpye", show_tpye ? Value(std::to_string(static_cast<int>(*show_tpye))) : Value()},
                       {"showing_itemdata", item}});
}

StoreItem TimedOfferRecord::nextItem(TimedKind kind) const {
    const bool t1 = kind == TimedKind::T1;
    const Price price = t1 ? calcT1Price() : calcT2Price();
    // The first offer, at 0 purchases, takes entry 1 (900), and from 4 purchases on it stays at
    // the last entry, 150.
    const double bonus = t1 ? kT1Bonus.clamped(User::getInstance().purchase_cnt + 1) : 0;
    return makeItem(price, bonus, getCoins(price, bonus), getCoins(price, 0));
}

Price TimedOfferRecord::calcT1Price() const {
    const User& user = User::getInstance();
    if (user.purchase_cnt == 0) return Price::fromDollars(quor::getRatioByUserLevel(kFirstT1PriceByLevel, user.level));
    // The cases run from the most recent event backwards, so their order matters. A T1 offer just
    // bought is repeated at its own price.
    if (kindOfTag(last_buytag) == TimedKind::T1) return rung(kT1Cents, last_t1_price, Near::Floor);
    // The unset -1 falls in here too. A largest purchase of 5 dollars stands on rung 499, and the
    // offer is one below, 299.
    if (not_t1_buycnt < 1) return rung(kT1Cents, user.max_purchase, Near::Ceiling, -1);
    if (not_t1_buycnt == 1) return rung(kT1Cents, user.last_purchase, Near::Floor, 1);
    // isMaxPurchaseChange is not stored, so a record fresh from storage skips this case.
    if (user.last_purchase == user.max_purchase && isMaxPurchaseChange)
        return rung(kT1Cents, user.last_purchase, Near::Ceiling, -1);
    // The last T1 price holds while the last purchase reached min_buy_price; otherwise it drops a
    // rung, say from 999 to 699.
    const bool keptUp = min_buy_price > 0 && min_buy_price <= user.last_purchase;
    return rung(kT1Cents, last_t1_price, Near::Floor, keptUp ? 0 : -1);
}

Price TimedOfferRecord::calcT2Price() const {
    const User& user = User::getInstance();
    if (user.purchase_cnt == 0) return kFirstT2Price;
    if (kindOfTag(last_buytag) == TimedKind::T2) return rung(kT2Cents, last_t2_price, Near::Floor);
    if (not_t2_buycnt < 1) return rung(kT2Cents, user.max_purchase, Near::Ceiling);
    // With a last purchase of 5 dollars, rung 499, this gives 299, while the line after it gives
    // 699.
    if (not_t2_buycnt == 1 || user.last_purchase == user.max_purchase)
        return rung(kT2Cents, user.last_purchase, Near::Ceiling, -1);
    return rung(kT2Cents, user.last_purchase, Near::Floor, 1);
}

}
