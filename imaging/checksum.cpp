#include "imaging/checksum.h"

#include <array>

#include "imaging/checksum_parts.h"
#include "imaging/color_scan_parts.h"
#include "imaging/cpu_features.h"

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

// Read as the module starts, before anything can call it: the processor does
// not change while the module is loaded. (A local static's guard would bring
// in the runtime's exceptions.)
const bool kPclmul = [] {
    const CpuFeatures f = DetectCpuFeatures();
    return f.sse2 && f.pclmul;
}();

bool UsePclmul() { return kPclmul; }

// Four-byte pixels are gathered into three-byte ones this many at a time.
constexpr int32_t kGathered = 512;

}  // namespace

uint32_t CarryBySlicing(uint32_t c, const uint8_t* p, size_t count) {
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

uint32_t Crc32Reference(uint32_t crc, const uint8_t* bytes, size_t count) {
    return ~CarryBySlicing(~crc, bytes, count);
}

uint32_t Crc32(uint32_t crc, const uint8_t* bytes, size_t count) {
    return UsePclmul() ? Crc32Pclmul(crc, bytes, count) : Crc32Reference(crc, bytes, count);
}

namespace {

void GatherTriples(const uint8_t* quads, int32_t count, uint8_t* triples) {
    for (int32_t i = 0; i < count; ++i, quads += 4, triples += 3) {
        triples[0] = quads[0];
        triples[1] = quads[1];
        triples[2] = quads[2];
    }
}

typedef void (*Gather)(const uint8_t* quads, int32_t count, uint8_t* triples);

uint32_t Checksum(const PixelSpan& span, CrcKernel crc32, Gather gather) {
    uint32_t crc = 0;
    uint8_t gathered[3 * kGathered];
    for (int32_t y = 0; y < span.height; ++y) {
        const uint8_t* row = ImageRow(span, y);
        if (span.pixelBytes == 3) {
            crc = crc32(crc, row, 3 * static_cast<size_t>(span.width));
            continue;
        }
        for (int32_t x = 0; x < span.width; x += kGathered) {
            const int32_t n = span.width - x < kGathered ? span.width - x : kGathered;
            gather(row + 4 * static_cast<size_t>(x), n, gathered);
            crc = crc32(crc, gathered, 3 * static_cast<size_t>(n));
        }
    }
    return crc;
}

}  // namespace

uint32_t PixelChecksum(const PixelSpan& span) {
    return UsePclmul() ? Checksum(span, Crc32Pclmul, GatherTriplesSse2)
                       : Checksum(span, Crc32Reference, GatherTriples);
}
