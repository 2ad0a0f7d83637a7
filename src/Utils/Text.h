#pragma once

#include "Prelude.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace casino {

/// At least two digits, padded with a zero.
std::string timeString(std::int64_t number);

struct Division {
    std::int64_t quotient;
    std::int64_t remainder;
};
/// Rounds down, so the remainder has the divisor's sign.
Division divide_with_remainder(std::int64_t dividend, std::int64_t divisor);

namespace quor {

enum class ClockStyle {
    Full,  ///< 01:02:05
    Short, ///< 02:05; the hours are dropped
};
std::string parseTime(std::int64_t seconds, ClockStyle style = ClockStyle::Full);
/// A countdown's clock. Seconds are cut, not rounded, so a fresh day shows 23:59:59; none is shown below 0.
std::string leftTimeText(double secondsLeft);

/// The device's date and time, by default now, in a format of `strftime`.
std::string localTimeText(const char* format, std::optional<std::int64_t> time = {});

std::string joinStr(const List<std::string>& parts, std::string_view separator);
/// Keeps empty fields; only an empty text has none. The separator is literal text.
List<std::string> splitStr(std::string_view text, std::string_view separator);
/// The fields of text + terminator that end in a separator; an unfinished last field is dropped.
List<std::string> splitStr_2(std::string_view text, std::string_view separator, std::string_view terminator = {});

/// Cuts a name wider than `maxWidth` at `cutWidth` (by default 3 less) and adds "...". Small letters count 1, capitals
/// and most other scripts 2 or 3.
std::string getShortName(std::string_view name, int maxWidth, std::optional<int> cutWidth = {});

}

}
