/*
 * Turns one YAML document of a recipe into settings and lists of items. The text first passes
 * through protect(), which disguises the signs that YAML would misread, then through the YAML
 * parser; toValue() and toItems() put the signs back as they copy the nodes. Disguising works
 * within a line and keeps the number of lines, so the parser's line marks still fit the source and
 * can be added to the start line for items and errors.
 */
#include "painter/recipe/Yaml.h"

#include "painter/recipe/Words.h"

#include <yaml-cpp/yaml.h>

namespace standin::paint {
namespace {

using platform::Value;

// Recipe lines are full of signs that mean something to YAML: patterns in braces, colours after a hash, colons in
// quoted text. They cross the parser disguised as private-use characters, so that nobody has to quote a line.
constexpr std::string_view kSigns = "{}[],:#";
// The first two bytes of a three-byte UTF-8 character; the third is 0x80 plus the sign's place in
// kSigns. A '#' has place 6 and becomes ee 80 86. Reordering kSigns is harmless as long as both
// directions use the same string.
constexpr std::string_view kDisguise = "\xee\x80";

std::string disguised(std::string_view text) {
    std::string result;
    for (char letter : text) {
        const auto sign = kSigns.find(letter);
        if (sign == std::string_view::npos)
            result += letter;
        else
            result.append(kDisguise).push_back(static_cast<char>(0x80 + sign));
    }
    return result;
}

std::string revealed(std::string text) {
    // Three bytes shrink to one, so the search goes on right behind the restored sign. A third
    // byte outside the range of kSigns belongs to some other character and stays.
    for (auto at = text.find(kDisguise); at != std::string::npos && at + 2 < text.size();
         at = text.find(kDisguise, at + 1))
        if (const std::size_t sign = static_cast<unsigned char>(text[at + 2]) - 0x80; sign < kSigns.size())
            text.replace(at, 3, 1, kSigns[sign]);
    return text;
}

/// The length of the quoted text, pattern, colour or comma at `at` that YAML must not see; 0 for anything else.
std::size_t hiddenLength(std::string_view line, std::size_t at) {
    // The tests look at the original line, not at the disguised result, so earlier replacements
    // cannot influence them.
    const std::string_view rest = line.substr(at), before = line.substr(0, at);
    if (rest.front() == '"') {
        // A quote without a partner on the same line falls through to 0 and is left to YAML.
        for (std::size_t end = 1; end < rest.size(); ++end)
            if (rest[end] == '"' && rest[end - 1] != '\\') return end + 1;
    } else if (rest.starts_with("{}")) {
        const auto last = before.find_last_not_of(' ');
        // In `key: {}` the braces follow a colon and a blank and stay an empty map; in `coin{}`
        // they touch a word and are hidden.
        const bool isEmptyMap = last != std::string_view::npos &&
                                std::string_view(":-,[").find(before[last]) != std::string_view::npos &&
                                (before.ends_with(' ') || before.ends_with('['));
        return isEmptyMap ? 0 : 2;
    } else if (rest.front() == '{') {
        // `{a,b}` is hidden as a whole, while `{level: 3}` stays a map because of its colon and
        // blank. Nested braces are not hidden from the outer one.
        const auto end = rest.find_first_of("{}", 1);
        if (end != std::string_view::npos && rest[end] == '}' &&
            rest.substr(0, end).find(": ") == std::string_view::npos &&
            rest.substr(0, end).find("\":") == std::string_view::npos)
            return end + 1;
    } else if (rest.front() == '#') {
        // Hides just the sign, and only before a valid colour; any other '#' keeps its YAML
        // meaning, such as starting a comment.
        return Ink::parse(rest.substr(0, rest.find_first_of(" ,]|}:"))) ? 1 : 0;
    } else if (rest.front() == ',' && !rest.starts_with(", ")) {
        // The comma in `size=3,4` belongs to the word, since that word holds one of @ ~ =. In
        // `[3,4]` it still separates entries.
        return before.substr(before.rfind(' ') + 1).find_first_of("@~=") != std::string_view::npos ? 1 : 0;
    }
    return 0;
}

std::string protect(const std::string& text) {
    std::string result;
    for (const auto& line : split(text, '\n')) {
        for (std::size_t at = 0; at < line.size();) {
            const std::size_t length = hiddenLength(line, at);
            result += length ? disguised(line.substr(at, length)) : line.substr(at, 1);
            at += std::max<std::size_t>(length, 1);
        }
        result += '\n';
    }
    return result;
}

Value toValue(const YAML::Node& node) {
    Value table = node.IsSequence() ? Value::list() : Value::map();
    if (node.IsSequence()) {
        for (const auto& item : node)
            table.push(toValue(item));
        return table;
    }
    if (node.IsMap()) {
        for (const auto& pair : node)
            table.set(revealed(pair.first.Scalar()), toValue(pair.second));
        return table;
    }
    // A key with nothing after it is a null node and gives an empty value.
    if (!node.IsScalar()) return {};
    const std::string text = revealed(node.Scalar());
    // yaml-cpp tags quoted scalars with "!", so "12" in quotes stays text while a bare 12 becomes
    // a number.
    const bool quoted = node.Tag() == "!";
    if (quoted) return text;
    if (text == "true" || text == "false") return text == "true";
    if (const auto number = toNumber(text)) return *number;
    return text;
}

// Flattens nested sequences into one list. A map key becomes an item whose children come from its
// value, so `a: b` gives item a with the child b; a null value gives no children.
std::vector<Item> toItems(const YAML::Node& node, const Origin& start) {
    auto itemOf = [&](const YAML::Node& scalar) {
        return Item{revealed(scalar.Scalar()), {}, {start.file, start.line + scalar.Mark().line}};
    };
    std::vector<Item> items;
    if (node.IsScalar()) items.push_back(itemOf(node));
    if (node.IsSequence())
        for (const auto& entry : node)
            for (Item& item : toItems(entry, start))
                items.push_back(std::move(item));
    if (node.IsMap())
        for (const auto& pair : node)
            items.emplace_back(itemOf(pair.first)).children = toItems(pair.second, start);
    return items;
}

}

Parsed parseYaml(const std::string& text, const Origin& start) {
    try {
        Parsed parsed{Value::map()};
        const YAML::Node root = YAML::Load(protect(text));
        if (!root.IsMap()) start.fail("a recipe is a map of keys such as 'pack:' and 'files:'");
        for (const auto& pair : root) {
            const std::string key = pair.first.Scalar();
            auto* list = key == "files"       ? &parsed.files
                         : key == "logos"     ? &parsed.logos
                         : key == "templates" ? &parsed.templates
                                              : nullptr;
            if (!list)
                parsed.settings.set(key, toValue(pair.second));
            else
                for (Item& item : toItems(pair.second, start))
                    list->push_back(std::move(item));
        }
        return parsed;
    } catch (const YAML::Exception& error) {
        // The parser's line is -1 when an error has no position, hence the floor at 0.
        Origin{start.file, start.line + std::max(error.mark.line, 0)}.fail(
            error.msg + " (check the indent, and that a line with lines under it ends with ':')");
    }
}

}
