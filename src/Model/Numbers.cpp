#include "Model/Numbers.h"

#include <fmt/core.h>

namespace casino {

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
    return {platform::roundToInt64(coins * 10)};
}

}
