// The three text-to-number conversions of command arguments, defined byte for
// byte here rather than left to the C runtime.
#pragma once

#include <cstdint>
#include <string>

// Decimal integer: leading white space, an optional sign, then digits up to
// the first non-digit. No digits give 0; the value wraps around in 32 bits.
int32_t ParseDecimal(const char* text);

// Hexadecimal colour: leading white space, an optional sign, an optional
// "0x" or "0X", then hex digits of either case. No digits give 0; a value
// beyond the signed 32-bit range is clamped to INT32_MAX (INT32_MIN if negative).
int32_t ParseHexColor(const char* text);

// Decimal fraction: leading white space, optional sign, digits with an
// optional decimal point, optional exponent. Text that does not begin with a
// number gives 0. The value is rounded to double, then to the nearest float.
float ParseSimilarity(const char* text);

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
