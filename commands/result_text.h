// The result texts the commands write into the host's buffer.
#pragma once

#include <cstdint>

void WriteFalse(char* result);
void WriteColor(char* result, int32_t color);         // BBGGRR, FormatColor
void WritePoint(char* result, int32_t x, int32_t y);  // "%d|%d"
void WriteCount(char* result, int64_t count);         // "%lld"
void WriteChecksum(char* result, uint32_t crc);       // "%08X"
