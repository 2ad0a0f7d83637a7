/*
 * Picks the value a rolling jackpot shows on its next tick and turns values into its "$" text. A
 * tick first lifts the shown value to a percentage of the target, chosen by the target's size,
 * then adds a small step that never passes the target.
 */
#include "Utils/JackpotRoll.h"

#include "Utils/NumberText.h"

#include <algorithm>
#include <array>
#include <limits>

namespace casino {
namespace {

struct Bracket {
    std::int64_t below;
    std::int64_t catchUpPercent;
    std::int64_t step;
};

// In ascending order of `below`, since the first match wins.
constexpr std::array<Bracket, 5> kBrackets{{{100, 10, 1},
                                            {1'000, 70, 1},
                                            {10'000, 80, 3},
                                            {100'000, 95, 3},
                                            {std::numeric_limits<std::int64_t>::max(), 99, 7}}};

// The search stops before the last entry, so even the largest possible target gets a bracket and
// not the end iterator.
const Bracket& bracketOf(std::int64_t target) {
    return *std::find_if(kBrackets.begin(), kBrackets.end() - 1,
                         [target](const Bracket& bracket) { return target < bracket.below; });
}

// Divides before multiplying so that huge pools don't overflow: 70 percent of 1,234 is 12 * 70 +
// 34 * 70 / 100 = 863.
std::int64_t percentOf(std::int64_t value, std::int64_t percent) {
    return value / 100 * percent + value % 100 * percent / 100;
}

/// Large enough to move the second decimal of the short form.
std::int64_t shortenedStep(std::int64_t shown) {
    std::int64_t step = 17;
    // For 2,500,000 the loop runs once and the step is 17,000, or 0.017M.
    for (std::int64_t rest = (shown - 1) / 1000; rest >= 1000; rest /= 1000)
        step *= 1000;
    return step;
}

}

std::optional<JackpotRoll::Step> JackpotRoll::nextStep() const {
    const Bracket& bracket = bracketOf(aimValue);
    const std::int64_t shown = std::max(showValue, percentOf(aimValue, bracket.catchUpPercent));
    const std::int64_t step = isShortened(shown) && shown > 1000 ? shortenedStep(shown) : bracket.step;
    // From 0 toward 5,000 the first tick shows 4,000 + 3.
    if (aimValue > shown) return Step{std::min(shown + step, aimValue), true};
    if (aimValue != showValue) return Step{aimValue, false};
    return std::nullopt;
}

std::string JackpotRoll::text(std::int64_t value) const {
    return "$" + FONTS::format(value, isShortened(value) ? NumberStyle::TwoDecimals : NumberStyle::Full);
}

int JackpotRoll::numLen(std::int64_t value) {
    int digits = 0;
    for (; value > 0; value /= 10)
        ++digits;
    return digits;
}

}
