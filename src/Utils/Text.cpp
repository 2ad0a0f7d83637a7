/*
 * Turns numbers, times and lists into text for display, and splits and shortens strings. Clock
 * texts are built by repeated rounding division, first into minutes and then into hours, with each
 * part padded by timeString. The functions keep no state between calls.
 */
#include "Utils/Text.h"

#include "Model/Numbers.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fmt/core.h>

namespace casino {
namespace {

constexpr int kEllipsisWidth = 3;

/// The width of the UTF-8 character that this byte starts; 0 when it starts none.
int displayWidth(char character) {
    const auto byte = static_cast<unsigned char>(character);
    if (byte >= 'A' && byte <= 'Z') return 2;
    if (byte >= 0x01 && byte <= 0x7F) return 1;
    if (byte >= 0xE0 && byte <= 0xEF) return 3;
    if (byte >= 0xC0 && byte <= 0xF7) return 2;
    return 0;
}

}

std::string timeString(std::int64_t number) {
    return fmt::format("{:02}", number);
}

Division divide_with_remainder(std::int64_t dividend, std::int64_t divisor) {
    const Division cut{dividend / divisor, dividend % divisor};
    // C++ division cuts toward zero, so a remainder of the wrong sign is moved up by one divisor:
    // -5 by 60 gives 0 and -5 at first, then -1 and 55. The divisor must not be 0.
    if (cut.remainder == 0 || (cut.remainder < 0) == (divisor < 0)) return cut;
    return {cut.quotient - 1, cut.remainder + divisor};
}

std::string quor::parseTime(std::int64_t seconds, ClockStyle style) {
    // 3725 seconds give 62 minutes and 5 seconds, then 1 hour and 2 minutes: "01:02:05".
    const auto [allMinutes, second] = divide_with_remainder(seconds, 60);
    const auto [hour, minute] = divide_with_remainder(allMinutes, 60);
    const std::string clock = timeString(minute) + ":" + timeString(second);
    return style == ClockStyle::Short ? clock : timeString(hour) + ":" + clock;
}

std::string quor::leftTimeText(double secondsLeft) {
    return parseTime(wholeSeconds(secondsLeft));
}

std::string quor::localTimeText(const char* format, std::optional<std::int64_t> time) {
    const std::time_t now = time.value_or(unixTime());
    std::tm fields{};
    // A time from outside may lie beyond any year that a calendar can hold.
    if (!localtime_r(&now, &fields)) return {};
    char text[64];
    // strftime returns 0 when the result does not fit the buffer, so a text that is too long comes
    // back empty.
    return {text, std::strftime(text, sizeof text, format, &fields)};
}

std::string quor::joinStr(const List<std::string>& parts, std::string_view separator) {
    std::string joined;
    for (const int index : parts.indices()) {
        // List indices start at 1, so the first part gets no separator before it.
        if (index > 1) joined += separator;
        joined += parts[index];
    }
    return joined;
}

List<std::string> quor::splitStr(std::string_view text, std::string_view separator) {
    return splitStr_2(text, separator, separator);
}

List<std::string> quor::splitStr_2(std::string_view text, std::string_view separator, std::string_view terminator) {
    List<std::string> fields;
    // An empty separator would be found at the same place again and again, and the loop would
    // never end.
    if (text.empty() || separator.empty()) return fields;
    // With "," as both separator and terminator, "a,b" becomes "a,b," and gives two fields.
    // Without a terminator only "a" is found.
    const std::string whole = std::string(text).append(terminator);
    for (std::size_t begin = 0, end = 0; (end = whole.find(separator, begin)) != std::string::npos;
         begin = end + separator.size())
        fields.push(whole.substr(begin, end - begin));
    return fields;
}

std::string quor::getShortName(std::string_view name, int maxWidth, std::optional<int> cutWidth) {
    const int cut = cutWidth.value_or(maxWidth - kEllipsisWidth);
    int width = 0;
    std::size_t kept = name.size();
    for (std::size_t index = 0; index < name.size(); ++index) {
        const int characterWidth = displayWidth(name[index]);
        // The cut falls where a character starts, never inside one, and at least one character is
        // kept however small the cut is. With a maxWidth of 10 the cut is 7, so "abcdefghijkl"
        // becomes "abcdefg...". The loop still runs to the end, because the full width decides
        // whether the name is cut at all.
        if (characterWidth > 0 && width > 0 && width >= cut && kept == name.size()) kept = index;
        width += characterWidth;
    }
    return width <= maxWidth ? std::string(name) : std::string(name.substr(0, kept)) + "...";
}

}
