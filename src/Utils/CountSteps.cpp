/*
 * Cuts an amount into the offsets that a counting label shows one after another. Amounts too small
 * to split come back as a single step, except from getSubSteps(), which returns nothing.
 */
#include "Utils/CountSteps.h"

#include "Utils/Text.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace casino {
namespace {

// Stops short of `below`, which the callers add themselves: 10 gives 1, 2, 3, 5, 8, while 1 or
// less gives nothing.
void appendFibonacci(CountSteps& steps, std::int64_t base, std::int64_t below) {
    // Unsigned, since the last sum may pass the largest amount.
    for (std::uint64_t step = 1, next = 2; std::cmp_less(step, below); step = std::exchange(next, next + step))
        steps.push_back(base + static_cast<std::int64_t>(step));
}

}

CountSteps steps::fibonacci(std::int64_t amount) {
    CountSteps steps;
    appendFibonacci(steps, 0, amount);
    steps.push_back(amount);
    return steps;
}

CountSteps steps::chunked(std::int64_t amount) {
    if (amount <= 0) return {amount};
    std::int64_t chunk = 1;
    // Finds the largest power of ten within the amount; comparing with a tenth of it keeps the
    // chunk from overflowing.
    while (chunk <= amount / 10)
        chunk *= 10;

    CountSteps steps;
    for (std::int64_t base = 0; base < amount; base = steps.back()) {
        const std::int64_t size = std::min(chunk, amount - base);
        appendFibonacci(steps, base, size);
        steps.push_back(base + size);
    }
    return steps;
}

CountSteps steps::even(std::int64_t amount, double maxRate, double duration) {
    const auto total = static_cast<double>(amount);
    const double count = std::min(total, maxRate * duration);
    if (count < 1) return {amount};
    const double step = total / count;

    // Compared before the cast: near the largest amount a rounded step may pass what an integer holds.
    const auto upTo = [total, amount](double share) {
        const double shown = std::ceil(share);
        return shown < total ? static_cast<std::int64_t>(shown) : amount;
    };
    // 100 at 10 a second for 2 s makes 20 steps of 5: the run-up 1, 2, 3, then 5, 10 and on to
    // 100.
    CountSteps steps;
    appendFibonacci(steps, 0, upTo(step));
    for (int index = 1; index <= count; ++index)
        steps.push_back(upTo(index * step));
    return steps;
}

CountSteps steps::incremental(std::int64_t amount, double rate, double duration) {
    if (amount <= 0 || rate <= 0 || duration <= 0) return {amount};
    const auto total = static_cast<double>(amount);
    const double increment = total / rate / duration;

    // 100 at 10 a second for 1 s gives 1, 11, 21 and on to 91, then 100. Increments below 1 repeat
    // values.
    CountSteps steps;
    for (int index = 0; 1 + index * increment < total; ++index)
        steps.push_back(static_cast<std::int64_t>(1 + index * increment));
    steps.push_back(amount);
    return steps;
}

CountSteps quor::getSubSteps(std::int64_t total, int count) {
    constexpr std::int64_t kSmallestStep = 10;
    // Nine steps need a decrease of at least 100.
    if (count < 1 || total > -(count + 1) * kSmallestStep) return {};
    const std::int64_t step = divide_with_remainder(total, count).quotient;

    CountSteps steps;
    for (int index = 1; index < count; ++index)
        steps.push_back(index * step);
    // The last step takes up what the division left over.
    steps.push_back(total);
    return steps;
}

}
