/*
 * Turns recipe expressions into values for a player at a machine and writes what a template says
 * about later spins into that machine's saved state. `evaluate` walks lists and maps and passes
 * text to `evaluateWord`, which splits it by operator and ends in a lookup, a random draw or a
 * plain word. `follow` uses the same evaluation to update free spins, queued steps and variables.
 * A registry beside them finds the hook for a machine id.
 */
#include "server/slots/Spin.h"

#include "core/Error.h"
#include "server/Handlers.h"
#include "server/Levels.h"
#include "server/slots/Words.h"

#include <fmt/core.h>

#include <cmath>

namespace standin {

using platform::roundToInt64;

namespace {

// The map lives inside a function so that it exists by the time the first `add` runs, even during
// static initialisation of another file.
auto& hooks() {
    static std::map<int, const MachineHook*> byMachine;
    return byMachine;
}

/// "name", or "name.key" for an entry of a map; an entry that is not there counts as 0.
Value lookUp(const Play& play, std::string_view path) {
    const List<std::string> steps = split(path, ".");
    const Value builtIn =
        Value::map({{"bet", play.totalBet()}, {"line_bet", play.bet}, {"left", play.freeSpinsLeft()}});
    // The first scope that has the name wins, so a saved variable hides the starting value in the
    // recipe's `state`, and a local hides both.
    for (const Value& scope : {play.locals, play.state["variables"], play.machine.play["state"], builtIn}) {
        const Value value = scope[steps.valueOr(1)];
        if (value.isAbsent()) continue;
        if (!steps.has(2)) return value.clone();
        return value.has(steps[2]) ? value[steps[2]].clone() : Value(0);
    }
    platform::fail(fmt::format("machine {} has no ${}", play.machine.id, path));
}

Value draw(const Play& play, const Span& span) {
    // Whole bounds give whole numbers, others give steps of 0.01: 0.5..2 is drawn from 50 to 200
    // and divided by 100. For 2..4x at a total bet of 300, a draw of 3 gives 900 coins.
    const bool whole = span.low == std::floor(span.low) && span.high == std::floor(span.high);
    const double steps = whole ? 1 : 100;
    const double number =
        play.random().between64(roundToInt64(span.low * steps), roundToInt64(span.high * steps)) / steps;
    return span.inBets ? Value(roundToInt64(number * play.totalBet())) : Value(number);
}

/// An item such as "3 of 1..5x" stands for that many draws.
void appendEvaluated(const Play& play, const Value& item, Value& list) {
    const List<std::string> parts = item.isText() ? split(item.asText(), " of ") : List<std::string>();
    const auto count = parts.size() == 2 ? play.evaluateWord(parts[1]).optInt() : std::nullopt;
    if (!count) list.push(play.evaluate(item));
    // Lists count from 1, so this is the text after " of ". It is evaluated afresh each time, so
    // the draws can differ.
    for (int done = 0; done < count.value_or(0); ++done)
        list.push(play.evaluateWord(parts[2]));
}

}

Play::Play(Request& from, int machineId)
    : request(from), machine(from.server.machine(machineId)),
      state(from.state("machines").table(std::to_string(machineId))),
      bet(state["bet"].asDouble(defaultBet(from.account().level()))) {}

Coins Play::totalBet() const {
    return roundToInt64(bet * betLines());
}

int Play::betLines() const {
    return machine.superLines > 0 ? state["lines"].asInt(machine.betLines) : machine.betLines;
}

Value Play::evaluate(const Value& recipe) const {
    // Text that reads as a number stays text here, while `evaluateWord` would turn it into a
    // number.
    if (recipe.isText() && !recipe.optDouble()) return evaluateWord(recipe.asText());
    if (!recipe.isTable()) return recipe;

    Value evaluated = recipe.isList() ? Value::list() : Value::map();
    for (const auto& [key, item] : recipe.entries()) {
        if (recipe.isList())
            appendEvaluated(*this, item, evaluated);
        else
            evaluated.set(key, evaluate(item));
    }
    return evaluated;
}

Value Play::evaluateWord(std::string_view word) const {
    // The order of these splits sets the precedence: `|` binds loosest, then `+`, then `*`.
    // "2|3+1" therefore gives 2 or 4, and just the option picked is evaluated.
    if (const auto options = split(word, "|"); options.size() > 1) return evaluateWord(random().pick(options));
    if (const auto terms = split(word, "+"); terms.size() > 1) {
        double sum = 0;
        for (const std::string& term : terms)
            sum += evaluateWord(term).asDouble();
        return sum;
    }
    if (const auto factors = split(word, "*"); factors.size() > 1) {
        double product = 1;
        for (const std::string& factor : factors)
            product *= evaluateWord(factor).asDouble();
        return roundToInt64(product);
    }
    if (word.starts_with('$')) return lookUp(*this, word.substr(1));
    if (const auto span = Span::parse(word)) return draw(*this, *span);
    return numberOrText(word);
}

// A negative count uses up spins; `takeStake` passes -1.
void Play::grantFreeSpins(int count) {
    state.table("round").set("left", freeSpinsLeft() + count);
}

void Play::follow(const Value& script, Value& message) {
    if (const Value count = evaluate(script["free_spins"])) {
        message.set("free_spins", count);
        grantFreeSpins(count.asInt());
    }
    if (script["grant"]) grantFreeSpins(evaluate(script["grant"]).asInt());
    if (script["round"]) state.table("round").set("script", script["round"].clone());
    if (script["choice"]) state.set("choice", script["choice"].clone());

    // New steps go ahead of those already waiting: `then` with A and B over a queue holding C
    // leaves A, B, C.
    Value coming = asList(script["then"]).clone();
    for (const Value& later : state["coming"])
        coming.push(later);
    state.set("coming", coming.empty() ? Value() : coming);
    // Evaluated after the grants above, so the built-in `$left` already includes the new free
    // spins.
    if (script["set"]) variables().merge(evaluate(script["set"]));
}

const MachineHook& MachineHook::of(int machineId) {
    static const MachineHook none;
    // An event room plays its machine, the machine's own rules included.
    const std::map<int, int>& rooms = Handlers::all().rooms;
    const auto room = rooms.find(machineId);
    const auto found = hooks().find(room != rooms.end() ? room->second : machineId);
    return found == hooks().end() ? none : *found->second;
}

// Keeps the address alone, so the hook must outlive its use. A second hook for the same id
// replaces the first.
void MachineHook::add(int machineId, const MachineHook& hook) {
    hooks()[machineId] = &hook;
}

}
