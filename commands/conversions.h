// The conversions between command arguments and numbers (decimal, hexadecimal
// colour and checksum, similarity and its tolerance, the colour's text), defined byte for
// byte here rather than left to the C runtime. No Windows types.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Why a reading ended where it did.
enum class ReadingEnd : int32_t {
    TextEnd,    // the number ran to the end of the text
    Character,  // at a character that does not go on with the number
    NoNumber,   // no digit came: the value is 0
};

// How a conversion read its text, for the tools that say so. Offsets count
// bytes from the text's start.
struct Reading {
    size_t stop = 0;  // the first byte not read; without a number, where its digits would begin
    ReadingEnd why = ReadingEnd::NoNumber;
    size_t digitsAt = 0;    // the first digit, after white space, the sign and a skipped "0x"
    bool prefixed = false;  // hexadecimal: a "0x" or "0X" was skipped
    // The value as written, before a decimal wraps to 32 bits or a colour is
    // held at its bounds (itself held at the 64-bit bounds); 0 for a similarity.
    int64_t whole = 0;
};

// Decimal integer: leading white space, an optional sign, then digits up to
// the first non-digit. No digits give 0; the value wraps around in 32 bits.
int32_t ParseDecimal(const char* text, Reading* reading = nullptr);

// Hexadecimal colour: leading white space, an optional sign, an optional
// "0x" or "0X", then hex digits of either case. No digits give 0; a value
// beyond the signed 32-bit range is clamped to INT32_MAX (INT32_MIN if negative).
int32_t ParseHexColor(const char* text, Reading* reading = nullptr);

// Checksum: as a colour, but the low 32 bits of the value (negated for a
// minus), so that the eight digits GetAreaChecksum writes read back as they are.
uint32_t ParseChecksum(const char* text, Reading* reading = nullptr);

// Decimal fraction: leading white space, optional sign, digits with an
// optional decimal point, optional exponent. Text that does not begin with a
// number gives 0. The value is rounded to double, then to the nearest float.
float ParseSimilarity(const char* text, Reading* reading = nullptr);

// Largest allowed difference per channel: (1 - similarity) * 255 in double,
// truncated toward zero. Values beyond 32 bits are clamped, so a similarity
// far below zero still means "every pixel matches".
int32_t ToleranceFromSimilarity(float similarity);

// A 0xBBGGRR colour as the commands write it: six upper-case hexadecimal
// digits (bits 24 and up ignored) and a NUL.
constexpr int kColorTextBytes = 7;
void FormatColor(int32_t color, char (&text)[kColorTextBytes]);

// The same text as a string, for the tools (commands/color_text.cpp, a file
// of its own, which no module links: no module allocates a string).
std::string ColorText(int32_t color);
