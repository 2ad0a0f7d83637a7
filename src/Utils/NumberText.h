#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>

namespace casino {

/// A number on its way to the screen. Whole numbers keep all 64 bits, which a double would not.
class Numeric {
public:
    template <std::integral T>
    constexpr Numeric(T value) : real_(static_cast<double>(value)), whole_(static_cast<std::int64_t>(value)) {}
    Numeric(double value);

    constexpr double real() const { return real_; }
    /// Absent when the number has a fraction or does not fit 64 bits.
    constexpr std::optional<std::int64_t> whole() const { return whole_; }

private:
    double real_;
    std::optional<std::int64_t> whole_;
};

enum class NumberStyle {
    Short,       ///< 1.5M
    Full,        ///< 1,500,000
    TwoDecimals, ///< 1.50M
    Floor,       ///< 1M
};

namespace FONTS {

/// The one number-to-text rule. The suffix follows the digit count, not the rounded value: 999999 is "1000K".
std::string format(Numeric number, NumberStyle style = NumberStyle::Short);
/// Every digit, with thousand separators.
std::string formatFull(Numeric number);

struct ShortNumber {
    std::string digits;
    std::string suffix;
};
/// The short form in two pieces; "B" is the largest suffix.
ShortNumber format2(Numeric number);
/// As `format`, but the short form has at most one decimal.
std::string format3(Numeric number, NumberStyle style = NumberStyle::Short);

}

/// "$1,234,567"
std::string COIN_PARSER(Numeric number);

namespace quor {

/// Plain digits, never with an exponent; fractions keep at most 14 significant digits.
std::string int2String(Numeric number);
/// The short form cut (not rounded) to three significant digits.
std::string threeDigitStr(Numeric number);

inline constexpr std::int64_t kNeverShorten = -1;
/// In full below `shortFrom`, else shortened with two decimals. `trim` drops idle zeros from texts without a suffix.
std::string dealValueToRetString(Numeric number, std::int64_t shortFrom = 100'000'000, bool trim = true);
/// Whole thousands, millions or billions with separators, once the number exceeds 10^digits of that unit.
std::string parseValueWithKB(Numeric number, int digits);
std::string parseValueWithoutKB(Numeric number);

/// Halves round upward, also below zero: -2.5 gives -2.
std::int64_t getRoundInt(double number);

}

}
