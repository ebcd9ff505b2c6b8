/*
 * Formats command answers into the caller's buffer, which must have room for kResultCapacity
 * bytes, since no function receives its size.
 */
#include "commands/result_text.h"

#include <cstdio>
#include <cstring>

#include "commands/command_handler.h"
#include "commands/conversions.h"

// The sizeof counts the terminating NUL.
void WriteFalse(char* result) { std::memcpy(result, "False", sizeof("False")); }

void WriteColor(char* result, int32_t color) {
    char text[kColorTextBytes];
    FormatColor(color, text);
    std::memcpy(result, text, sizeof(text));
}

void WritePoint(char* result, int32_t x, int32_t y) {
    std::snprintf(result, kResultCapacity, "%d|%d", static_cast<int>(x), static_cast<int>(y));
}

// Digits of our own: the C runtimes the module may meet do not all know "%lld".
void WriteCount(char* result, int64_t count) {
    // The largest magnitude, 2^63, has 19 digits.
    char digits[20];
    int length = 0;
    // Negating as unsigned keeps INT64_MIN defined.
    uint64_t rest = count < 0 ? 0 - static_cast<uint64_t>(count) : static_cast<uint64_t>(count);
    // Digits come out last first, 120 as 0, 2, 1; testing afterwards lets zero give "0".
    do {
        digits[length++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (count < 0) *result++ = '-';
    while (length > 0) *result++ = digits[--length];
    *result = '\0';
}

void WriteChecksum(char* result, uint32_t crc) {
    std::snprintf(result, kResultCapacity, "%08X", static_cast<unsigned>(crc));
}
