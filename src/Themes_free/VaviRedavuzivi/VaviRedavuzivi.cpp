/*
 * Works out the meter, wheel and picture values and the bar's place on the reel from the inputs
 * and fixed tables.
 */
#include "Themes_free/VaviRedavuzivi/VaviRedavuzivi.h"

#include "Model/Numbers.h"

#include <algorithm>
#include <fmt/core.h>

namespace casino::vavi_redavuzivi {
namespace {

constexpr double kBarHalf = 49;
constexpr double kLowBarLift = 15.67, kHighBarDrop = 96;

}

std::string meterText(int count) {
    return fmt::format("{}/{}", count, kMeterFull);
}

double meterRatio(int count) {
    return std::clamp(static_cast<double>(count) / kMeterFull, 0.0, 1.0);
}

bool isMultiplierWild(Symbol key) {
    return key.isText() && key.text().size() == 2;
}

std::string badgePicture(Symbol key) {
    return fmt::format("x{}.png", key.text().substr(1));
}

const std::array<int, kMultiplierDraws>& multiplierDraws() {
    // A uniform draw gets its weights from the repeats: 2, 3 and 4 fill three of the 13 places
    // each, 5 fills two, 6 and 9 one each.
    static const std::array<int, kMultiplierDraws> kDraws{2, 3, 4, 2, 3, 4, 2, 3, 4, 5, 5, 6, 9};
    return kDraws;
}

double BarPlacement::offsetOf(int row) const {
    return row == lowRow ? kBarHalf : -kBarHalf;
}

BarPlacement barPlacement(const SymbolList& reelFive) {
    // With "j" in row 1 the bar starts there; otherwise, or when the list has no row 1, it is
    // taken to start at row 2.
    if (reelFive.has(1) && reelFive[1] == "j") return {.lowRow = 1, .flightFrom = {5, 1}, .flightShift = kLowBarLift};
    return {.lowRow = 2, .flightFrom = {5, 3}, .flightShift = -kHighBarDrop};
}

std::optional<int> WheelData::multiple() const {
    return replyInt(mul["items"][1], kLowestMultiple, kHighestMultiple, "wheel multiple");
}

Value WheelData::toValue() const {
    return Value::map({{"mul", mul}, {"win_coins", winCoins}});
}

}
