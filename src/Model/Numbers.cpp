/*
 * Converts loose reply values and doubles into bounded ints, coins, cents and tenths of a coin.
 * The reply readers return nothing both for an absent value and for an unusable one, but only the
 * unusable one is logged.
 */
#include "Model/Numbers.h"

#include "core/Runtime.h"

#include <algorithm>
#include <cmath>
#include <fmt/core.h>
#include <limits>

namespace casino {

namespace {

void logBadNumber(std::string_view what, const platform::Value& value) {
    platform::logLine(platform::LogLevel::Warning, fmt::format("bad reply: {} is {:.40}", what, value.toJson()));
}

}

std::optional<int> replyInt(const platform::Value& value, int first, int last, std::string_view what) {
    if (value.isAbsent()) return std::nullopt;
    const auto number = value.optInt64();
    if (number && *number >= first && *number <= last) return static_cast<int>(*number);
    logBadNumber(what, value);
    return std::nullopt;
}

int wholeSeconds(double seconds) {
    constexpr double kLargest = std::numeric_limits<int>::max();
    // Not a number compares false with either bound, and counts as no time.
    if (!(seconds > 0)) return 0;
    // The limit is applied before the cast, which would be undefined for a larger number; 59.9
    // gives 59.
    return static_cast<int>(std::floor(std::min(seconds, kLargest)));
}

std::optional<Coins> replyCoins(const platform::Value& value, std::string_view what) {
    if (value.isAbsent()) return std::nullopt;
    const auto number = value.optInt64();
    // The upper limit itself is refused here, whereas replyInt accepts its last value.
    if (number && *number >= 0 && *number < platform::Value::kLargestAmount) return *number;
    logBadNumber(what, value);
    return std::nullopt;
}

Price Price::fromDollars(double dollars) {
    return {platform::Value(dollars * 100).asInt()};
}

std::string Price::text() const {
    return fmt::format("{:.2f}", dollars());
}

std::string Price::code() const {
    return fmt::format("{:03}", cents);
}

Bet Bet::of(double coins) {
    // Rounding absorbs the small error of a binary fraction, so 4.9 coins become exactly 49
    // tenths.
    return {platform::roundToInt64(coins * 10)};
}

}
