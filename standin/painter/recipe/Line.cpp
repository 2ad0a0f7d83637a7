/*
 * Takes a recipe line apart and answers lookups on its settings. The constructor cuts the text
 * with words() and hands each word after the first to take(), which sorts it by its form; what
 * fits no form lands in `settings`. A misspelt colour therefore raises no error until allowOnly()
 * compares the settings with the words that its caller accepts. Errors go through Origin::fail(),
 * which puts the file and line in front and throws.
 */
#include "painter/recipe/Line.h"

#include "painter/Content.h"
#include "painter/recipe/Words.h"

#include <fmt/core.h>

namespace standin::paint {

std::string Origin::text() const {
    return fmt::format("{}:{}", file, line);
}

void Origin::fail(const std::string& message) const {
    throw RecipeError(fmt::format("{}: {}", text(), message));
}

Line::Line(const Item& item) : origin(item.origin) {
    const auto all = words(item.text);
    if (all.empty()) return;
    // `button#yes` gives the kind "button" and the name "yes". Without a '#', the whole word is
    // the kind and the name stays empty.
    const auto mark = all.front().find('#');
    kind = all.front().substr(0, mark);
    if (mark != std::string::npos) name = unquote(all.front().substr(mark + 1));
    for (std::size_t i = 1; i < all.size(); ++i)
        take(all[i]);
}

// The first test that fits decides, so "5x3" in quotes is a text and not a size.
void Line::take(const std::string& word) {
    if (word == "-") origin.fail("a line that has lines under it must end with ':'");
    if (word.starts_with('"')) {
        // A lone quote mark both starts and ends with '"', so the length has to be checked too.
        if (word.size() < 2 || !word.ends_with('"')) origin.fail("a quote is not closed in " + word);
        texts.push_back(unquote(word));
    } else if (word.starts_with('@')) {
        place = word.substr(1);
    } else if (word.starts_with('~')) {
        const auto by = toPair(word.substr(1), ',');
        if (!by) origin.fail(fmt::format("'{}' should read ~dx,dy", word));
        nudge = {by->first, by->second};
    } else if (isEmoji(word)) {
        icons.push_back(word);
    } else if (const auto colour = Ink::parse(word)) {
        inks.push_back(*colour);
    } else if (const auto sides = toPair(word, 'x')) {
        if (sides->first < 0 || sides->second < 0) origin.fail("a size cannot be negative");
        size = {sides->first, sides->second};
    } else if (const auto figure = toNumber(word)) {
        if (*figure <= 0) origin.fail("a size or length must be above 0");
        number = figure;
    } else {
        const auto equals = word.find('=');
        settings.push_back(
            {word.substr(0, equals), equals == std::string::npos ? "" : unquote(word.substr(equals + 1))});
    }
}

bool Line::has(std::string_view key) const {
    return std::any_of(settings.begin(), settings.end(), [&](const Setting& setting) { return setting.key == key; });
}

// When a key is repeated, its last non-empty value wins. A bare word or `key=` leaves the fallback
// in place.
std::string Line::word(std::string_view key, std::string fallback) const {
    for (const auto& setting : settings)
        if (setting.key == key && !setting.value.empty()) fallback = setting.value;
    return fallback;
}

double Line::value(std::string_view key, double fallback) const {
    const std::string written = word(key);
    if (written.empty()) return fallback;
    const auto figure = toNumber(written);
    if (!figure) origin.fail(fmt::format("{} needs a number, not '{}'", key, written));
    return *figure;
}

Point Line::pair(std::string_view key, Point fallback) const {
    const std::string written = word(key);
    if (written.empty()) return fallback;
    for (char separator : {',', 'x'})
        if (const auto both = toPair(written, separator)) return {both->first, both->second};
    // A single 4 becomes {4, 4}, and value() fails on what is not a number.
    const double both = value(key, 0);
    return {both, both};
}

void Line::allowOnly(std::initializer_list<std::string_view> vocabularies) const {
    // Blanks around the list and the key let only whole words match: " pop " is not found in "
    // popup ".
    std::string known = " ";
    for (auto vocabulary : vocabularies)
        if (!vocabulary.empty()) known.append(vocabulary).append(" ");
    for (const auto& setting : settings)
        if (setting.key.empty() || known.find(' ' + setting.key + ' ') == std::string::npos)
            origin.fail(fmt::format("'{}' does not know '{}' (text goes in double quotes). It knows:{}", kind,
                                    setting.key, known));
}

}
