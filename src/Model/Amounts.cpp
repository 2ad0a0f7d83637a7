/*
 * Bounds the amounts that replies and multiplications produce. Arithmetic that goes out of range
 * is held at a limit, while a reply's unusable bet is logged and becomes nothing; the list reader
 * puts its entries through the single reader.
 */
#include "Model/Amounts.h"

#include "core/Runtime.h"

#include <algorithm>
#include <fmt/core.h>

namespace casino {

Coins timesCoins(Coins amount, std::int64_t factor) {
    constexpr Coins kLargest = platform::Value::kLargestAmount;
    Coins product = 0;
    // After an overflow the product is useless, so the sign comes from the operands: unlike signs
    // give the negative limit.
    if (__builtin_mul_overflow(amount, factor, &product)) return (amount < 0) != (factor < 0) ? -kLargest : kLargest;
    return std::clamp(product, -kLargest, kLargest);
}

int wholeWithin(double number, int first, int last) {
    // Not a number compares false with either bound.
    if (!(number >= first)) return first;
    if (number >= last) return last;
    // Only numbers between the bounds get here, so the cast fits: 3.9 within 1..5 gives 3.
    return static_cast<int>(number);
}

std::optional<Bet> replyBet(const platform::Value& value, std::string_view what, Coins largest) {
    if (value.isAbsent()) return std::nullopt;
    // Not a number compares false with the bound.
    if (const auto number = value.optDouble(); number && *number <= static_cast<double>(largest))
        return Bet::of(*number);
    platform::logLine(platform::LogLevel::Warning, fmt::format("bad reply: {} is {:.40}", what, value.toJson()));
    return std::nullopt;
}

std::optional<platform::List<Bet>> replyBets(const platform::Value& values, std::string_view what) {
    if (!values) return std::nullopt;
    platform::List<Bet> bets;
    for (const platform::Value& each : values) {
        // Dropped without a log line, unlike a bet above the largest, which replyBet logs.
        if (each.asDouble() <= 0) continue;
        if (const auto bet = replyBet(each, what)) bets.push(*bet);
    }
    return bets;
}

}
