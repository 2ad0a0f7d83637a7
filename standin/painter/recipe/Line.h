#pragma once

#include "painter/draw/Ink.h"
#include "painter/draw/Shapes.h"

#include <optional>
#include <string>
#include <vector>

namespace standin::paint {

/// Where something stands in the recipes.
struct Origin {
    std::string file;
    int line = 0;

    std::string text() const;
    [[noreturn]] void fail(const std::string& message) const;
};

/// A line of a recipe as it is written, with the lines under it.
struct Item {
    std::string text;
    std::vector<Item> children{};
    Origin origin{};
};

/// A line taken apart: `button#yes 140x48 green "YES" @200,60 pop=0-20`.
class Line {
public:
    struct Setting {
        std::string key;
        /// Empty for a bare word.
        std::string value;
    };

    Line() = default;
    explicit Line(const Item& item);

    std::string kind;
    std::string name;
    std::optional<Extent> size;
    std::optional<double> number;
    std::vector<std::string> texts;
    std::vector<std::string> icons;
    std::vector<Ink> inks;
    std::vector<Setting> settings;
    /// What follows "@".
    std::string place;
    /// What follows "~".
    Point nudge;
    Origin origin;

    std::string text(std::size_t index = 0) const { return index < texts.size() ? texts[index] : ""; }
    std::string icon() const { return icons.empty() ? "" : icons.front(); }
    Ink ink(Ink fallback, std::size_t index = 0) const { return index < inks.size() ? inks[index] : fallback; }

    bool has(std::string_view key) const;
    std::string word(std::string_view key, std::string fallback = {}) const;
    double value(std::string_view key, double fallback) const;
    /// "x,y" or "WxH"; one number stands for both.
    Point pair(std::string_view key, Point fallback) const;

    /// Fails on a word or setting that is in none of the blank-separated lists.
    void allowOnly(std::initializer_list<std::string_view> vocabularies) const;

private:
    void take(const std::string& word);
};

}
