#pragma once

#include <cstdint>
#include <vector>

namespace casino {

/// What a counting label shows in turn, as offsets from its start value. The last one is the whole amount.
using CountSteps = std::vector<std::int64_t>;

namespace steps {

/// 1, 2, 3, 5, 8, ... below the amount.
CountSteps fibonacci(std::int64_t amount);
/// A Fibonacci run for each unit of the leading digit, and one for the rest: 250 is 100 + 100 + 50.
CountSteps chunked(std::int64_t amount);
/// A Fibonacci run-up, then even steps at no more than `maxRate` a second.
CountSteps even(std::int64_t amount, double maxRate, double duration);
/// From 1 on, in increments of amount / rate / duration.
CountSteps incremental(std::int64_t amount, double rate, double duration);

}

namespace quor {

/// Cuts a decrease into `count` steps. Empty when `total` is no decrease or too small to be worth counting.
CountSteps getSubSteps(std::int64_t total, int count = 9);

}

}
