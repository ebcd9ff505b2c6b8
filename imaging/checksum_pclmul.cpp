// The CRC folded sixty-four bytes at a time: four lanes of sixteen bytes,
// each multiplied (carry-less) by x to the power of the distance it moves
// forward, modulo the polynomial, and added to the bytes there; then the
// lanes folded into one, that one reduced to 32 bits, and the last bits
// reduced by Barrett's method. The constants are those powers for the
// reflected polynomial, bit-reflected and shifted by one as reflection asks.
// Bytes short of sixteen, and buffers short of sixty-four, go by table.
// Beside it, four-byte pixels gathered into three-byte ones, four at a time.
#include <emmintrin.h>
#include <wmmintrin.h>

#include <cstring>

#include "imaging/checksum.h"
#include "imaging/checksum_parts.h"

namespace {

inline __m128i Constants(uint64_t low, uint64_t high) {
    return _mm_set_epi32(static_cast<int>(high >> 32), static_cast<int>(high),
                         static_cast<int>(low >> 32), static_cast<int>(low));
}

// x moved forward by the distance the constants are for, added to `onto`.
inline __m128i Fold(__m128i x, __m128i constants, __m128i onto) {
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, constants, 0x00),
                                       _mm_clmulepi64_si128(x, constants, 0x11)),
                         onto);
}

inline __m128i Load(const uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

uint32_t CarryByFolding(uint32_t reg, const uint8_t* p, size_t count) {
    const __m128i by512 = Constants(0x154442bd4, 0x1c6e41596);
    const __m128i by128 = Constants(0x1751997d0, 0x0ccaa009e);
    const __m128i to32 = Constants(0x163cd6124, 0);
    const __m128i barrett = Constants(0x1db710641, 0x1f7011641);  // P', then u
    const __m128i low32 = _mm_set_epi32(0, 0, 0, -1);

    __m128i x[4] = {_mm_xor_si128(Load(p), _mm_cvtsi32_si128(static_cast<int>(reg))), Load(p + 16),
                    Load(p + 32), Load(p + 48)};
    p += 64;
    count -= 64;
    for (; count >= 64; count -= 64, p += 64)
        for (int i = 0; i < 4; ++i) x[i] = Fold(x[i], by512, Load(p + 16 * i));
    __m128i folded = Fold(Fold(Fold(x[0], by128, x[1]), by128, x[2]), by128, x[3]);
    for (; count >= 16; count -= 16, p += 16) folded = Fold(folded, by128, Load(p));

    // 128 bits to 64, to 32, then Barrett's reduction to the register.
    folded = _mm_xor_si128(_mm_clmulepi64_si128(folded, by128, 0x10), _mm_srli_si128(folded, 8));
    folded = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(folded, low32), to32, 0x00),
                           _mm_srli_si128(folded, 4));
    __m128i t = _mm_clmulepi64_si128(_mm_and_si128(folded, low32), barrett, 0x10);
    t = _mm_clmulepi64_si128(_mm_and_si128(t, low32), barrett, 0x00);
    const auto folding =
        static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(_mm_xor_si128(t, folded), 4)));
    return CarryBySlicing(folding, p, count);
}

}  // namespace

uint32_t Crc32Pclmul(uint32_t crc, const uint8_t* bytes, size_t count) {
    if (count < 64) return Crc32Reference(crc, bytes, count);
    return ~CarryByFolding(~crc, bytes, count);
}

// Each 64-bit half keeps its first pixel's three bytes and takes its
// second's beside them; the upper half's six bytes then move down beside the
// lower's.
void GatherTriplesSse2(const uint8_t* quads, int32_t count, uint8_t* triples) {
    const __m128i first = _mm_set_epi32(0, 0x00FFFFFF, 0, 0x00FFFFFF);
    const __m128i second = _mm_set_epi32(0x0000FFFF, static_cast<int>(0xFF000000), 0x0000FFFF,
                                         static_cast<int>(0xFF000000));
    const __m128i lowHalf = _mm_set_epi32(0, 0, 0x0000FFFF, -1);
    int32_t i = 0;
    for (; i + 4 <= count; i += 4, quads += 16, triples += 12) {
        const __m128i v = Load(quads);
        const __m128i halves =
            _mm_or_si128(_mm_and_si128(v, first), _mm_and_si128(_mm_srli_epi64(v, 8), second));
        const __m128i packed = _mm_or_si128(_mm_and_si128(halves, lowHalf),
                                            _mm_srli_si128(_mm_andnot_si128(lowHalf, halves), 2));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(triples), packed);
        const auto last = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(packed, 8)));
        std::memcpy(triples + 8, &last, 4);
    }
    for (; i < count; ++i, quads += 4, triples += 3) std::memcpy(triples, quads, 3);
}
