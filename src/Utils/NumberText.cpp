/*
 * Formats amounts as full text with thousand separators or as short text with a unit suffix.
 * Nearly everything rests on `int2String`: its plain digits, without an exponent, are counted to
 * choose the unit and split to place the commas. Whole numbers stay integers where possible, so
 * that large amounts lose no digits.
 */
#include "Utils/NumberText.h"

#include "core/Value.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include <fmt/core.h>

namespace casino {
namespace {

struct Unit {
    std::int64_t divisor;
    std::string_view suffix;
};

/// Indexed by the number of thousand separators.
constexpr std::array<Unit, 6> kUnits{{{1, ""},
                                      {1'000, "K"},
                                      {1'000'000, "M"},
                                      {1'000'000'000, "B"},
                                      {1'000'000'000'000, "T"},
                                      {1'000'000'000'000'000, "Q"}}};
// An index into `kUnits`, not an amount.
constexpr std::size_t kBillions = 3;
// Just below the largest 64-bit integer, so the cast in the constructor stays in range.
constexpr double kLargestWhole = 9.2e18;
/// From here on a double's fraction is noise.
constexpr double kFractionLimit = 1e13;

// "2.50" becomes "2.5" and "3.00" becomes "3". Text without a point is returned first, or "100"
// would lose its zeros.
std::string withoutTrailingZeros(std::string text) {
    if (text.find('.') == std::string::npos) return text;
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) text.pop_back();
    return text;
}

struct WholePart {
    std::size_t begin;
    std::size_t end;
};

// Gives the digits between a minus sign and the point: 1 to 5 for "-1234.5". They are positions
// and not a view, so they outlive the temporary string that `unitOf` passes.
WholePart wholePartOf(std::string_view digits) {
    return {digits.starts_with('-') ? 1U : 0U, std::min(digits.find('.'), digits.size())};
}

const Unit& unitOf(Numeric number, std::size_t largest = kUnits.size() - 1) {
    const auto [begin, end] = wholePartOf(quor::int2String(number));
    // Three digits give index 0 and four give 1, the K. `largest` caps the unit for longer
    // numbers.
    return kUnits[std::min((end - begin - 1) / 3, largest)];
}

std::string inUnits(Numeric number, const Unit& unit, int decimals) {
    return fmt::format("{:.{}f}", number.real() / static_cast<double>(unit.divisor), decimals);
}

/// Cut toward zero, so that a negative number reads like its magnitude.
Numeric wholeUnits(Numeric number, const Unit& unit) {
    // Integer division keeps every digit of a large whole amount, which a double might not.
    if (const auto whole = number.whole()) return *whole / unit.divisor;
    return std::trunc(number.real() / static_cast<double>(unit.divisor));
}

std::string formatWithDecimals(Numeric number, NumberStyle style, int shortDecimals) {
    if (style == NumberStyle::Full) return FONTS::formatFull(number);
    const Unit& unit = unitOf(number);
    std::string text;
    if (style == NumberStyle::TwoDecimals)
        text = inUnits(number, unit, 2);
    else if (style == NumberStyle::Floor)
        text = quor::int2String(wholeUnits(number, unit));
    else
        text = withoutTrailingZeros(inUnits(number, unit, shortDecimals));
    return text.append(unit.suffix);
}

}

Numeric::Numeric(double value) : real_(value) {
    // Infinity fails the range test and NaN the comparison, so neither reaches the cast.
    if (value == std::trunc(value) && std::abs(value) < kLargestWhole) whole_ = static_cast<std::int64_t>(value);
}

std::string FONTS::format(Numeric number, NumberStyle style) {
    return formatWithDecimals(number, style, 2);
}

std::string FONTS::formatFull(Numeric number) {
    std::string text = quor::int2String(number);
    auto [begin, end] = wholePartOf(text);
    // Works from the right, so earlier commas don't shift later positions: "1234567", "1234,567",
    // "1,234,567". Counting from `begin` keeps a comma from following the minus sign, and a
    // fraction is left alone.
    while (end > begin + 3) {
        end -= 3;
        text.insert(end, 1, ',');
    }
    return text;
}

FONTS::ShortNumber FONTS::format2(Numeric number) {
    // Stops at B, so five trillion gives "5000" and "B".
    const Unit& unit = unitOf(number, kBillions);
    return {withoutTrailingZeros(inUnits(number, unit, 2)), std::string(unit.suffix)};
}

std::string FONTS::format3(Numeric number, NumberStyle style) {
    return formatWithDecimals(number, style, 1);
}

std::string COIN_PARSER(Numeric number) {
    return "$" + FONTS::formatFull(number);
}

std::string quor::int2String(Numeric number) {
    if (const auto whole = number.whole()) return std::to_string(*whole);
    const double real = number.real();
    if (std::abs(real) > kFractionLimit) return fmt::format("{:.0f}", std::trunc(real));
    std::string text = fmt::format("{:.14g}", real);
    // At this size only tiny numbers get an exponent; 1e-05 is written again as "0.00001", since
    // callers count the digits.
    if (text.find('e') != std::string::npos) return withoutTrailingZeros(fmt::format("{:.14f}", real));
    return text;
}

std::string quor::threeDigitStr(Numeric number) {
    if (number.real() < 1000) return int2String(number);
    std::string text = FONTS::format(number);
    const std::size_t point = text.find('.');
    // "12.34K" becomes "12.3K", "12.05K" becomes "12K" and "123.45K" becomes "123K". With one
    // digit before the point the text already has at most three.
    if (point != 2 && point != 3) return text;
    const bool keepsDecimal = point == 2 && text[point + 1] != '0';
    return text.substr(0, keepsDecimal ? point + 2 : point) + text.back();
}

std::string quor::dealValueToRetString(Numeric number, std::int64_t shortFrom, bool trim) {
    if (shortFrom == kNeverShorten || number.real() < static_cast<double>(shortFrom)) return FONTS::formatFull(number);
    const std::string text = FONTS::format(number, NumberStyle::TwoDecimals);
    // Trims only amounts without a suffix: 500 reads "500", while 1,500 keeps "1.50K".
    return trim && unitOf(number).suffix.empty() ? withoutTrailingZeros(text) : text;
}

std::string quor::parseValueWithKB(Numeric number, int digits) {
    // Tries the largest unit first. With `digits` 3, 2,500,000 becomes "2,500K", while exactly
    // 1,000,000 is not above the limit and stays in full.
    for (std::size_t index = kBillions; index > 0; --index) {
        const Unit& unit = kUnits[index];
        if (number.real() > std::pow(10.0, digits) * static_cast<double>(unit.divisor))
            return FONTS::formatFull(wholeUnits(number, unit)).append(unit.suffix);
    }
    return FONTS::formatFull(number);
}

std::string quor::parseValueWithoutKB(Numeric number) {
    return FONTS::formatFull(number);
}

std::int64_t quor::getRoundInt(double number) {
    const double below = std::floor(number);
    // Halves go up, so 2.5 gives 3 and -2.5 gives -2. Comparing the fraction avoids adding 0.5
    // first, which could itself round a number just below a half upward.
    return platform::roundToInt64(number - below >= 0.5 ? below + 1 : below);
}

}
