/*
 * Reads a machine's recipe into a checked form, then answers questions about its episodes and
 * symbols. The constructor needs the grid first, because the lines are checked against it, and
 * reads the episodes last. Unknown keys, lines that do not fit and episodes that could not be
 * reached all fail at load rather than in the middle of a spin.
 */
#include "server/slots/Machine.h"

#include "core/Error.h"
#include "server/Handlers.h"
#include "server/slots/Words.h"

#include <fmt/core.h>

namespace standin {

using platform::fail;

namespace {

// A template key must be listed here or registered with Handlers, or the machine does not load. A
// new setting of play must likewise join kPlayKeys.
const List<std::string> kTemplateKeys{"let",   "board",      "place",         "fill",  "change", "expand", "hold",
                                      "win",   "multiply",   "wild_multiply", "extra", "add",    "send",   "set",
                                      "grant", "free_spins", "round",         "then",  "choice"};
const List<std::string> kPlayKeys{
    "lines",   "line_table", "line_tables", "ways",  "extra_lines", "both_ways",     "symbols",    "fill",
    "wilds",   "alias",      "strips",      "level", "tile",        "state",         "enter",      "resume",
    "answers", "every",      "plain",       "round", "common",      "jackpot",       "meter",      "respin",
    "hook",    "offer",      "higher_bets", "vip",   "grand_bets",  "rows_from_top", "super_lines"};

constexpr double kDefaultWeight = 1;
constexpr double kRetriggerWeight = 2;

Value withInherited(const Value& recipes, const std::string& name, int depth = 0) {
    // Recipes that are like each other in a circle would recurse forever. No honest chain is
    // longer than the number of recipes, so a greater depth counts as an error.
    if (!recipes[name].isMap() || depth > recipes.size()) fail(fmt::format("no episode to be like: {}", name));
    Value own = recipes[name].clone();
    const Value like = own.take("like");
    // The episode's own settings are merged last, over the inherited ones. Weight, during and
    // retrigger are inherited too, as they are taken out only afterwards.
    return like ? withInherited(recipes, like.asText(), depth + 1).merge(own) : own;
}

}

Machine::Machine(int machineId, const Value& recipe)
    : id(machineId), title(recipe["title"].asText()), play(recipe["play"]), pays_(recipe["pays"]) {
    try {
        const Value grid = recipe["grid"].isText() ? Value(split(recipe["grid"].asText(), "x")) : recipe["grid"];
        reels = grid[1].asInt();
        rows = grid[2].asInt();
        // Phrases and line tables name a reel or row by a single digit, so neither side may exceed
        // 9.
        if (reels < 1 || reels > 9 || rows < 1 || rows > 9) fail("`grid` must be written as 5x3");
        for (const auto& [key, setting] : play.entries())
            if (!kPlayKeys.contains(key)) fail(fmt::format("unknown key `{}` in `play`", key));
        for (const char* key : {"every", "plain", "round"})
            checkTemplate(play[key]);
        readLines();
        readEpisodes(recipe["episodes"]);
    } catch (const platform::Error& error) {
        // Adds the recipe's file and the machine's id to whatever failed above.
        fail(fmt::format("{}, machine {}: {}", recipe["file"].asText(), id, error.what()));
    }
}

void Machine::readLines() {
    const int count = play["ways"] ? play["ways"].asInt() : play["lines"].asInt();
    // The extra lines count towards the bet without being lines of the table: 20 lines and 5 extra
    // make 25.
    betLines = count + play["extra_lines"].asInt();
    superLines = play["super_lines"].asInt();
    if (superLines != 0 && superLines != 2 * count)
        fail("`super_lines` plays each line from both sides: twice `lines`");
    if (count < 1) fail("`play` needs `lines` or `ways`");
    // The line list stays empty for a machine that pays by ways; BoardMaker tests for that.
    if (play["ways"]) return;

    const Value table = play["line_table"] ? play["line_table"] : play["line_tables"][std::to_string(rows)];
    for (const std::string& word : split(table.asText())) {
        // A table may be longer than needed: lines past the count are neither read nor checked.
        if (lines.size() == count) break;
        List<int> line;
        for (const char digit : word) {
            if (digit < '0' || digit >= '0' + rows) fail(fmt::format("line {} leaves the window", word));
            // The table counts rows from 0 and a Cell from 1, so "01210" becomes 1, 2, 3, 2, 1.
            line.push(digit - '0' + 1);
        }
        if (line.size() != reels)
            fail(fmt::format("line {} does not cross {} reels; give a `line_table`", word, reels));
        lines.push(line);
    }
    if (lines.size() < count) fail(fmt::format("the line table has {} lines, not {}", lines.size(), count));
}

void Machine::readEpisodes(const Value& recipes) {
    for (const auto& [name, recipe] : recipes.entries()) {
        if (!recipe) continue;
        Value script = withInherited(recipes, name);
        const Value retrigger = script.take("retrigger");
        // Braces are evaluated from left to right, so weight and during are out of the script
        // before it is handed over as the last value. They are not template keys.
        episodes.push({name, script.take("weight").asDouble(kDefaultWeight), script.take("during").asText(), script});
        if (retrigger) {
            // A retrigger becomes an episode of its own. For "free" with a retrigger of 5,
            // "free_again" plays during "free", places the same symbols and grants 5 spins.
            const Value again = Value::map({{"place", script["place"]}, {"free_spins", retrigger}});
            episodes.push({name + "_again", kRetriggerWeight, name, again});
        }
    }
    // A second pass, because an episode may name one in during that stands further down the
    // recipe.
    for (const Episode& episode : episodes) {
        checkTemplate(episode.script);
        if (episode.during.empty() || episode.during == "any") continue;
        const auto opener = findEpisode(episode.during);
        // The named episode must itself be open to paid spins, so during cannot be chained over
        // two levels.
        if (!opener || !(opener->during.empty() || opener->during == "any"))
            fail(fmt::format("{} is `during` {}, which no paid spin plays", episode.name, episode.during));
    }
}

std::optional<Episode> Machine::findEpisode(const std::string& name) const {
    for (const Episode& episode : episodes)
        if (episode.name == name) return episode;
    // The machine's own episodes go before common ones. A common one gets weight 0 and may play at
    // any time.
    if (const Value script = play["common"][name]) return Episode{name, 0, "any", script};
    return std::nullopt;
}

void Machine::checkTemplate(const Value& script) const {
    if (script && !script.isMap()) fail(fmt::format("a template must be a map, not {}", script.toJson()));
    for (const auto& [key, setting] : script.entries())
        if (!kTemplateKeys.contains(key) && !Handlers::all().templateKeys.contains(key))
            fail(fmt::format("unknown key `{}` in a template", key));

    // Templates nest, so a wrong key deep inside a round, a follow-up or a choice is found as
    // well.
    if (script["round"]) checkTemplate(script["round"]);
    for (const Value& next : asList(script["then"]))
        checkTemplate(next);
    for (const auto& [value, option] : script["choice"].entries())
        checkTemplate(option);
}

Value Machine::countsAs(const Value& key) const {
    const std::string text = key.asText();
    // An alias goes before the general rule, which drops everything from the last underscore on:
    // "0_2" counts as the number 0, while "w" stays as it is.
    if (Value alias = play["alias"][text]) return alias;
    const auto underscore = text.rfind('_');
    return underscore == std::string::npos ? key : numberOrText(text.substr(0, underscore));
}

std::optional<double> Machine::wildFactor(const Value& symbol) const {
    return play["wilds"][symbol.asText()].optDouble();
}

double Machine::pay(const Value& symbol, int count) const {
    // The scatter's row holds free spins, and the numbers past the plain symbols are cash or feature symbols.
    if (symbol == "s" || (symbol.isNumber() && symbol.asInt() >= play["symbols"].asInt() && !wildFactor(symbol)))
        return 0;
    const Value row = pays_[symbol.asText()];
    // The row holds the pay for 1, 2, 3 and so on. In the row 0, 0, 5, 20, 100 a count of 4 pays
    // 20, and a count of 6 pays 100 like the last entry.
    return row[std::min(count, row.size())].asDouble();
}

}
