#include "imaging/checksum.h"

#include <array>

#include "imaging/checksum_parts.h"
#include "imaging/color_scan_parts.h"

namespace {

// Slicing by eight: table k gives a byte's effect on the CRC with k zero
// bytes after it, so that eight bytes take eight independent look-ups.
typedef std::array<std::array<uint32_t, 256>, 8> Tables;

constexpr Tables MakeTables() {
    Tables t = {};
    for (uint32_t b = 0; b < 256; ++b) {
        uint32_t c = b;
        // 0u - (c & 1) is all ones when the low bit is set, else zero, so the polynomial is XORed
        // in without a branch.
        for (int bit = 0; bit < 8; ++bit) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
        t[0][b] = c;
    }
    // Table k pushes one more zero byte through table k - 1's entry, so t[0] must be complete
    // first.
    for (int k = 1; k < 8; ++k)
        for (uint32_t b = 0; b < 256; ++b) t[k][b] = (t[k - 1][b] >> 8) ^ t[0][t[k - 1][b] & 0xFF];
    return t;
}

constexpr Tables kTables = MakeTables();

inline uint32_t LittleEndian32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Four-byte pixels are gathered into three-byte ones this many at a time.
constexpr size_t kGathered = 512;

}  // namespace

uint32_t CarryBySlicing(uint32_t c, const uint8_t* p, size_t count) {
    for (; count >= 8; count -= 8, p += 8) {
        // The register mixes into the first four bytes only. The block's first byte has seven
        // after it, hence table 7; its last has none, hence table 0.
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

uint32_t Crc32Reference(uint32_t crc, const uint8_t* bytes, size_t count) {
    // Inverting crc recovers the register from a finished CRC (0 gives all ones, the starting
    // value); a count of 0 returns crc unchanged.
    return ~CarryBySlicing(~crc, bytes, count);
}

namespace {

// The colour bytes of each of `count` four-byte pixels, one pixel after
// another: 3 * count bytes.
void GatherTriples(const uint8_t* quads, size_t count, uint8_t* triples) {
    for (size_t i = 0; i < count; ++i, quads += 4, triples += 3) {
        triples[0] = quads[0];
        triples[1] = quads[1];
        triples[2] = quads[2];
    }
}

}  // namespace

uint32_t CarryPixelsBySlicing(uint32_t reg, const uint8_t* pixels, size_t count) {
    uint8_t gathered[3 * kGathered];
    for (size_t done = 0; done < count; done += kGathered) {
        const size_t n = count - done < kGathered ? count - done : kGathered;
        GatherTriples(pixels + 4 * done, n, gathered);
        reg = CarryBySlicing(reg, gathered, 3 * n);
    }
    return reg;
}

uint32_t QuadsCrc32Reference(uint32_t crc, const uint8_t* pixels, size_t count) {
    return ~CarryPixelsBySlicing(~crc, pixels, count);
}

uint32_t ChecksumWith(const PixelSpan& span, CrcKernel triples, QuadsCrcKernel quads) {
    uint32_t crc = 0;
    for (int32_t y = 0; y < span.height; ++y) {
        const uint8_t* row = ImageRow(span, y);
        const auto width = static_cast<size_t>(span.width);
        crc = span.pixelBytes == 3 ? triples(crc, row, 3 * width) : quads(crc, row, width);
    }
    return crc;
}
