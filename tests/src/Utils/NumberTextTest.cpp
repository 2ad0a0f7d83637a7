/*
 * Checks the number and text helpers against fixed inputs and exact output strings. The tests call
 * the helpers directly and use no game fixture, so they share no state and can run in any order.
 * Many inputs sit on an edge, such as a value that rounds up to the next unit or a name one cut
 * too long.
 */
#include "Utils/NumberText.h"
#include "Utils/Text.h"

#include <gtest/gtest.h>

namespace casino {
namespace {

TEST(NumberText, EveryStyleOfANumber) {
    const struct {
        std::int64_t number;
        // The unit is picked before rounding: 999999 is 999.999K and becomes 1000K, not 1M. Floor
        // cuts toward zero, so 9999 gives 9K and -123456 gives -123K. The three-digit style leaves
        // a negative number whole.
        const char *brief, *full, *twoDecimals, *floor, *oneDecimal, *threeDigits;
    } cases[] = {
        {0, "0", "0", "0.00", "0", "0", "0"},
        {999, "999", "999", "999.00", "999", "999", "999"},
        {1000, "1K", "1,000", "1.00K", "1K", "1K", "1K"},
        {1234, "1.23K", "1,234", "1.23K", "1K", "1.2K", "1.23K"},
        {9999, "10K", "9,999", "10.00K", "9K", "10K", "10K"},
        {12034, "12.03K", "12,034", "12.03K", "12K", "12K", "12K"},
        {12345, "12.35K", "12,345", "12.35K", "12K", "12.3K", "12.3K"},
        {123456, "123.46K", "123,456", "123.46K", "123K", "123.5K", "123K"},
        {999999, "1000K", "999,999", "1000.00K", "999K", "1000K", "1000K"},
        {1234567890, "1.23B", "1,234,567,890", "1.23B", "1B", "1.2B", "1.23B"},
        {1'000'000'000'000, "1T", "1,000,000,000,000", "1.00T", "1T", "1T", "1T"},
        {1234567890123456789, "1234.57Q", "1,234,567,890,123,456,789", "1234.57Q", "1234Q", "1234.6Q", "1234.57Q"},
        {-123456, "-123.46K", "-123,456", "-123.46K", "-123K", "-123.5K", "-123456"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FONTS::format(c.number), c.brief);
        EXPECT_EQ(FONTS::format(c.number, NumberStyle::Full), c.full);
        EXPECT_EQ(FONTS::format(c.number, NumberStyle::TwoDecimals), c.twoDecimals);
        EXPECT_EQ(FONTS::format(c.number, NumberStyle::Floor), c.floor);
        EXPECT_EQ(FONTS::format3(c.number), c.oneDecimal);
        EXPECT_EQ(quor::threeDigitStr(c.number), c.threeDigits);
    }
}

TEST(NumberText, RealNumbersNeverShowAnExponentOrNoise) {
    EXPECT_EQ(quor::int2String(12.5), "12.5");
    // As a double this sum is 0.30000000000000004, so the tail must be rounded away.
    EXPECT_EQ(quor::int2String(0.1 + 0.2), "0.3");
    EXPECT_EQ(quor::int2String(0.00001), "0.00001");
    // 1e20 is beyond the range of a 64-bit integer, so the text cannot come from a cast to one.
    EXPECT_EQ(quor::int2String(1e20), "100000000000000000000");
    EXPECT_EQ(FONTS::formatFull(1999.99), "1,999.99");
    EXPECT_EQ(FONTS::formatFull(999.12345), "999.12345");
}

TEST(NumberText, ThresholdsDecideWhenToShorten) {
    EXPECT_EQ(quor::dealValueToRetString(99'999'999), "99,999,999");
    // The default limit is inclusive: one less is still written in full.
    EXPECT_EQ(quor::dealValueToRetString(100'000'000), "100.00M");
    EXPECT_EQ(quor::dealValueToRetString(100'000'000, quor::kNeverShorten), "100,000,000");
    EXPECT_EQ(quor::dealValueToRetString(12.5, 10), "12.5");
    EXPECT_EQ(quor::dealValueToRetString(12.5, 10, false), "12.50");
    EXPECT_EQ(quor::parseValueWithKB(1'000'000, 3), "1,000,000");
    // Here the limit is exclusive: 1,000,000 stays whole, and one more becomes thousands with the
    // remainder dropped.
    EXPECT_EQ(quor::parseValueWithKB(1'000'001, 3), "1,000K");
    EXPECT_EQ(quor::parseValueWithKB(5'000'000'000, 0), "5B");
    // The split form stays at B where format already turns to T at 1,000,000,000,000.
    const auto [digits, suffix] = FONTS::format2(1'234'567'890'123);
    EXPECT_EQ(digits + " " + suffix, "1234.57 B");
}

TEST(NumberText, HalvesRoundUpward) {
    EXPECT_EQ(quor::getRoundInt(2.5), 3);
    EXPECT_EQ(quor::getRoundInt(2.49), 2);
    // Matches floor(x + 0.5): -2.5 gives floor(-2.0) = -2, and -2.7 gives floor(-2.2) = -3.
    EXPECT_EQ(quor::getRoundInt(-2.5), -2);
    EXPECT_EQ(quor::getRoundInt(-2.7), -3);
}

TEST(Text, Clock) {
    EXPECT_EQ(quor::parseTime(3725), "01:02:05");
    EXPECT_EQ(quor::parseTime(360000), "100:00:00");
    EXPECT_EQ(quor::parseTime(3600, quor::ClockStyle::Short), "00:00");
    // The quotient rounds down so that the remainder is not negative: -7 = 3 * -3 + 2.
    EXPECT_EQ(divide_with_remainder(-7, 3).quotient, -3);
    EXPECT_EQ(divide_with_remainder(-7, 3).remainder, 2);
}

TEST(Text, Splitting) {
    using Fields = List<std::string>;
    EXPECT_EQ(quor::splitStr("a,b,,c,", ","), (Fields{"a", "b", "", "c", ""}));
    EXPECT_EQ(quor::splitStr("a&&b", "&&"), (Fields{"a", "b"}));
    EXPECT_TRUE(quor::splitStr("", ",").empty());
    // Text after the last separator is dropped unless the third argument is given.
    EXPECT_EQ(quor::splitStr_2("a,b", ","), Fields{"a"});
    EXPECT_EQ(quor::splitStr_2("a.b", ".", "."), (Fields{"a", "b"}));
}

TEST(Text, ShortNamesAreCutBetweenCharacters) {
    EXPECT_EQ(quor::getShortName("ABCDEFGH", 16), "ABCDEFGH");
    EXPECT_EQ(quor::getShortName("ABCDEFGHIJ", 16), "ABCDEFG...");
    EXPECT_EQ(quor::getShortName("王小明王小明", 10), "王小明...");
    EXPECT_EQ(quor::getShortName("éééééé", 10, 4), "éé...");
}

}
}
