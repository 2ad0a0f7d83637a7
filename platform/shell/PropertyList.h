#pragma once

#include "core/Value.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// Reads an XML property list: dict, array, string, integer, real, true and false (date and data read as text).
/// Gives nothing for a damaged one.
std::optional<Value> parsePropertyList(std::string_view xml);

std::string toPropertyList(const Value& value);

}
