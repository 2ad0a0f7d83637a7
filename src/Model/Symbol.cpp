/*
 * Gives every distinct text one permanent address, which symbols hold instead of a copy. The
 * defaulted equality compares that address, so each text must go through intern(). Ordering and
 * hashing read the characters instead and do not depend on addresses.
 */
#include "Model/Symbol.h"

#include <set>

namespace casino {
namespace {

const std::string* intern(std::string_view text) {
    // Only ever grows, and is never destroyed, since constants hold symbols too.
    static auto* texts = new std::set<std::string, std::less<>>;
    // The transparent comparator finds a string_view without building a string. Set nodes never
    // move, so pointers handed out earlier stay valid as the set grows.
    const auto found = texts->find(text);
    return &*(found != texts->end() ? found : texts->emplace(text).first);
}

}

Symbol::Symbol(std::string_view text) : kind_(Kind::Text), text_(intern(text)) {}

Symbol Symbol::fromValue(const platform::Value& value) {
    if (value.isNumber()) return value.asInt();
    return value.isText() ? Symbol(value.asText()) : Symbol();
}

std::string Symbol::text() const {
    if (isNumber()) return std::to_string(number_);
    return isText() ? *text_ : "";
}

platform::Value Symbol::toValue() const {
    if (isNumber()) return number_;
    return isText() ? platform::Value(*text_) : platform::Value();
}

std::strong_ordering Symbol::operator<=>(const Symbol& other) const {
    if (kind_ != other.kind_) return kind_ <=> other.kind_;
    return isText() ? *text_ <=> *other.text_ : number_ <=> other.number_;
}

std::size_t Symbol::hash() const {
    // None hashes like the number 0; equality still tells them apart by kind.
    return isText() ? std::hash<std::string>()(*text_) : std::hash<int>()(number_);
}

void PrintTo(const Symbol& symbol, std::ostream* out) {
    PrintTo(symbol.toValue(), out);
}

}
