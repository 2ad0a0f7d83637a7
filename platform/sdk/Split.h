#pragma once

#include "core/List.h"

#include <string>
#include <string_view>

namespace platform::sdk {

/// The parts of a joined list of ids, without the empty ones.
inline List<std::string> split(std::string_view joined, char separator) {
    List<std::string> parts;
    while (!joined.empty()) {
        const std::size_t end = joined.find(separator);
        if (end != 0) parts.push(std::string(joined.substr(0, end)));
        joined.remove_prefix(end == joined.npos ? joined.size() : end + 1);
    }
    return parts;
}

}
