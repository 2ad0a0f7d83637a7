#pragma once

#include "core/Runtime.h"

#include <fmt/core.h>

namespace platform {

/// For trouble outside the app that it gets over by itself, such as a lost connection.
template <class... Args>
void logWarning(fmt::format_string<Args...> format, Args&&... args) {
    logLine(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}

/// For damaged data and failed writes.
template <class... Args>
void logError(fmt::format_string<Args...> format, Args&&... args) {
    logLine(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

}
