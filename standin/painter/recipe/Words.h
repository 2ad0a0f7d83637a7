#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace standin::paint {

/// Keeps empty pieces.
std::vector<std::string> split(std::string_view text, char separator);
/// Splits at blanks; a stretch in double quotes stays within its word, quotes and all.
std::vector<std::string> words(std::string_view text);
std::string join(const std::vector<std::string>& pieces, std::string_view separator);
/// Takes the double quotes off and resolves \n and \".
std::string unquote(std::string_view word);
std::optional<double> toNumber(std::string_view word);
/// Two numbers with a separator between them, such as "120x40".
std::optional<std::pair<double, double>> toPair(std::string_view word, char separator);
bool isEmoji(std::string_view word);

}
