// The CRC folded 128 bytes at a time in registers of 32 bytes, each of two
// lanes of sixteen folded as crc_folding.h's are, of bytes and of four-byte
// pixels' colour bytes; the four registers then folded into one of sixteen
// bytes, which crc_folding.h carries on. Buffers short of one fold go the
// narrower way.
#include "imaging/checksum.h"
#include "imaging/crc_folding.h"

namespace {

inline __m256i BothLanes(__m128i constants) { return _mm256_broadcastsi128_si256(constants); }

// Each lane moved forward by 128 bytes, and by 32.
inline __m256i By1024() { return BothLanes(FoldConstants(0x1e88ef372, 0x14a7fe880)); }
inline __m256i By256() { return BothLanes(FoldConstants(0x0f1da05aa, 0x15a546366)); }

inline __m256i Fold256(__m256i x, __m256i constants, __m256i onto) {
    return _mm256_xor_si256(_mm256_xor_si256(_mm256_clmulepi64_epi128(x, constants, 0x00),
                                             _mm256_clmulepi64_epi128(x, constants, 0x11)),
                            onto);
}

inline __m256i Load256(const uint8_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

inline __m256i WithRegister(__m256i x, uint32_t reg) {
    return _mm256_xor_si256(x, _mm256_set_epi32(0, 0, 0, 0, 0, 0, 0, static_cast<int>(reg)));
}

// The four registers, each onto the next, then the last one's low lane onto
// its high lane.
__m128i Merge(const __m256i x[4]) {
    const __m256i m = Fold256(Fold256(Fold256(x[0], By256(), x[1]), By256(), x[2]), By256(), x[3]);
    return Fold(_mm256_castsi256_si128(m), By128(), _mm256_extracti128_si256(m, 1));
}

// Thirty-two pixels give three registers of 32 colour bytes. Register j's
// lanes are registers 2j and 2j + 1 of crc_folding.h's sixteen-pixel
// pattern, which repeats every three: each lane shuffles the vector its
// register starts in and the one after, loaded as pairs.
inline __m256i LanePair(const uint8_t* low, const uint8_t* high) {
    return _mm256_inserti128_si256(_mm256_castsi128_si256(Load(low)), Load(high), 1);
}

inline __m256i ShufflePair(int lowRegister, int highRegister, int from) {
    return _mm256_set_m128i(ShuffleOf(highRegister, from), ShuffleOf(lowRegister, from));
}

inline __m256i ColorRegister256(const uint8_t* p, int j) {
    // The sixteen-pixel registers of lanes 2j and 2j + 1, and where their
    // first vectors lie: register 3g + r starts at vector 4g + r.
    const int low = 2 * j % 3, high = (2 * j + 1) % 3;
    const uint8_t* lowAt = p + 64 * (2 * j / 3) + 16 * low;
    const uint8_t* highAt = p + 64 * ((2 * j + 1) / 3) + 16 * high;
    return _mm256_or_si256(
        _mm256_shuffle_epi8(LanePair(lowAt, highAt), ShufflePair(low, high, 0)),
        _mm256_shuffle_epi8(LanePair(lowAt + 16, highAt + 16), ShufflePair(low, high, 1)));
}

}  // namespace

uint32_t Crc32Vpclmul(uint32_t crc, const uint8_t* p, size_t count) {
    if (count < 128)
        return count < 64 ? Crc32Reference(crc, p, count) : ~CarryByFolding(~crc, p, count);
    __m256i x[4] = {WithRegister(Load256(p), ~crc), Load256(p + 32), Load256(p + 64),
                    Load256(p + 96)};
    for (p += 128, count -= 128; count >= 128; count -= 128, p += 128)
        for (int i = 0; i < 4; ++i) x[i] = Fold256(x[i], By1024(), Load256(p + 32 * i));
    return ~FinishBytes(Merge(x), p, count);
}

// 128 pixels fold each register three times: the k-th register of 32 bytes,
// of pixels 32 * (k / 3) on, onto register k % 4.
uint32_t QuadsCrc32Vpclmul(uint32_t crc, const uint8_t* p, size_t count) {
    if (count < 128)
        return count < 64 ? QuadsCrc32Reference(crc, p, count)
                          : ~CarryPixelsByFolding(~crc, p, count);
    __m256i x[4] = {WithRegister(ColorRegister256(p, 0), ~crc), ColorRegister256(p, 1),
                    ColorRegister256(p, 2), ColorRegister256(p + 128, 0)};
    for (int k = 4; k < 12; ++k)
        x[k % 4] = Fold256(x[k % 4], By1024(), ColorRegister256(p + 128 * (k / 3), k % 3));
    for (p += 512, count -= 128; count >= 128; count -= 128, p += 512)
        for (int k = 0; k < 12; ++k)
            x[k % 4] = Fold256(x[k % 4], By1024(), ColorRegister256(p + 128 * (k / 3), k % 3));
    return ~FinishPixels(Merge(x), p, count);
}
