#include "commands/result_text.h"

#include <cstdio>
#include <cstring>

#include "commands/command_handler.h"
#include "commands/conversions.h"

void WriteFalse(char* result) { std::memcpy(result, "False", sizeof("False")); }

void WriteColor(char* result, int32_t color) {
    char text[kColorTextBytes];
    FormatColor(color, text);
    std::memcpy(result, text, sizeof(text));
}

void WritePoint(char* result, int32_t x, int32_t y) {
    std::snprintf(result, kResultCapacity, "%d|%d", static_cast<int>(x), static_cast<int>(y));
}
