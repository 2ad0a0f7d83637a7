/*
 * Keeps a dynamic value as a kind tag beside a small union: flags and numbers lie in the union
 * itself, while texts, lists and maps lie in a counted block that copies share. Table writes that
 * may need a new block or a change of kind pass through `writable`, so a change made through one
 * holder is seen by the others. Reads answer absent or a fallback when the kind does not fit.
 * Conversions build on one another: `optInt` narrows `optInt64`, which falls back on `optDouble`
 * when no exact whole number is at hand.
 */
#include "core/Value.h"

#include "core/Error.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>

namespace platform {

// Whether a table is a list or a map lives here, since an empty one may change kind under all who share it.
struct Value::Shared {
    // The value that creates the block is its first user, so only copying adds to the count. The
    // count is a plain int, so values that share a block belong on one thread.
    int users = 1;
    bool isMap = false;
    std::string text;
    std::vector<Value> items;
    std::vector<Entry> entries; // sorted by key

    // Keys compare as text, not as numbers: "10" sorts before "2". The answer may be the end or a
    // greater key, so callers check for an exact match.
    auto lowerBound(std::string_view key) {
        return std::lower_bound(entries.begin(), entries.end(), key,
                                [](const Entry& entry, std::string_view k) { return entry.key < k; });
    }
};

namespace {

// Two to the 53rd: up to here a double tells every whole number from its neighbours.
constexpr double kLargestExactWhole = 9007199254740992.0;

template <class T>
T bounded(T number) {
    return std::clamp<T>(number, -Value::kLargestAmount, Value::kLargestAmount);
}

template <class T>
std::optional<T> parseAll(std::string_view text) {
    T number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Text left over after the number, as in "12px", counts as failure, and so does a number too
    // large for the type.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

// Items that do not convert become the type's default, so positions are kept. Anything but a list
// gives an empty result, as iterating it yields nothing.
template <class T, class Convert>
List<T> converted(const Value& list, Convert convert) {
    List<T> result;
    for (const Value& item : list)
        result.push(convert(item));
    return result;
}

}

std::string numberText(double number) {
    return fmt::format("{:.14g}", number);
}

std::optional<double> parseNumber(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return std::nullopt;
    const auto number = parseAll<double>(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
    // `from_chars` also accepts spellings such as "inf" and "nan", which must not get through as
    // numbers.
    return number && std::isfinite(*number) ? number : std::nullopt;
}

std::int64_t roundToInt64(double number) {
    // Bounding comes first because `llround` has no defined result beyond the range of its type;
    // NaN would pass through the clamp, hence its own test.
    return std::isnan(number) ? 0 : std::llround(bounded(number));
}

// Only for Text, List and Map: `isShared` goes by the kind alone, and the destructor then follows
// the pointer.
Value::Value(Kind kind) : kind_(kind), data_{.shared = new Shared} {
    data_.shared->isMap = kind == Kind::Map;
}

Value::Value(double number) {
    if (!std::isfinite(number)) return; // JSON cannot carry it
    // 2.0 becomes Whole and equals `Value(2)`; 2.5 stays Real, and so does 1e17, which is past the
    // exact range.
    const bool whole = std::abs(number) <= kLargestExactWhole && number == std::floor(number);
    kind_ = whole ? Kind::Whole : Kind::Real;
    data_ = whole ? Data{.whole = static_cast<std::int64_t>(number)} : Data{.real = number};
}

Value::Value(std::string_view text) : Value(Kind::Text) {
    data_.shared->text = text;
}

Value::Value(const std::string& text) : Value(std::string_view(text)) {}

Value::Value(const char* text) : Value(std::string_view(text)) {}

Value Value::list(std::initializer_list<Value> items) {
    Value result(Kind::List);
    result.data_.shared->items = items;
    return result;
}

Value Value::map() {
    return Value(Kind::Map);
}

Value Value::map(std::initializer_list<Entry> entries) {
    Value result = map();
    // Going through `set` sorts the entries, lets the last of two equal keys win and drops absent
    // values.
    for (const Entry& entry : entries)
        result.set(entry.key, entry.value);
    return result;
}

Value::Value(const Value& other) : kind_(other.kind_), data_(other.data_) {
    if (isShared()) ++data_.shared->users;
}

// The source turns absent, so its leftover pointer is neither read nor released.
Value::Value(Value&& other) noexcept : kind_(std::exchange(other.kind_, Kind::Absent)), data_(other.data_) {}

// The parameter already holds its own reference, so assigning a value to itself or to something
// inside its own table works; the old contents are released when `other` goes.
Value& Value::operator=(Value other) & noexcept {
    std::swap(kind_, other.kind_);
    std::swap(data_, other.data_);
    return *this;
}

Value::~Value() {
    if (isShared() && --data_.shared->users == 0) delete data_.shared;
}

// Asks the block, not `kind_`, which can be stale: after `b = a` on an empty list, `a.set("k", 1)`
// turns the block into a map while the tag of `b` still says List.
bool Value::holdsMap() const {
    return isTable() && data_.shared->isMap;
}

bool Value::isList() const {
    return isTable() && (!holdsMap() || empty());
}

bool Value::isMap() const {
    return isTable() && (holdsMap() || empty());
}

std::optional<double> Value::optDouble() const {
    if (kind_ == Kind::Whole) return bounded(static_cast<double>(data_.whole));
    if (kind_ == Kind::Real) return bounded(data_.real);
    const auto number = isText() ? parseNumber(data_.shared->text) : std::nullopt;
    return number ? std::optional(bounded(*number)) : std::nullopt;
}

std::optional<std::int64_t> Value::optInt64() const {
    if (kind_ == Kind::Whole) return bounded(data_.whole);
    if (isText()) {
        // Tried before the double, which would lose digits: "9007199254740993" survives exactly. A
        // text such as "2.5" fails here and is rounded to 3 below.
        if (const auto exact = parseAll<std::int64_t>(data_.shared->text)) return bounded(*exact);
    }
    const auto number = optDouble();
    return number ? std::optional(roundToInt64(*number)) : std::nullopt;
}

std::optional<int> Value::optInt() const {
    const auto number = optInt64();
    if (!number) return std::nullopt;
    // 5,000,000,000 comes out as 1,000,000,000 rather than wrapping.
    return static_cast<int>(std::clamp<std::int64_t>(*number, -kLargestInt, kLargestInt));
}

std::optional<std::string> Value::optText() const {
    switch (kind_) {
    // Written in full, since `numberText` would cut a long whole number to 14 digits.
    case Kind::Whole: return std::to_string(data_.whole);
    case Kind::Real: return numberText(data_.real);
    case Kind::Text: return data_.shared->text;
    default: return std::nullopt;
    }
}

int Value::asInt(int fallback) const {
    return optInt().value_or(fallback);
}

std::int64_t Value::asInt64(std::int64_t fallback) const {
    return optInt64().value_or(fallback);
}

double Value::asDouble(double fallback) const {
    return optDouble().value_or(fallback);
}

std::string Value::asText(std::string_view fallback) const {
    return optText().value_or(std::string(fallback));
}

List<int> Value::asInts() const {
    return converted<int>(*this, [](const Value& item) { return item.asInt(); });
}

List<std::int64_t> Value::asInt64s() const {
    return converted<std::int64_t>(*this, [](const Value& item) { return item.asInt64(); });
}

List<double> Value::asDoubles() const {
    return converted<double>(*this, [](const Value& item) { return item.asDouble(); });
}

List<std::string> Value::asTexts() const {
    return converted<std::string>(*this, [](const Value& item) { return item.asText(); });
}

Value Value::operator[](std::string_view key) const {
    if (!isTable()) return {};
    // A list has no entries, so a text key finds nothing in it, not even "1".
    const auto found = data_.shared->lowerBound(key);
    return found != data_.shared->entries.end() && found->key == key ? found->value : Value();
}

Value Value::operator[](int index) const {
    if (holdsMap()) return (*this)[std::to_string(index)];
    // `size` is 0 for anything but a table, so the range check also guards the pointer.
    return index >= 1 && index <= size() ? data_.shared->items[index - 1] : Value();
}

int Value::size() const {
    // At most one of the two vectors has contents, as a table changes kind only while empty; the
    // sum is therefore the size of the one in use.
    return isTable() ? static_cast<int>(data_.shared->items.size() + data_.shared->entries.size()) : 0;
}

bool Value::contains(const Value& item) const {
    return isTable() && std::count(data_.shared->items.begin(), data_.shared->items.end(), item) > 0;
}

Value::Iterator Value::begin() const {
    // The iterator points at this value, which must stay in place during the walk. A default
    // iterator counts as the end.
    return isList() ? Iterator(this, 1) : Iterator();
}

Value::Iterator Value::end() const {
    return {};
}

std::vector<Value::Entry> Value::entries() const {
    if (holdsMap()) return data_.shared->entries;
    std::vector<Entry> result;
    for (const Value& item : *this)
        result.push_back({std::to_string(result.size() + 1), item});
    return result;
}

Value::Shared& Value::writable(Kind kind) {
    // An absent value gets a block of its own; other absent values are unaffected.
    if (isAbsent()) *this = Value(kind);
    const bool wantsMap = kind == Kind::Map;
    if (!(wantsMap ? isMap() : isList()))
        fail(fmt::format("cannot write to {:.60} as a {}", toJson(), wantsMap ? "map" : "list"));
    // Changes the flag only when the table is empty, and then for all who share it.
    data_.shared->isMap = wantsMap;
    return *data_.shared;
}

Value& Value::set(std::string_view key, Value value) {
    // Comes before `writable`, so removing a key neither makes a table of an absent value nor
    // throws on a number.
    if (value.isAbsent()) {
        erase(key);
        return *this;
    }
    Shared& table = writable(Kind::Map);
    const auto place = table.lowerBound(key);
    if (place != table.entries.end() && place->key == key)
        place->value = std::move(value);
    else
        table.entries.insert(place, {std::string(key), std::move(value)});
    return *this;
}

Value& Value::set(int index, Value value) {
    if (holdsMap()) return set(std::to_string(index), std::move(value));
    // Also starts a list: an absent value has size 0, so index 1 lands here. Setting an existing
    // item to absent keeps its place, unlike in a map.
    if (index == size() + 1) return push(std::move(value));
    if (index < 1 || index > size()) detail::failIndex(index, size());
    data_.shared->items[index - 1] = std::move(value);
    return *this;
}

Value& Value::push(Value item) {
    writable(Kind::List).items.push_back(std::move(item));
    return *this;
}

void Value::insert(int index, Value item) {
    // Checked before `writable`, so a bad index leaves an absent value absent.
    if (index < 1 || index > size() + 1) detail::failIndex(index, size());
    auto& items = writable(Kind::List).items;
    items.insert(items.begin() + (index - 1), std::move(item));
}

Value Value::take(std::string_view key) {
    Value taken = (*this)[key];
    erase(key);
    return taken;
}

Value Value::removeAt(int index) {
    if (holdsMap()) return take(std::to_string(index));
    if (index < 1 || index > size()) return {};
    Value taken = (*this)[index];
    data_.shared->items.erase(data_.shared->items.begin() + (index - 1));
    return taken;
}

void Value::erase(std::string_view key) {
    // `has` ensures that `lowerBound` lands on the key itself and that there is a table to search.
    if (has(key)) data_.shared->entries.erase(data_.shared->lowerBound(key));
}

Value Value::table(std::string_view key) {
    // Whatever is no table under this key, a number for instance, is replaced. The result shares
    // the stored block, so writes to it show up here.
    if (!(*this)[key].isTable()) set(key, map());
    return (*this)[key];
}

Value& Value::merge(const Value& other) {
    // `entries` is a copy, so merging a table into itself is fine. Nested tables are shared, not
    // cloned.
    for (const Entry& entry : other.entries())
        set(entry.key, entry.value);
    return *this;
}

Value Value::clone() const {
    return cloneAt(0);
}

Value Value::cloneAt(int depth) const {
    if (!isTable()) return *this;
    // Ends the recursion on a cycle; the outermost table is at depth 0, and one at depth 101
    // fails.
    if (depth > kMaxDepth) fail("a table contains itself");
    Value copy = holdsMap() ? map() : list();
    for (const Value& item : data_.shared->items)
        copy.data_.shared->items.push_back(item.cloneAt(depth + 1));
    for (const Entry& entry : data_.shared->entries)
        copy.data_.shared->entries.push_back({entry.key, entry.value.cloneAt(depth + 1)});
    return copy;
}

bool Value::operator==(const Value& other) const {
    // Tables are compared before the tags, which may be stale; an empty list thus equals an empty
    // map. The same block is equal at once, without walking it.
    if (isTable() && other.isTable()) {
        const auto same = [](const Entry& a, const Entry& b) { return a.key == b.key && a.value == b.value; };
        const Shared& mine = *data_.shared;
        const Shared& theirs = *other.data_.shared;
        return &mine == &theirs ||
               (mine.items == theirs.items && std::ranges::equal(mine.entries, theirs.entries, same));
    }
    if (kind_ != other.kind_) return false;
    switch (kind_) {
    case Kind::Absent: return true;
    case Kind::Real: return data_.real == other.data_.real;
    case Kind::Text: return data_.shared->text == other.data_.shared->text;
    // Bool and Whole both use `whole`; true still differs from 1, as their kinds did not match
    // above.
    default: return data_.whole == other.data_.whole;
    }
}

void PrintTo(const Value& value, std::ostream* out) {
    *out << value.toJson();
}

}
