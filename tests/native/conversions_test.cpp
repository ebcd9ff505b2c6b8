#include "commands/conversions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// Overflow keeps the low 32 bits instead of clamping: 99999999999999 - 23283 * 4294967296 =
// 276447231. Reading stops at the first character that is not a digit, so "0x1A2B" gives its
// leading 0.
TEST(ParseDecimal, AtolRulesWithThirtyTwoBitWrap) {
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {
        {"0", 0},
        {"123", 123},
        {"-45", -45},
        {"+7", 7},
        {" \t\n\v\f\r12", 12},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"0x1A2B", 0},
        {"- 5", 0},
        {"--5", 0},
        {"2147483647", kMax},
        {"2147483648", kMin},
        {"4294967296", 0},
        {"4294967297", 1},
        {"-2147483648", kMin},
        {"-2147483649", kMax},
        {"99999999999999", 276447231},
        {"3.9", 3},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseDecimal(c.text), c.value) << c.text;
}

// Out-of-range values stick at the limits here, unlike in ParseDecimal: "FFFFFFFF" gives kMax, not
// -1. A bad digit ends the number but keeps what came before it, so "FF00GG" is 0xFF00.
TEST(ParseHexColor, StrtolBaseSixteenClamped) {
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {
        {"FF0000", 0xFF0000},
        {"0xFF0000", 0xFF0000},
        {"0XFF0000", 0xFF0000},
        {"ff0000", 0xFF0000},
        {" FF0000", 0xFF0000},
        {"#FF0000", 0},
        {"FF00GG", 0xFF00},
        {"FFFFFFFF", kMax},
        {"7FFFFFFF", kMax},
        {"80000000", kMax},
        {"-1", -1},
        {"-0x10", -16},
        {"-80000000", kMin},
        {"-80000001", kMin},
        {"-FFFFFFFFFFFF", kMin},
        {"", 0},
        {"0x", 0},
        {"0xG", 0},
        {"+12", 0x12},
        {"000000000000FF", 0xFF},
        {"1FFFFFFFFFFFFFFFFFFF", kMax},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseHexColor(c.text), c.value) << c.text;
}

