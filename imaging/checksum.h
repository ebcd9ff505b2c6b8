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

// The same, carried on over the blue, green and red bytes of `count`
// four-byte pixels, each pixel's fourth byte left out.
typedef uint32_t (*QuadsCrcKernel)(uint32_t crc, const uint8_t* pixels, size_t count);

// Eight table look-ups for eight bytes: the fallback, and the measure of the
// other.
uint32_t Crc32Reference(uint32_t crc, const uint8_t* bytes, size_t count);
uint32_t QuadsCrc32Reference(uint32_t crc, const uint8_t* pixels, size_t count);

// Sixty-four bytes folded at a time by carry-less multiplication, four-byte
// pixels' colour bytes taken straight into the registers. Only for a
// processor with SSSE3 and PCLMULQDQ.
uint32_t Crc32Pclmul(uint32_t crc, const uint8_t* bytes, size_t count);
uint32_t QuadsCrc32Pclmul(uint32_t crc, const uint8_t* pixels, size_t count);

// The same 128 bytes at a time in registers of 32 bytes. Only for a
// processor with AVX2, PCLMULQDQ and VPCLMULQDQ.
uint32_t Crc32Vpclmul(uint32_t crc, const uint8_t* bytes, size_t count);
uint32_t QuadsCrc32Vpclmul(uint32_t crc, const uint8_t* pixels, size_t count);

// The CRC the commands use: the kernel kernel_choice.h chose for this
// processor.
uint32_t Crc32(uint32_t crc, const uint8_t* bytes, size_t count);

// The CRC of the span's pixels, as PixelChecksum below, with the given
// kernels for rows of three-byte and of four-byte pixels.
uint32_t ChecksumWith(const PixelSpan& span, CrcKernel triples, QuadsCrcKernel quads);

// The CRC of the span's pixels as blue, green, red bytes, rows top to bottom,
// each left to right: the same for pixels of three and of four bytes and for
// either row order. 0 for a span without pixels. With the chosen kernels.
uint32_t PixelChecksum(const PixelSpan& span);
