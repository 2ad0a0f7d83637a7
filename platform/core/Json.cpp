/*
 * Converts a Value to JSON text and back. Writing copies the value recursively into a library
 * document and dumps that. Reading lets the parser call a handler, which puts each item into the
 * innermost open table. Both directions limit the nesting by Value::kMaxDepth: writing throws
 * beyond it, while reading gives no value.
 */
#include "core/Error.h"
#include "core/Value.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace platform {

using Json = nlohmann::json;

struct JsonWriter {
    static Json convert(const Value& value, int depth) {
        // The outermost value has depth 0. A cycle would recurse until the stack ran out, so the
        // depth limit stops it, and a table that is merely nested too deeply ends here as well.
        if (depth > Value::kMaxDepth) fail("a table contains itself");
        if (value.isAbsent()) return nullptr;
        if (value.isBool()) return static_cast<bool>(value);
        // Tested before the general number case, so a whole number is written from its integer and
        // keeps all its digits.
        if (value.isWhole()) return value.data_.whole;
        if (value.isNumber()) return value.data_.real;
        if (value.isText()) return value.asText();

        Json table = value.holdsMap() ? Json::object() : Json::array();
        if (value.holdsMap()) {
            for (const auto& [key, item] : value.entries())
                table[key] = convert(item, depth + 1);
        } else {
            for (const Value& item : value)
                table.push_back(convert(item, depth + 1));
        }
        return table;
    }
};

namespace {

/// Builds the value as the parser goes, without a document in between.
class Reader final : public Json::json_sax_t {
public:
    Value result;

    bool null() override { return add({}); }
    bool boolean(bool flag) override { return add(flag); }
    bool number_integer(std::int64_t number) override { return add(number); }
    bool number_unsigned(std::uint64_t number) override {
        // The parser reports integers without a minus sign here. 9223372036854775807 still fits a
        // signed 64-bit integer; 9223372036854775808 does not and becomes a double, which may
        // round larger numbers.
        const bool fits = number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        return add(fits ? Value(number) : Value(static_cast<double>(number)));
    }
    bool number_float(double number, const std::string&) override { return add(number); }
    bool string(std::string& text) override { return add(text); }
    bool binary(Json::binary_t&) override { return false; }
    bool key(std::string& text) override {
        // Kept until the value arrives. A nested object may overwrite it, because open has by then
        // added that object under the old key.
        key_ = std::move(text);
        return true;
    }
    bool start_object(std::size_t) override { return open(true); }
    bool start_array(std::size_t) override { return open(false); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    // Returning false makes the parse fail without an exception, so fromJson gives nullopt.
    bool parse_error(std::size_t, const std::string&, const Json::exception&) override { return false; }

private:
    struct OpenTable {
        Value table;
        bool isMap;
    };

    bool add(Value value) {
        if (open_.empty())
            result = std::move(value);
        else if (open_.back().isMap)
            open_.back().table.set(key_, std::move(value));
        else
            open_.back().table.push(std::move(value));
        return true;
    }

    bool open(bool isMap) {
        const Value table = isMap ? Value::map() : Value::list();
        // The table joins its parent while still empty and is filled later through the handle on
        // the stack. This relies on copies of a Value sharing one table.
        add(table);
        open_.push_back({table, isMap});
        // False stops the parser, so one table more than kMaxDepth open at once fails the whole
        // text.
        return open_.size() <= Value::kMaxDepth;
    }

    bool close() {
        open_.pop_back();
        return true;
    }

    std::vector<OpenTable> open_;
    std::string key_;
};

}

std::string Value::toJson() const {
    // Writes compactly and leaves non-ASCII text as it is. Invalid UTF-8 is replaced, where the
    // default handler would throw.
    return JsonWriter::convert(*this, 0).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<Value> Value::fromJson(std::string_view text) {
    Reader reader;
    // The whole text must be one JSON value; anything but whitespace after it is an error.
    if (!Json::sax_parse(text.begin(), text.end(), &reader)) return std::nullopt;
    return std::optional<Value>(std::in_place, std::move(reader.result));
}

}