// An exponent without digits is dropped, so "1e+" is 1. Names such as "nan" and "inf" are not
// numbers here and give 0.
TEST(ParseSimilarity, DecimalFormRoundedToFloat) {
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {"0.9", 0.9f},
        {"1", 1.0f},
        {" 0.5", 0.5f},
        {"-1.0", -1.0f},
        {".25", 0.25f},
        {"5.", 5.0f},
        {"1e-1", 0.1f},
        {"2.5E+2", 250.0f},
        {"1e", 1.0f},
        {"1e+", 1.0f},
        {"abc", 0.0f},
        {"", 0.0f},
        {".", 0.0f},
        {"-.", 0.0f},
        {"nan", 0.0f},
        {"inf", 0.0f},
        {"0x10", 0.0f},
        {"0.6", 0.6f},
        {"1.003", 1.003f},
        {"0.99abc", 0.99f},
        {"-8421504", -8421504.0f},
        {"123456789012345", 123456789012345.0f},
        {"1e-50", 0.0f},
        {"0.000000000000000000000000000000000000001", 1e-39f},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseSimilarity(c.text), c.value) << c.text;
    // 1e309 is too large even for a double, while -1e39 overflows only the float.
    EXPECT_EQ(ParseSimilarity("1e309"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(ParseSimilarity("-1e39"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(ParseSimilarity("1e99999999999"), std::numeric_limits<float>::infinity());
}

// Where each conversion stopped and why, and the value before it wrapped or
// was held: what the tools say of a field instead of reading it again.
TEST(Reading, EachConversionSaysWhereAndWhyItStopped) {
    enum Conversion { Decimal, Hex, Similarity };
    const struct {
        Conversion conversion;
        const char* text;
        size_t stop;
        ReadingEnd why;
        size_t digitsAt;
        int64_t whole;
        bool prefixed;
    } cases[] = {
        {Decimal, " -12", 4, ReadingEnd::TextEnd, 2, -12, false},
        {Decimal, "12 75", 2, ReadingEnd::Character, 0, 12, false},
        {Decimal, "0x1A2B", 1, ReadingEnd::Character, 0, 0, false},
        {Decimal, " - 5", 2, ReadingEnd::NoNumber, 2, 0, false},
        {Decimal, "abc", 0, ReadingEnd::NoNumber, 0, 0, false},
        {Decimal, "", 0, ReadingEnd::NoNumber, 0, 0, false},
        {Decimal, "4294967297", 10, ReadingEnd::TextEnd, 0, 4294967297, false},
        {Decimal, "-99999999999999999999", 21, ReadingEnd::TextEnd, 1, -(int64_t{1} << 62), false},
        {Hex, "0xFF0000", 8, ReadingEnd::TextEnd, 2, 0xFF0000, true},
        {Hex, "0xG", 1, ReadingEnd::Character, 0, 0, false},
        {Hex, "#FF0000", 0, ReadingEnd::NoNumber, 0, 0, false},
        {Hex, "-FF0000FF", 9, ReadingEnd::TextEnd, 1, -int64_t{0xFF0000FF}, false},
        {Hex, "FF00GG", 4, ReadingEnd::Character, 0, 0xFF00, false},
        {Similarity, "1.5x", 3, ReadingEnd::Character, 0, 0, false},
        {Similarity, "9e-1", 4, ReadingEnd::TextEnd, 0, 0, false},
        {Similarity, "1e+", 1, ReadingEnd::Character, 0, 0, false},
        {Similarity, " -.", 2, ReadingEnd::NoNumber, 2, 0, false},
        {Similarity, "0,9", 1, ReadingEnd::Character, 0, 0, false},
    };
    for (const auto& c : cases) {
        Reading reading;
        reading.whole = 99;  // each field written
        if (c.conversion == Decimal) ParseDecimal(c.text, &reading);
        if (c.conversion == Hex) ParseHexColor(c.text, &reading);
        if (c.conversion == Similarity) ParseSimilarity(c.text, &reading);
        EXPECT_EQ(c.stop, reading.stop) << c.text;
        EXPECT_EQ(c.why, reading.why) << c.text;
        EXPECT_EQ(c.digitsAt, reading.digitsAt) << c.text;
        EXPECT_EQ(c.whole, reading.whole) << c.text;
        EXPECT_EQ(c.prefixed, reading.prefixed) << c.text;
    }
}

// The tolerance is (1 - s) * 255 cut toward zero. The float nearest 0.6 lies slightly above it, so
// the product is just under 102 and gives 101; 1.003 gives -0.765, hence 0.
TEST(ToleranceFromSimilarity, TruncatedAfterRoundingToFloat) {
    const struct {
        float similarity;
        int32_t tolerance;
    } cases[] = {
        {1.0f, 0},   {0.99f, 2},  {0.9f, 25},  {0.8f, 50},  {0.6f, 101},  {0.5f, 127},
        {0.4f, 152}, {0.2f, 203}, {0.0f, 255}, {1.003f, 0}, {1.004f, -1}, {-1.0f, 510},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToleranceFromSimilarity(c.similarity), c.tolerance) << c.similarity;
    }
}

// A similarity just above zero leaves 1 - s within half an ulp of 1, so the
// step rounded to double gives 255; 80-bit x87 intermediates (32-bit build)
// would keep 0.99999999999999999 and truncate 254.99... to 254.
TEST(ToleranceFromSimilarity, TinySimilaritiesRoundEachStepToDouble) {
    // Doubles just below 1 are about 1.1e-16 apart. 1e-16 is more than half that step and moves 1
    // - s down to the next double, while 5e-17 is less and leaves exactly 1.
    const struct {
        const char* text;
        int32_t tolerance;
    } cases[] = {
        {"1e-16", 254},  // 1 - s is the double below 1
        {"5e-17", 255}, {"1e-17", 255}, {"1e-18", 255},  {"1e-19", 255},
        {"1e-30", 255}, {"0", 255},     {"-1e-18", 255},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToleranceFromSimilarity(ParseSimilarity(c.text)), c.tolerance) << c.text;
    }
}

// Beyond 32 bits the tolerance is clamped: far below zero still means "every
// pixel matches", far above 1 still means "refused".
TEST(ToleranceFromSimilarity, ClampedOutsideThirtyTwoBits) {
    // (1 + 8421503) * 255 = 2147483520 still fits; with 8421505 the product is 2147484030, past
    // kMax.
    EXPECT_EQ(ToleranceFromSimilarity(-8421503.0f), 2147483520);
    EXPECT_EQ(ToleranceFromSimilarity(-8421505.0f), kMax);
    EXPECT_EQ(ToleranceFromSimilarity(-1e30f), kMax);
    EXPECT_EQ(ToleranceFromSimilarity(-std::numeric_limits<float>::infinity()), kMax);
    EXPECT_EQ(ToleranceFromSimilarity(1e30f), kMin);
    EXPECT_EQ(ToleranceFromSimilarity(std::numeric_limits<float>::infinity()), kMin);
    // NaN compares false with every bound, so the clamp has to place it explicitly; it belongs
    // with the refused values.
    EXPECT_EQ(ToleranceFromSimilarity(std::numeric_limits<float>::quiet_NaN()), kMin);
}

}  // namespace
