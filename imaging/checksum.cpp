#include "imaging/checksum.h"

#include <array>

#include "imaging/color_scan_parts.h"

namespace {

// Slicing by eight: table k gives a byte's effect on the CRC with k zero
// bytes after it, so that eight bytes take eight independent look-ups.
typedef std::array<std::array<uint32_t, 256>, 8> Tables;

constexpr Tables MakeTables() {
    Tables t = {};
    for (uint32_t b = 0; b < 256; ++b) {
        uint32_t c = b;
        for (int bit = 0; bit < 8; ++bit) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
        t[0][b] = c;
    }
    for (int k = 1; k < 8; ++k)
        for (uint32_t b = 0; b < 256; ++b) t[k][b] = (t[k - 1][b] >> 8) ^ t[0][t[k - 1][b] & 0xFF];
    return t;
}

constexpr Tables kTables = MakeTables();

inline uint32_t LittleEndian32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// The CRC's register, not inverted, carried over the bytes.
uint32_t Carry(uint32_t c, const uint8_t* p, size_t count) {
    for (; count >= 8; count -= 8, p += 8) {
        const uint32_t low = c ^ LittleEndian32(p);
        const uint32_t high = LittleEndian32(p + 4);
        c = kTables[7][low & 0xFF] ^ kTables[6][(low >> 8) & 0xFF] ^
            kTables[5][(low >> 16) & 0xFF] ^ kTables[4][low >> 24] ^ kTables[3][high & 0xFF] ^
            kTables[2][(high >> 8) & 0xFF] ^ kTables[1][(high >> 16) & 0xFF] ^
            kTables[0][high >> 24];
    }
    for (; count > 0; --count, ++p) c = (c >> 8) ^ kTables[0][(c ^ *p) & 0xFF];
    return c;
}

// Four-byte pixels are gathered into three-byte ones this many at a time.
constexpr int32_t kGathered = 512;

}  // namespace

uint32_t Crc32(uint32_t crc, const uint8_t* bytes, size_t count) {
    return ~Carry(~crc, bytes, count);
}

uint32_t PixelChecksum(const PixelSpan& span) {
    uint32_t c = 0xFFFFFFFF;
    uint8_t gathered[3 * kGathered];
    for (int32_t y = 0; y < span.height; ++y) {
        const uint8_t* row = ImageRow(span, y);
        if (span.pixelBytes == 3) {
            c = Carry(c, row, 3 * static_cast<size_t>(span.width));
            continue;
        }
        for (int32_t x = 0; x < span.width; x += kGathered) {
            const int32_t n = span.width - x < kGathered ? span.width - x : kGathered;
            const uint8_t* pixel = row + 4 * static_cast<size_t>(x);
            for (int32_t i = 0; i < n; ++i, pixel += 4) {
                gathered[3 * i] = pixel[0];
                gathered[3 * i + 1] = pixel[1];
                gathered[3 * i + 2] = pixel[2];
            }
            c = Carry(c, gathered, 3 * static_cast<size_t>(n));
        }
    }
    return ~c;
}
