// CRC-32 as zlib's crc32 computes it: the reflected polynomial 0xEDB88320,
// every bit inverted before the first byte and after the last. No Windows
// types.
#pragma once

#include <cstddef>
#include <cstdint>

#include "imaging/color_scan.h"

// The CRC of the bytes before (0 for none) carried on over `count` more, as
// zlib's crc32(crc, bytes, count): Crc32(Crc32(0, a, n), b, m) is the CRC of
// a then b.
typedef uint32_t (*CrcKernel)(uint32_t crc, const uint8_t* bytes, size_t count);

// Eight table look-ups for eight bytes: the fallback, and the measure of the
// other.
uint32_t Crc32Reference(uint32_t crc, const uint8_t* bytes, size_t count);

// Sixty-four bytes folded at a time by carry-less multiplication. Only for a
// processor with SSE2 and PCLMULQDQ.
uint32_t Crc32Pclmul(uint32_t crc, const uint8_t* bytes, size_t count);

// The CRC the commands use: the fastest this processor can run.
uint32_t Crc32(uint32_t crc, const uint8_t* bytes, size_t count);

// The CRC of the span's pixels as blue, green, red bytes, rows top to bottom,
// each left to right: the same for pixels of three and of four bytes and for
// either row order. 0 for a span without pixels.
uint32_t PixelChecksum(const PixelSpan& span);
