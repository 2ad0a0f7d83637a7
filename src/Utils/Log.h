#pragma once

#include "Prelude.h"

#include <initializer_list>
#include <type_traits>

/// The client's log: `log::d("spin {}", result)`. A Value may be an argument; a table is written out in full.
namespace casino::log {

enum class LOGLEVEL { DEBUG = 0, INFO = 1, WARNING = 2, ERROR = 3 };

/// Whether `d` writes anything.
bool isDebugEnabled();

/// Values on lines of their own, tables indented.
std::string dump(std::initializer_list<Value> values);

/// Appends to the developer's log file, when there is one.
void writeLogToFile(std::string_view line);

namespace detail {

void write(LogLevel level, std::string_view line);
std::string loggable(const Value& value);
template <class T>
    requires(!std::is_same_v<T, Value>)
const T& loggable(const T& other) {
    return other;
}

template <class... Args>
using Format = fmt::format_string<decltype(loggable(std::declval<const Args&>()))...>;

}

/// Writes in every build.
template <class... Args>
void i(detail::Format<Args...> format, const Args&... args) {
    detail::write(LogLevel::Info, fmt::format(format, detail::loggable(args)...));
}

/// Writes only at the debug log level or in debug mode.
template <class... Args>
void d(detail::Format<Args...> format, const Args&... args) {
    if (isDebugEnabled()) detail::write(LogLevel::Debug, fmt::format(format, detail::loggable(args)...));
}

}
