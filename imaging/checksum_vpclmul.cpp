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

// Thirty-two pixels (eight vectors of sixteen bytes, v0 to v7) give three
// registers of 32 colour bytes, whose lanes are the registers r0 to r5 of
// crc_folding.h's sixteen-pixel pattern, which repeats every three: r0 and
// r3 from v0/v1 and v4/v5, r1 and r4 from v1/v2 and v5/v6, r2 and r5 from
// v2/v3 and v6/v7. Each lane shuffles the vector its register starts in and
// the one after: (r0, r1) from (v0, v1) and (v1, v2), two loads; (r4, r5)
// from (v5, v6) and (v6, v7), two loads; (r2, r3) from (v2, v4) and (v3, v5),
// vectors paired across the lanes.
struct Shuffles {
    __m256i first[3], second[3];  // for register j: each lane's first vector, its next
};

inline __m256i ShufflePair(int lowRegister, int highRegister, int from) {
    return _mm256_set_m128i(ShuffleOf(highRegister, from), ShuffleOf(lowRegister, from));
}

Shuffles MakeShuffles() {
    Shuffles s;
    const int lanes[3][2] = {{0, 1}, {2, 0}, {1, 2}};
    for (int j = 0; j < 3; ++j) {
        s.first[j] = ShufflePair(lanes[j][0], lanes[j][1], 0);
        s.second[j] = ShufflePair(lanes[j][0], lanes[j][1], 1);
    }
    return s;
}

inline __m256i LanePair(const uint8_t* low, const uint8_t* high) {
    return _mm256_inserti128_si256(_mm256_castsi128_si256(Load(low)), Load(high), 1);
}

inline __m256i Shuffled(__m256i a, __m256i b, const Shuffles& s, int j) {
    return _mm256_or_si256(_mm256_shuffle_epi8(a, s.first[j]), _mm256_shuffle_epi8(b, s.second[j]));
}

// The three registers of the 32 pixels at p, onto lanes a, b and c.
inline void FoldPixels(const uint8_t* p, const Shuffles& s, __m256i* a, __m256i* b, __m256i* c) {
    const __m256i by1024 = By1024();
    *a = Fold256(*a, by1024, Shuffled(Load256(p), Load256(p + 16), s, 0));
    *b = Fold256(*b, by1024, Shuffled(LanePair(p + 32, p + 64), LanePair(p + 48, p + 80), s, 1));
    *c = Fold256(*c, by1024, Shuffled(Load256(p + 80), Load256(p + 96), s, 2));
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
// of pixels 32 * (k / 3) on, onto register k % 4. The first four only take
// their bytes: the register of the bytes before goes into the first.
uint32_t QuadsCrc32Vpclmul(uint32_t crc, const uint8_t* p, size_t count) {
    if (count < 128)
        return count < 64 ? QuadsCrc32Reference(crc, p, count)
                          : ~CarryPixelsByFolding(~crc, p, count);
    const Shuffles s = MakeShuffles();
    __m256i x[4] = {WithRegister(_mm256_setzero_si256(), ~crc), _mm256_setzero_si256(),
                    _mm256_setzero_si256(), _mm256_setzero_si256()};
    // Folding a zero register adds nothing: the first three start so.
    __m256i first[3] = {_mm256_setzero_si256(), _mm256_setzero_si256(), _mm256_setzero_si256()};
    FoldPixels(p, s, &first[0], &first[1], &first[2]);
    x[0] = _mm256_xor_si256(x[0], first[0]);
    x[1] = first[1];
    x[2] = first[2];
    __m256i fourth = _mm256_setzero_si256(), fifth = x[0], sixth = x[1];
    FoldPixels(p + 128, s, &fourth, &fifth, &sixth);
    x[3] = fourth;
    x[0] = fifth;
    x[1] = sixth;
    FoldPixels(p + 256, s, &x[2], &x[3], &x[0]);
    FoldPixels(p + 384, s, &x[1], &x[2], &x[3]);
    for (p += 512, count -= 128; count >= 128; count -= 128, p += 512) {
        FoldPixels(p, s, &x[0], &x[1], &x[2]);
        FoldPixels(p + 128, s, &x[3], &x[0], &x[1]);
        FoldPixels(p + 256, s, &x[2], &x[3], &x[0]);
        FoldPixels(p + 384, s, &x[1], &x[2], &x[3]);
    }
    return ~FinishPixels(Merge(x), p, count);
}
