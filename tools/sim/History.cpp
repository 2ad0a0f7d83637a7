/*
 * Keeps the last 14 notes, each stamped with the game's elapsed time, and joins them oldest first;
 * a fifteenth note pushes out the first.
 */
#include "sim/History.h"

#include "core/Runtime.h"

#include <fmt/core.h>

namespace tools {

using namespace platform;

void History::note(std::string_view what) {
    constexpr int kLength = 14;
    lines_.push(fmt::format("  at {:.2f} s: {}\n", game_.elapsed(), what));
    if (lines_.size() > kLength) lines_.popFront();
    logLine(LogLevel::Info, fmt::format("sim: {}", what));
}

std::string History::text() const {
    std::string text;
    for (const std::string& line : lines_)
        text += line;
    return text;
}

}
