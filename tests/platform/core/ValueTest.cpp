/*
 * Pins down how Value reads, shares and writes JSON data, and how List and Random count. Reading
 * is forgiving, with absent entries and capped numbers, while a push onto a map or a list index
 * out of range throws Error. List indexes and weighted draws start at 1.
 */
#include "core/Value.h"
#include "core/Error.h"
#include "core/Random.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

Value json(std::string_view text) {
    return Value::fromJson(text).value();
}

TEST(Value, OnlyAbsentAndFalseAreUnset) {
    for (const char* text : {"0", "\"\"", "[]", "{}", "true"})
        EXPECT_TRUE(json(text)) << text;
    EXPECT_FALSE(json("false"));
    EXPECT_FALSE(json("null"));
}

TEST(Value, ReadingNeverInsertsOrThrows) {
    const Value table = json(R"({"a": [10, 20], "3": "x", "big": 1e300, "n": " 12 "})");
    EXPECT_TRUE(table["missing"]["deeper"][7].isAbsent());
    EXPECT_TRUE(table["a"][0].isAbsent());
    EXPECT_EQ(table["a"][1], 10);
    EXPECT_EQ(table[3], "x");
    // Too large for an int, so it is capped; below, 12 is read despite the spaces around it, and x
    // falls back to the given -1.
    EXPECT_EQ(table["big"].asInt(), Value::kLargestInt);
    EXPECT_EQ(table["n"].asInt(), 12);
    EXPECT_EQ(table[3].asInt(-1), -1);
    EXPECT_EQ(table.size(), 4);
}

TEST(Value, CopiesShareATableAndClonesDoNot) {
    Value result = json(R"({"wins": []})");
    const Value shared = result;
    const Value separate = result.clone();
    result["wins"].set("line", 3); // an empty list turns into a map for everyone who holds it
    result.set("gone", 1).erase("gone");
    EXPECT_EQ(shared.toJson(), R"({"wins":{"line":3}})");
    // The clone kept its own empty list, which equals an empty map.
    EXPECT_EQ(separate, json(R"({"wins": {}})"));
    EXPECT_THROW(result.push(1), Error);
}

TEST(Value, WholeNumbersKeepAllTheirDigits) {
    // 9007199254740993 is 2 to the power 53 plus 1, which a double cannot hold, so whole numbers
    // need an integer form of their own.
    EXPECT_EQ(Value::list({2.0, 4.9, std::int64_t{9007199254740993}}).toJson(), "[2,4.9,9007199254740993]");
    EXPECT_EQ(json("9007199254740993").asInt64(), 9007199254740993);
    // In doubles the product lands just below 966000, so cutting off the fraction would give
    // 965999.
    EXPECT_EQ(Value(600000 * 0.7 * 2.3).asInt64(), 966000);
}

TEST(Value, AHugeNumberIsReadWithRoomToSpareAndPassedOnWhole) {
    for (const char* text : {"9223372036854775807", "\"9223372036854775807\"", "1e+300"}) {
        EXPECT_EQ(json(text).asInt64(), Value::kLargestAmount) << text;
        EXPECT_EQ(json(text).asDouble(), Value::kLargestAmount) << text;
        EXPECT_EQ(json(text).toJson(), text);
    }
    EXPECT_EQ(json("-9223372036854775808").asInt64(), -Value::kLargestAmount);
    EXPECT_EQ(json("-2147483648").asInt(), -Value::kLargestInt);
    EXPECT_EQ(roundToInt64(1e300), Value::kLargestAmount);
}

TEST(List, RefusesAnAbsurdCount) {
    const int count = json("30000000").asInt();
    EXPECT_THROW(range(1, count), Error);
    EXPECT_THROW(range(count, 1, -1), Error);
    EXPECT_THROW(List<int>::filled(count, 0), Error);
    EXPECT_THROW(List<int>().resize(count), Error);
    EXPECT_NO_THROW(range(1, -count));
}

TEST(Value, RefusesBadJson) {
    // The long run of brackets checks that deep nesting ends in a refusal rather than in an
    // exhausted stack.
    for (const std::string& text : std::vector<std::string>{"", "{", "[1,]", "1 2", std::string(100000, '[')})
        EXPECT_FALSE(Value::fromJson(text).has_value());
}

TEST(List, CountsFromOneAndChecksItsIndexes) {
    List<int> list{10, 20};
    // Position 3 is one past the end of two elements, so this appends; after popFront the list is
    // 20, 30 and index 3 is out of range.
    list.insert(3, 30);
    EXPECT_EQ(list.popFront(), 10);
    EXPECT_EQ(list.indexOf(30), 2);
    EXPECT_EQ(list.clamped(9), 30);
    EXPECT_THROW(list[0], Error);
    EXPECT_THROW(list[3], Error);
}

TEST(Random, ReachesBothEndsAndNeverAZeroWeight) {
    Random random(7);
    std::set<int> rolled, drawn;
    for (int i = 0; i < 200; ++i) {
        rolled.insert(random.between(-1, 1));
        drawn.insert(random.weighted({1, 0, 3}));
    }
    EXPECT_EQ(rolled, (std::set{-1, 0, 1}));
    EXPECT_EQ(drawn, (std::set{1, 3}));
}

}
}
