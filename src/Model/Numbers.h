#pragma once

#include "core/Value.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace casino {

using Coins = std::int64_t;

/// A computed amount is rounded, never cut: 600000 x 0.7 x 2.3 is 966000.
inline Coins roundCoins(double amount) {
    return platform::roundToInt64(amount);
}

/// A number that a reply carries and that becomes an index, a count, a step or a time: within first..last, or
/// nothing. A damaged reply can carry any number, so each such number is bounded where it is read; one that is
/// there but out of range (or no number) is logged as a bad reply, and the caller takes its bad reply's path.
std::optional<int> replyInt(const platform::Value& value, int first, int last, std::string_view what);

/// Whole seconds of a time left, cut and held within 0..the largest int. A reply's time can be any number, and no
/// clock need show more than some decades.
int wholeSeconds(double seconds);

/// An amount of coins that a reply carries: whole, from 0 up to Value::kLargestAmount, or nothing (logged as above).
std::optional<Coins> replyCoins(const platform::Value& value, std::string_view what);

/// The remainder with the divisor's sign: floorMod(-1, 5) is 4. A divisor of 0 gives 0.
constexpr int floorMod(std::int64_t number, int divisor) {
    return divisor == 0 ? 0 : static_cast<int>((number % divisor + divisor) % divisor);
}

/// Brings an index that counts from 1 back into 1..count, as on a ring.
constexpr int wrapIndex(int index, int count) {
    return floorMod(std::int64_t{index} - 1, count) + 1;
}

/// US dollars, in cents.
struct Price {
    int cents = 0;

    static Price fromDollars(double dollars);
    double dollars() const { return cents / 100.0; }
    /// "4.99"
    std::string text() const;
    /// The digits that stand in a product id: "499", "099".
    std::string code() const;
    platform::Value toValue() const { return dollars(); }

    auto operator<=>(const Price&) const = default;
};

/// The stake on one line. It carries tenths of a coin, since 4.9 is a valid bet.
struct Bet {
    std::int64_t tenths = 0;

    static Bet of(double coins);
    double value() const { return static_cast<double>(tenths) / 10; }
    /// The bet times a line count or a multiplier, rounded.
    Coins times(double factor) const { return roundCoins(static_cast<double>(tenths) * factor / 10); }
    platform::Value toValue() const { return value(); }

    auto operator<=>(const Bet&) const = default;
};

}
