#pragma once

#include "core/Geometry.h"
#include "core/Value.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

/// The values that layout, clip and particle files are made of. Each reader gives nothing for a value of the wrong
/// type, and holds numbers inside a range in which no later arithmetic overflows.
namespace platform::fields {

std::optional<double> number(const Value& value);
std::optional<int> whole(const Value& value);
std::optional<bool> flag(const Value& value);
std::optional<Vec2> pair(const Value& value);
/// One number stands for both.
std::optional<Vec2> numberOrPair(const Value& value);
std::optional<Size> size(const Value& value);
std::optional<Color> color(const Value& value);
/// Resolves a leading "./" against the folder of the file `source`. Empty when there is no name.
std::string file(const Value& value, std::string_view source);

template <class T>
std::optional<T> choice(const Value& value, std::initializer_list<std::pair<std::string_view, T>> choices) {
    const std::string word = value.asText();
    for (const auto& [name, meaning] : choices)
        if (name == word) return meaning;
    return std::nullopt;
}

}
