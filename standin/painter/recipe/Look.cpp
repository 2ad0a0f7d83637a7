/*
 * Turns a recipe's top-level keys into a Style and a set of Variables. machineLook() starts from
 * packLook(), then settles grid, window and cell before the faces, because face lines can carry
 * the cell's size. facesOf() also fills `style.cast`, which style.hero() reads for the default
 * wild face and the `hero` variable. The recipe's own `vars` are laid over the derived variables,
 * and only `keys` is set after them. A palette, grid or window that cannot be used throws through
 * the origin.
 */
#include "painter/recipe/Look.h"

#include "painter/recipe/Words.h"

#include <fmt/core.h>

namespace standin::paint {
namespace {

using platform::Value;

/// What the numbered symbols show once the recipe's own faces run out.
constexpr std::string_view kSpareFaces = "A K Q J 10 9 🍒 🍋 🍇 🔔 🍀 🍉 🍊 💎 🎲 🧲";
constexpr int kUsualSymbols = 9;
/// The default height of the reel window's middle.
constexpr double kBoardHeight = 240;

/// A blank-separated text or a list, as words.
std::vector<std::string> wordsOf(const Value& value) {
    if (!value.isTable()) return words(value.asText());
    // An item of a list stays one word, even with blanks inside it.
    std::vector<std::string> all;
    for (const Value item : value)
        all.push_back(item.asText());
    return all;
}

/// "5x3", "400,240" or a list of two.
Point pairOf(const Value& settings, std::string_view key, Point fallback, const Origin& origin) {
    const Value value = settings[key];
    if (value.isAbsent()) return fallback;
    if (value.size() == 2) return {value[1].asDouble(), value[2].asDouble()};
    std::string text = value.asText();
    // Without its blanks, "5 x 3" reads like "5x3". Unlike in Line::pair(), one number alone is
    // not enough here and fails.
    std::erase(text, ' ');
    for (char separator : {'x', ','})
        if (const auto pair = toPair(text, separator)) return {pair->first, pair->second};
    origin.fail(fmt::format("'{}' needs two numbers", key));
}

std::string faceLine(const std::string& key, const std::string& face, Extent cell) {
    // In a 114x110 cell a blank becomes "blank 114x110", while a coin takes cell.least() for both
    // sides and so stays square.
    if (face == "blank" || face == "orb" || face == "coin" || face == "star")
        return fmt::format("{} {}x{}", face, face == "coin" ? cell.least() : cell.w,
                           face == "coin" ? cell.least() : cell.h);
    // Unquoting first lets A and "A" give the same quoted text, without doubled quote marks.
    const std::string shown = isEmoji(face) ? face : '"' + unquote(face) + '"';
    if (key == "w") return fmt::format("symbol {} \"WILD\" framed crimson", shown);
    if (key == "s") return fmt::format("symbol {} \"SCATTER\" round magenta", shown);
    if (key == "b") return fmt::format("symbol {} \"BONUS\" round green", shown);
    if (isEmoji(face) && (key == "0" || key == "1"))
        return fmt::format("symbol {} framed {}", shown, key == "0" ? "orange" : "blue");
    return "symbol " + shown;
}

/// Key to face, with the numbered symbols filled up to their count.
Variables facesOf(const Value& settings, Style& style) {
    Variables faces;
    std::vector<std::string> numbered;
    for (const auto& word : wordsOf(settings["faces"])) {
        // A quoted face may contain '=' as part of its text, so it is not searched for a key.
        const auto equals = word.starts_with('"') ? std::string::npos : word.find('=');
        if (equals == std::string::npos)
            numbered.push_back(word);
        else
            faces[word.substr(0, equals)] = word.substr(equals + 1);
    }
    // Only numbered emoji from the recipe join the cast. This runs before the spares are added,
    // which keeps those out of it.
    for (const auto& face : numbered)
        if (isEmoji(face)) style.cast.push_back(face);
    if (style.cast.empty()) style.cast = {faces.contains("w") && isEmoji(faces["w"]) ? faces["w"] : "🎰"};
    // With `🍒 A K` written and 9 symbols wanted, Q J 10 9 🍋 🍇 follow as symbols 3 to 8; the spares
    // already written are skipped. Faces written beyond the wanted count all stay.
    for (const auto& spare : words(kSpareFaces))
        if (std::ssize(numbered) < settings["play"]["symbols"].asInt(kUsualSymbols) &&
            std::find(numbered.begin(), numbered.end(), spare) == numbered.end())
            numbered.push_back(spare);
    // Neither try_emplace() nor the insert() below replaces a face that was written with its key:
    // `0=💎` wins over the first numbered face.
    for (std::size_t i = 0; i < numbered.size(); ++i)
        faces.try_emplace(std::to_string(i), numbered[i]);
    faces.insert({{"w", style.hero()}, {"s", "🌟"}, {"b", "🎁"}});
    return faces;
}

/// The best pays of a symbol, as lines of "count: pay".
std::string payText(const Value& pays) {
    std::vector<std::string> lines;
    // Goes from the highest count down and keeps at most four pays above 0. Pays of 0, 0, 5, 20,
    // 100 give lines for 5, 4 and 3 of a kind, in that order.
    for (int count = pays.size(); count > 0 && lines.size() < 4; --count)
        if (pays[count].asDouble() > 0) lines.push_back(fmt::format("{} ×  {}", count, pays[count].asText()));
    // This joins with a backslash and an 'n', not a real line break; unquote() turns the two into
    // one once the text stands in quotes on a line.
    return join(lines, "\\n");
}

void addOwnVariables(const Value& settings, Variables& variables) {
    for (const auto& [name, value] : settings["vars"].entries())
        variables[name] = value.asText();
}

}

Look packLook(const Value& settings, const Origin& origin) {
    auto palette = wordsOf(settings["palette"]);
    // No palette means purple and gold, and a single colour gets gold as its accent. Entries after
    // the second are not used.
    if (palette.empty()) palette.emplace_back("purple");
    if (palette.size() == 1) palette.emplace_back("gold");
    const auto main = Ink::parse(palette[0]), accent = Ink::parse(palette[1]);
    if (!main || !accent) origin.fail(fmt::format("the palette '{}' has an unknown colour", join(palette, " ")));
    Look look{{.main = *main,
               .accent = *accent,
               .scene = settings["scene"].asText("hall"),
               .title = settings["title"].asText()}};
    // toupper() is undefined for negative values, which the bytes of UTF-8 text can be where char
    // is signed; hence the cast.
    for (char& letter : look.style.title)
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    look.variables = {{"main", palette[0]}, {"accent", palette[1]}, {"title", look.style.title}};
    addOwnVariables(settings, look.variables);
    return look;
}

Look machineLook(const Value& settings, const Origin& origin) {
    Look look = packLook(settings, origin);
    auto& [style, variables] = look;
    const Point grid = pairOf(settings, "grid", {5, 3}, origin);
    if (std::min(grid.x, grid.y) < 1 || std::max(grid.x, grid.y) > 30)
        origin.fail("'grid' is reels x rows, such as 5x3");
    style.cols = int(grid.x);
    style.rows = int(grid.y);
    style.shownRows = settings["window"].asInt(style.rows);
    if (style.shownRows < 1 || style.shownRows > style.rows)
        origin.fail("'window' is the rows in view, at most the grid's rows");
    // 3 rows give 110 and 5 rows give 66. The check of the grid has already ruled out a division
    // by zero.
    const int rowHeight = 332 / style.rows; // whole pixels
    const Point cell = pairOf(settings, "cell", {114, double(rowHeight)}, origin);
    style.cell = {cell.x, cell.y};
    style.board = pairOf(settings, "board", {kScreen.w / 2, kBoardHeight}, origin);
    style.sides = pairOf(settings, "sides", style.sides, origin);

    int count = 0;
    const Variables faces = facesOf(settings, style);
    for (const auto& [key, face] : faces) {
        variables["i_" + key] = faceLine(key, face, style.cell);
        variables["pay_" + key] = payText(settings["pays"][key]);
    }
    // Counts the numbered keys from 0 up to the first gap, including those that were written as
    // `key=face`.
    while (faces.contains(std::to_string(count)))
        ++count;
    // 9 symbols give high 0..3 and low 4..8; 5 symbols give 0..2 and 3..4. With a single symbol
    // both ranges are 0..0, which is why `low` takes the lesser of `high` and the last index.
    const int high = std::min(4, (count + 1) / 2);
    // A 5x3 grid with the default cell has a window of 570x330 and a separator of 3x348. insert()
    // leaves names alone that `vars` has already set.
    variables.insert({{"hero", style.hero()},
                      {"cell", fmt::format("{}x{}", cell.x, cell.y)},
                      {"column", fmt::format("{}x{}", cell.x, style.window().h)},
                      {"window", fmt::format("{}x{}", style.window().w, style.window().h)},
                      {"board", fmt::format("@{},{}", style.board.x, style.board.y)},
                      {"separator", fmt::format("3x{}", style.window().h + 2 * kFloorOverhang)},
                      {"scale", settings["scale"].asText("1")},
                      {"music", settings["music"].asText("calm")},
                      {"pages", settings["pages"].asText("4")},
                      {"plain", fmt::format("0..{}", count - 1)},
                      {"high", fmt::format("0..{}", high - 1)},
                      {"low", fmt::format("{}..{}", std::min(high, count - 1), count - 1)}});
    // packLook() has applied these once, but the loop over the faces assigns `i_` and `pay_` names
    // outright, so the recipe's own values must be put back.
    addOwnVariables(settings, variables);
    // Collected last, so that a symbol which exists only as an `i_` entry in `vars` is listed too.
    std::vector<std::string> keys;
    for (const auto& [name, line] : variables)
        if (name.starts_with("i_")) keys.push_back(name.substr(2));
    variables["keys"] = join(keys, ",");
    return look;
}

}
