#pragma once

#include "server/Account.h"

#include <optional>
#include <string>
#include <string_view>

namespace standin {

/// The parts between the separators; empty ones are left out.
List<std::string> split(std::string_view text, std::string_view separator = " ");
/// A number when the word spells one, else the text.
Value numberOrText(std::string_view word);
/// A list as it is, nothing for an unset value, and anything else as a list of one.
Value asList(const Value& value);

/// "2..5", "2..5x" or "5x"; the x stands for the total bet.
struct Span {
    double low = 0;
    double high = 0;
    bool inBets = false;

    static std::optional<Span> parse(std::string_view word);
};

}
