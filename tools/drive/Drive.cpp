/*
 * Turns lines of text into calls on a Harness and answers each with a line of JSON. drive passes
 * over blank lines and comments and gives the rest to driveLine, which wraps the line in Arguments
 * and leaves the choice of command to carryOut. Commands that ask for something are answered
 * there; those that act come from the table kActions and get a bare success. Whatever goes wrong
 * is thrown and becomes an answer in driveLine, so a bad line does not end the session.
 */
#include "drive/Drive.h"

#include "core/Error.h"

#include <fmt/core.h>

#include <istream>
#include <map>
#include <ostream>

namespace tools {

using platform::fail;
using platform::parseNumber;
using platform::Vec2;

namespace {

// The carriage return is here because getline leaves it at the end of lines that were written with
// CRLF.
constexpr std::string_view kSpaces = " \t\r";
// One day in seconds, 86400.
constexpr double kLongestWait = 24 * 3600;

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(kSpaces);
    // Text of spaces alone must be caught first, since substr throws when it starts at npos.
    // Otherwise "  tap 3 4\r" has its first character at 2 and its last at 8, which gives the
    // seven characters "tap 3 4".
    return first == std::string_view::npos ? "" : text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
}

/// The rest of a command line.
class Arguments {
public:
    // Keeps a view and no copy, so the line must outlive this object. The text is kept trimmed
    // from here on, so empty text means that no words are left.
    explicit Arguments(std::string_view text) : text_(trimmed(text)) {}

    // Takes the first word off the text: "patch login {}" gives "patch" and leaves "login {}".
    std::string word() {
        const std::string_view first = text_.substr(0, text_.find_first_of(kSpaces));
        if (first.empty()) fail("the command needs more words");
        text_ = trimmed(text_.substr(first.size()));
        return std::string(first);
    }

    // Does not use the text up, so it may be called again and give the same.
    std::string rest() const {
        if (text_.empty()) fail("the command needs more words");
        return std::string(text_);
    }

    double number(double low, double high) const {
        const auto value = parseNumber(rest());
        if (!value || *value < low || *value > high) fail(fmt::format("expected a number from {} to {}", low, high));
        return *value;
    }

    // Gives nothing when the text is not two numbers, so that tap can try it as something else.
    // For "120 45" the gap is at 3, and y is read from " 45" with its space.
    std::optional<Vec2> maybePoint() const {
        const auto gap = text_.find_first_of(kSpaces);
        if (gap == std::string_view::npos) return std::nullopt;
        const auto x = parseNumber(text_.substr(0, gap)), y = parseNumber(text_.substr(gap));
        return x && y ? std::optional(Vec2{*x, *y}) : std::nullopt;
    }

    Vec2 point() const {
        if (!maybePoint()) fail("expected X Y");
        return *maybePoint();
    }

    Value frame() const {
        Value value = json(rest());
        // List elements are counted from one here: the command is [1] and the payload [2]. Only
        // the command is checked.
        if (!value.isList() || !value[1].isText()) fail("a frame is [\"command\", payload]");
        return value;
    }

private:
    std::string_view text_;
};

// Two numbers are a place on the screen; any other text goes to the harness whole, spaces
// included.
void tap(Harness& game, Arguments& with) {
    if (const auto point = with.maybePoint())
        game.tap(*point);
    else
        game.tap(with.rest());
}

void patch(Harness& game, Arguments& with) {
    // Must be taken before rest is read, or the command's name would be part of the JSON.
    const std::string command = with.word();
    const Value fields = json(with.rest());
    if (!fields.isMap()) fail("a patch is a JSON object");
    game.patch(command, fields);
}

void force(Harness& game, Arguments& with) {
    // Only an opening brace makes the text JSON; everything else is passed on as plain text.
    game.force(with.rest().starts_with('{') ? json(with.rest()) : Value(with.rest()));
}

// Actions that answer nothing but ok. The lambdas capture nothing, so they fit a plain function
// pointer. The limit of 1e9 for enter keeps the number inside an int before the cast, which drops
// a fraction.
const std::map<std::string, void (*)(Harness&, Arguments&)> kActions{
    {"wait", [](Harness& game, Arguments& with) { game.wait(with.number(0, kLongestWait)); }},
    {"tap", tap},
    {"press", [](Harness& game, Arguments& with) { game.press(with.point()); }},
    {"move", [](Harness& game, Arguments& with) { game.move(with.point()); }},
    {"release", [](Harness& game, Arguments&) { game.release(); }},
    {"back", [](Harness& game, Arguments&) { game.back(); }},
    {"type", [](Harness& game, Arguments& with) { game.type(with.rest()); }},
    {"shot", [](Harness& game, Arguments& with) { game.shot(with.rest()); }},
    {"enter", [](Harness& game, Arguments& with) { game.enter(static_cast<int>(with.number(0, 1e9))); }},
    {"spin", [](Harness& game, Arguments&) { game.spin(); }},
    {"force", force},
    {"push", [](Harness& game, Arguments& with) { game.push(with.frame()[1].asText(), with.frame()[2]); }},
    {"reply", [](Harness& game, Arguments& with) { game.reply(with.frame()[1].asText(), with.frame()[2]); }},
    {"patch", patch},
    {"drop", [](Harness& game, Arguments&) { game.drop(); }},
    {"background", [](Harness& game, Arguments&) { game.background(); }},
    {"foreground", [](Harness& game, Arguments&) { game.foreground(); }},
    {"restart", [](Harness& game, Arguments&) { game.restart(); }},
};

std::string success(Value fields = {}) {
    return fields.set("ok", true).toJson();
}

/// A map cannot hold null, which is the answer for a key that is not stored.
std::string stored(const Value& value) {
    // Doubled braces are fmt's way to write one brace, so a missing key gives
    // {"ok":true,"value":null}.
    return fmt::format(R"({{"ok":true,"value":{}}})", value.toJson());
}

// Has its own copy of the arguments, from which the first word is taken before a handler sees the
// rest.
std::string carryOut(Harness& game, Arguments with) {
    const std::string command = with.word();
    if (command == "tree") return success(Value::map({{"nodes", game.tree()}}));
    if (command == "sent") return success(Value::map({{"frames", game.sent()}, {"events", game.events()}}));
    if (command == "state") return success(game.state());
    if (command == "pref") return stored(game.pref(with.rest()));
    if (command == "db") return stored(game.db(with.rest()));

    const auto action = kActions.find(command);
    if (action == kActions.end()) fail(fmt::format("unknown command: {}", command));
    action->second(game, with);
    return success();
}

}

std::string driveLine(Harness& game, std::string_view line) {
    try {
        return carryOut(game, Arguments(line));
    } catch (const std::exception& error) {
        return Value::map({{"ok", false}, {"error", error.what()}}).toJson();
    }
}

// Flushes after each answer, so that a program at the other end of a pipe can wait for it before
// it sends the next command.
void drive(Harness& game, std::istream& in, std::ostream& out) {
    for (std::string line; std::getline(in, line);)
        if (!trimmed(line).empty() && !trimmed(line).starts_with('#')) out << driveLine(game, line) << std::endl;
}

}
