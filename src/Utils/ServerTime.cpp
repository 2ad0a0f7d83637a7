/*
 * Turns the server's wall-clock texts into Unix seconds or sortable numbers and works out the
 * server's present time. That time is the login reply's clock plus the seconds passed since, with
 * a stored offset as fallback.
 */
#include "Utils/ServerTime.h"

#include "Model/User.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <chrono>

namespace casino::quor {
namespace {

constexpr std::chrono::hours kServerZone{8};

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

/// Takes the run of digits at the front of `text`.
std::optional<int> takeNumber(std::string_view& text) {
    if (text.empty() || !isDigit(text.front())) return std::nullopt;
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    // A number too large for an int is consumed but gives nothing.
    return error == std::errc{} ? std::optional{number} : std::nullopt;
}

std::optional<std::int64_t> wallClockNow() {
    const User& user = User::getInstance();
    const auto atLogin = parseServerTime(user.serverTime);
    if (!atLogin) return std::nullopt;
    // Both device readings carry the same clock error, so it cancels out as long as the device
    // clock is not changed after login.
    return *atLogin + unixTime() - user.loginTime;
}

}

std::optional<std::int64_t> parseServerTime(std::string_view wallClock) {
    std::array<int, 6> fields{};
    for (int& field : fields) {
        const auto number = takeNumber(wallClock);
        if (!number) return std::nullopt;
        field = *number;
        // Whatever single character follows a number counts as its separator; six numbers are
        // required.
        if (!wallClock.empty()) wallClock.remove_prefix(1);
    }

    using namespace std::chrono;
    const auto [y, month, day, hour, minute, second] = fields;
    const sys_days firstOfMonth = year{y} / January / 1 + months{month - 1};
    // "2018-11-22 05:00:00" becomes 21:00 UTC on the 21st, 1542834000. Fields out of range carry
    // over: month 13 is the next January.
    const auto time = firstOfMonth + days{day - 1} + hours{hour} + minutes{minute} + seconds{second} - kServerZone;
    return time.time_since_epoch().count();
}

std::int64_t getServerTimeStamp() {
    return unixTime() + User::getInstance().diff_stamp_time;
}

std::int64_t getServerTime() {
    return wallClockNow().value_or(getServerTimeStamp());
}

std::int64_t subServerTime(std::string_view wallClock) {
    const auto current = wallClockNow();
    const auto target = parseServerTime(wallClock);
    return current && target ? std::max<std::int64_t>(*target - *current, 0) : 0;
}

std::int64_t serverTimetoNum(std::string_view wallClock) {
    std::uint64_t result = 0;
    while (!wallClock.empty()) {
        // Each number shifts the result by two digits, so "2018-1-2" gives 20180102. Unsigned
        // arithmetic lets overlong texts wrap without undefined behaviour.
        if (isDigit(wallClock.front()))
            result = result * 100 + static_cast<std::uint64_t>(takeNumber(wallClock).value_or(0));
        else
            wallClock.remove_prefix(1);
    }
    return static_cast<std::int64_t>(result);
}

}
