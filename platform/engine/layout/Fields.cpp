/*
 * Reads typed values out of a parsed `Value` and gives nothing where the type is wrong. `number`
 * checks and clamps, and the readers for whole numbers, pairs, sizes and colors build on it, so
 * its range holds for them too.
 */
#include "engine/layout/Fields.h"

#include "shell/Files.h"

#include <algorithm>
#include <cmath>

namespace platform::fields {

namespace {

constexpr double kLargest = 1e6;

std::uint8_t channel(const Value& value) {
    // An entry that is not a number becomes 255; others are held to a byte, so 300 gives 255 and
    // -5 gives 0.
    return static_cast<std::uint8_t>(std::clamp(whole(value).value_or(255), 0, 255));
}

}

std::optional<double> number(const Value& value) {
    if (!value.isNumber() || std::isnan(value.asDouble())) return std::nullopt;
    // Infinity passes the check above and becomes the limit.
    return std::clamp(value.asDouble(), -kLargest, kLargest);
}

std::optional<int> whole(const Value& value) {
    const auto real = number(value);
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. The clamp in `number` makes
    // the result fit an `int`.
    return real ? std::optional(static_cast<int>(std::lround(*real))) : std::nullopt;
}

std::optional<bool> flag(const Value& value) {
    return value.isBool() ? std::optional(static_cast<bool>(value)) : std::nullopt;
}

std::optional<Vec2> pair(const Value& value) {
    // List entries count from 1.
    const auto x = number(value[1]);
    const auto y = number(value[2]);
    return x && y ? std::optional(Vec2(*x, *y)) : std::nullopt;
}

std::optional<Vec2> numberOrPair(const Value& value) {
    const auto both = number(value);
    return both ? std::optional(Vec2(*both, *both)) : pair(value);
}

std::optional<Size> size(const Value& value) {
    const auto sides = pair(value);
    // Negative sides become 0: -5 and 20 give 0 by 20.
    return sides ? std::optional(Size(std::max(0.0, sides->x), std::max(0.0, sides->y))) : std::nullopt;
}

std::optional<Color> color(const Value& value) {
    if (!value.isList() || value.size() < 3) return std::nullopt;
    return Color{channel(value[1]), channel(value[2]), channel(value[3]), channel(value[4])};
}

std::string file(const Value& value, std::string_view source) {
    const std::string name = value.isText() ? value.asText() : std::string();
    return name.starts_with("./") ? siblingName(source, name.substr(2)) : name;
}

}
