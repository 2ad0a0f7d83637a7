/*
 * Keeps typed values as text under one store name and converts them back on reading. The setters
 * write JSON, except for texts, which go behind a mark; get() undoes both, and the typed getters
 * convert what it returns.
 */
#include "shell/Preferences.h"

#include "shell/KeyValueStore.h"
#include "shell/Shell.h"

namespace platform {
namespace {

constexpr std::string_view kStore = "shell/preferences";

/// A text is stored behind this mark, byte for byte; numbers and booleans are stored as JSON.
constexpr char kTextMark = '\'';

}

// The number 5 is stored as 5 and the text "5" as '5, so each comes back with its own type. A
// missing key and content that is not JSON both give an absent value, and has() is then false.
Value Preferences::get(std::string_view key) const {
    const auto stored = store_.get(kStore, key);
    if (!stored) return {};
    if (stored->starts_with(kTextMark)) return stored->substr(1);
    return Value::fromJson(*stored).value_or(Value());
}

bool Preferences::has(std::string_view key) const {
    return !get(key).isAbsent();
}

bool Preferences::getBool(std::string_view key, bool fallback) const {
    const Value value = get(key);
    if (value.isBool()) return static_cast<bool>(value);
    // A text spelling a boolean is matched before the numeric conversion; after that, zero reads
    // as false and any other number as true.
    if (value == "true" || value == "false") return value == "true";
    const auto number = value.optDouble();
    return number ? *number != 0 : fallback;
}

int Preferences::getInt(std::string_view key, int fallback) const {
    return get(key).asInt(fallback);
}

std::int64_t Preferences::getInt64(std::string_view key, std::int64_t fallback) const {
    return get(key).asInt64(fallback);
}

double Preferences::getDouble(std::string_view key, double fallback) const {
    return get(key).asDouble(fallback);
}

std::string Preferences::getString(std::string_view key, std::string_view fallback) const {
    const Value value = get(key);
    return value.isBool() ? value.toJson() : value.asText(fallback);
}

void Preferences::setBool(std::string_view key, bool value) {
    store_.set(kStore, key, Value(value).toJson());
}

void Preferences::setInt(std::string_view key, std::int64_t value) {
    store_.set(kStore, key, Value(value).toJson());
}

void Preferences::setDouble(std::string_view key, double value) {
    store_.set(kStore, key, Value(value).toJson());
}

void Preferences::setString(std::string_view key, std::string_view value) {
    store_.set(kStore, key, kTextMark + std::string(value));
}

void Preferences::remove(std::string_view key) {
    store_.remove(kStore, key);
}

Preferences& preferences() {
    return Shell::current().preferences();
}

}
