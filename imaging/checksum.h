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
uint32_t Crc32(uint32_t crc, const uint8_t* bytes, size_t count);

// The CRC of the span's pixels as blue, green, red bytes, rows top to bottom,
// each left to right: the same for pixels of three and of four bytes and for
// either row order. 0 for a span without pixels.
uint32_t PixelChecksum(const PixelSpan& span);
