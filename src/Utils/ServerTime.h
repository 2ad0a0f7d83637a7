#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

/// The game server's clock. Its wall-clock texts look like "2018-11-22 05:00:00" and are in UTC+8.
namespace casino::quor {

/// Unix seconds now, from the time stamp of the login reply.
std::int64_t getServerTimeStamp();

/// Unix seconds now, from the wall-clock text of the login reply; the time stamp when there was none.
std::int64_t getServerTime();

/// Seconds until a wall-clock text; 0 when it has passed or does not parse.
std::int64_t subServerTime(std::string_view wallClock);

/// A wall-clock text as a number that sorts like it: 20181122050000.
std::int64_t serverTimetoNum(std::string_view wallClock);

/// A wall-clock text as Unix seconds.
std::optional<std::int64_t> parseServerTime(std::string_view wallClock);

}
