/*
 * Cuts text at separators and reads words as numbers or ranges, with parseNumber deciding what
 * counts as a number.
 */
#include "server/slots/Words.h"

namespace standin {

using platform::parseNumber;

List<std::string> split(std::string_view text, std::string_view separator) {
    List<std::string> parts;
    while (!text.empty()) {
        const auto end = text.find(separator);
        // An end of 0 is a separator at the front or right after another, so no part is made; npos
        // takes all that is left.
        if (end != 0) parts.push(std::string(text.substr(0, end)));
        text = end == std::string_view::npos ? "" : text.substr(end + separator.size());
    }
    return parts;
}

Value numberOrText(std::string_view word) {
    const auto number = parseNumber(word);
    return number ? Value(*number) : Value(word);
}

Value asList(const Value& value) {
    if (!value) return Value::list();
    return value.isList() ? value : Value::list({value});
}

std::optional<Span> Span::parse(std::string_view word) {
    const bool inBets = word.ends_with('x');
    if (inBets) word.remove_suffix(1);
    const auto dots = word.find("..");
    if (dots == std::string_view::npos && !inBets) return std::nullopt;

    const auto low = parseNumber(word.substr(0, dots));
    // Without dots both ends are the one number, so 5x gives 5 to 5, while 5..2 is refused.
    const auto high = dots == std::string_view::npos ? low : parseNumber(word.substr(dots + 2));
    if (!low || !high || *high < *low) return std::nullopt;
    return Span{*low, *high, inBets};
}

}
