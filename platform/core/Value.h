#pragma once

#include "core/List.h"

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The dynamic type of wire payloads and saved records: absent, a boolean, a number, a text, a list or a map.
///
/// Copies of a list or map share its contents; `clone` makes a separate one. Reading never inserts and never throws:
/// a missing key, or any key of something that is no table, reads as absent. Lists count from 1.
class Value {
public:
    struct Entry;
    class Iterator;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(std::nullopt_t) {}
    template <std::same_as<bool> B>
    Value(B flag) : kind_(Kind::Bool), data_{.whole = flag} {}
    template <std::integral I>
        requires(!std::same_as<I, bool>)
    Value(I number) : kind_(Kind::Whole), data_{.whole = static_cast<std::int64_t>(number)} {}
    /// A whole number is kept as one, so 2.0 goes on the wire as 2.
    Value(double number);
    Value(std::string_view text);
    Value(const std::string& text);
    Value(const char* text);
    template <class T>
    Value(const std::optional<T>& maybe) : Value(maybe ? Value(*maybe) : Value()) {}
    template <class T>
    Value(const List<T>& items) : Value(list()) {
        for (const auto& item : items)
            push(Value(item));
    }
    /// Any type with a `toValue()` converts by itself.
    template <class T>
        requires requires(const T& t) { t.toValue(); }
    Value(const T& convertible) : Value(convertible.toValue()) {}

    static Value list(std::initializer_list<Value> items = {});
    /// `Value::map({{"bet", 100}, {"lines", 50}})`. An absent value leaves its key out.
    static Value map(std::initializer_list<Entry> entries);
    static Value map();

    Value(const Value& other);
    Value(Value&& other) noexcept;
    /// Only a variable can be assigned to: `table["key"] = 1` would change a copy. Use `set`.
    Value& operator=(Value other) & noexcept;
    ~Value();

    /// Only absent and false are unset: 0, "" and an empty list are set.
    explicit operator bool() const { return kind_ != Kind::Absent && !(kind_ == Kind::Bool && data_.whole == 0); }
    bool isAbsent() const { return kind_ == Kind::Absent; }
    bool isBool() const { return kind_ == Kind::Bool; }
    bool isNumber() const { return kind_ == Kind::Whole || kind_ == Kind::Real; }
    bool isWhole() const { return kind_ == Kind::Whole; }
    bool isText() const { return kind_ == Kind::Text; }
    bool isTable() const { return kind_ == Kind::List || kind_ == Kind::Map; }
    /// An empty table is both a list and a map.
    bool isList() const;
    bool isMap() const;

    /// Numbers, and texts that spell one, convert, and a fraction is rounded. Anything else gives the fallback, or
    /// nothing. The result is held within `kLargestInt` or `kLargestAmount`, so read coins and time stamps as int64.
    int asInt(int fallback = 0) const;
    std::int64_t asInt64(std::int64_t fallback = 0) const;
    double asDouble(double fallback = 0) const;
    std::optional<int> optInt() const;
    std::optional<std::int64_t> optInt64() const;
    std::optional<double> optDouble() const;
    /// A text as it is, a number as `numberText` writes it.
    std::string asText(std::string_view fallback = {}) const;
    std::optional<std::string> optText() const;
    List<int> asInts() const;
    List<std::int64_t> asInt64s() const;
    List<double> asDoubles() const;
    List<std::string> asTexts() const;

    Value operator[](std::string_view key) const;
    /// The item of a list, or the entry of a map whose key spells this number.
    Value operator[](int index) const;
    bool has(std::string_view key) const { return !(*this)[key].isAbsent(); }
    /// The number of items or entries; 0 for anything but a table.
    int size() const;
    bool empty() const { return size() == 0; }
    bool contains(const Value& item) const;
    /// Range-for walks the items of a list, and nothing of anything else.
    Iterator begin() const;
    Iterator end() const;
    /// A copy of the entries, in key order. A list's keys are "1", "2" and so on.
    std::vector<Entry> entries() const;

    /// Writing to an absent value or an empty table makes it the kind of table that is needed; writing to anything
    /// else of the wrong kind throws. Setting a key to absent removes it.
    Value& set(std::string_view key, Value value);
    /// Replaces an item or appends one at size + 1; in a map, sets the key that spells the number.
    Value& set(int index, Value value);
    Value& push(Value item);
    void insert(int index, Value item);
    /// These remove and return the value; absent when there is none.
    Value take(std::string_view key);
    Value removeAt(int index);
    void erase(std::string_view key);
    /// The table under a key, made first when it is absent: `account.table("piggy").set("coins", 0)`.
    Value table(std::string_view key);
    /// Sets every entry of another map.
    Value& merge(const Value& other);

    Value clone() const;
    /// Compares contents. A number never equals a text.
    bool operator==(const Value& other) const;

    /// Compact JSON; bytes that are not UTF-8 are replaced. Throws on a table that contains itself.
    std::string toJson() const;
    /// Nothing when the text is not JSON or is nested absurdly deep.
    static std::optional<Value> fromJson(std::string_view text);

    static constexpr int kMaxDepth = 100;
    /// Well short of their types' limits, so that whatever was read can be negated and added to without overflow.
    static constexpr int kLargestInt = 1'000'000'000;
    static constexpr std::int64_t kLargestAmount = 100'000'000'000'000'000;

private:
    enum class Kind : unsigned char { Absent, Bool, Whole, Real, Text, List, Map };
    struct Shared;
    union Data {
        std::int64_t whole;
        double real;
        Shared* shared;
    };

    explicit Value(Kind kind);
    bool isShared() const { return kind_ >= Kind::Text; }
    bool holdsMap() const;
    Shared& writable(Kind kind);
    Value cloneAt(int depth) const;
    friend struct JsonWriter;

    Kind kind_ = Kind::Absent;
    Data data_{};
};

struct Value::Entry {
    std::string key;
    Value value;
};

/// Walks by index, so the list may change under it.
class Value::Iterator {
public:
    using value_type = Value;
    using difference_type = int;

    Iterator() = default;
    Iterator(const Value* list, int index) : list_(list), index_(index) {}
    Value operator*() const { return (*list_)[index_]; }
    Iterator& operator++() {
        ++index_;
        return *this;
    }
    Iterator operator++(int) { return {list_, index_++}; }
    bool operator==(const Iterator& other) const { return atEnd() ? other.atEnd() : index_ == other.index_; }

private:
    bool atEnd() const { return !list_ || index_ > list_->size(); }

    const Value* list_ = nullptr;
    int index_ = 0;
};

/// The shortest decimal text with at most 14 significant digits: 3, 4.9, 1e+15.
std::string numberText(double number);
/// The number that the whole text spells, spaces around it aside.
std::optional<double> parseNumber(std::string_view text);
/// Rounds half away from zero and holds the result within `Value::kLargestAmount`; NaN gives 0.
std::int64_t roundToInt64(double number);

/// Lets GoogleTest show a value.
void PrintTo(const Value& value, std::ostream* out);

}
