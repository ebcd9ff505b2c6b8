// PNG files without a compression library: 8-bit RGB, no filtering, the
// image data in stored (uncompressed) deflate blocks. Any PNG reader opens them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/host/rgb_image.h"

// The checksum of PNG chunks (ISO 3309, as zlib's crc32), continued from `crc`.
uint32_t Crc32(const uint8_t* bytes, size_t length, uint32_t crc = 0);

// The checksum that ends a zlib stream (RFC 1950).
uint32_t Adler32(const uint8_t* bytes, size_t length);

// The whole file; empty when the image has no pixels.
std::vector<uint8_t> EncodePng(const RgbImage& image);
