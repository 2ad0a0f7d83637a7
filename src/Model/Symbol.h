#pragma once

#include "core/Value.h"

#include <compare>
#include <functional>
#include <string>
#include <string_view>

namespace casino {

/// What a reel cell shows: a number or a text, where 1 differs from "1". Cheap to copy and compare.
/// A default symbol is none and tests false.
class Symbol {
public:
    constexpr Symbol() = default;
    template <std::same_as<int> I> // a template, so that 0 is never taken for a null text
    constexpr Symbol(I number) : kind_(Kind::Number), number_(number) {}
    Symbol(const char* text) : Symbol(std::string_view(text)) {}
    Symbol(const std::string& text) : Symbol(std::string_view(text)) {}
    Symbol(std::string_view text);
    /// None for anything but a number or a text.
    static Symbol fromValue(const platform::Value& value);

    explicit constexpr operator bool() const { return kind_ != Kind::None; }
    constexpr bool isNumber() const { return kind_ == Kind::Number; }
    constexpr bool isText() const { return kind_ == Kind::Text; }
    /// 0 for a text.
    constexpr int number() const { return number_; }
    /// As it stands in a file name: "7", "s".
    std::string text() const;
    platform::Value toValue() const;

    constexpr bool operator==(const Symbol&) const = default;
    /// Numbers come first, then texts in alphabetical order.
    std::strong_ordering operator<=>(const Symbol& other) const;
    std::size_t hash() const;

private:
    enum class Kind : unsigned char { None, Number, Text };

    Kind kind_ = Kind::None;
    int number_ = 0;
    const std::string* text_ = nullptr; // interned
};

void PrintTo(const Symbol& symbol, std::ostream* out);

/// A place in the reel window. Both count from 1, rows from the bottom.
struct CellPos {
    int col = 0;
    int row = 0;

    auto operator<=>(const CellPos&) const = default;
};

}

template <>
struct std::hash<casino::Symbol> {
    std::size_t operator()(const casino::Symbol& symbol) const { return symbol.hash(); }
};
