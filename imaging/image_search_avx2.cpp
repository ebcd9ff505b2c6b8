// The place tests of four-byte pixels 32 bytes at a time: eight places a
// vector, 32 a block, each test's pixels of neighbouring places lying as
// neighbouring pixels; a byte fails its bounds as in the colour scans, and
// a pixel passes where none of its four bytes fails (a fourth byte's bounds
// pass every value). A last block lies flush with the last place, or, with
// fewer than 32 places, its pixels are copied out, so that nothing beyond
// them is read.
#include <immintrin.h>

#include <cstring>

#include "imaging/image_search.h"

namespace {

constexpr int32_t kBlockPlaces = 32;

struct Bounds {
    __m256i low, range;
};

inline uint32_t PassingEight(const uint8_t* p, const Bounds& b) {
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i fails = _mm256_cmpgt_epi8(_mm256_sub_epi8(x, b.low), b.range);
    const __m256i passes = _mm256_cmpeq_epi32(fails, _mm256_setzero_si256());
    return static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(passes)));
}

inline uint32_t PassingBlock(const uint8_t* p, const Bounds& b) {
    return PassingEight(p, b) | PassingEight(p + 32, b) << 8 | PassingEight(p + 64, b) << 16 |
           PassingEight(p + 96, b) << 24;
}

// As the SSE2 kernel's: the 64 places (or fewer, to the run's end) from
// start.
uint64_t PassingWord(const uint8_t* run, int32_t count, int32_t start, const PlaceTest& test,
                     uint64_t wanted) {
    const uint8_t* pixels = run + test.offset;
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(test.low));
    const __m128i range = _mm_loadu_si128(reinterpret_cast<const __m128i*>(test.range));
    const Bounds b = {_mm256_broadcastsi128_si256(low), _mm256_broadcastsi128_si256(range)};
    const int32_t n = count - start < 64 ? count - start : 64;
    if (count < kBlockPlaces) {
        alignas(32) uint8_t block[4 * kBlockPlaces] = {};
        std::memcpy(block, pixels, 4 * static_cast<size_t>(count));
        return PassingBlock(block, b) & ((uint64_t{1} << count) - 1);
    }
    uint64_t passing = 0;
    for (int32_t i = 0; i < n; i += kBlockPlaces) {
        if ((wanted >> i & 0xFFFFFFFF) == 0) continue;
        const int32_t at = start + i + kBlockPlaces <= count ? start + i : count - kBlockPlaces;
        const uint64_t block = PassingBlock(pixels + 4 * at, b);
        passing |= at >= start ? block << (at - start) : block >> (start - at);
    }
    return passing & wanted;
}

}  // namespace

void PlacesPassingAvx2(const uint8_t* corner, int32_t count, const PlaceTests& tests,
                       uint64_t* bits) {
    for (int32_t start = 0; start < count; start += 64) {
        uint64_t passing =
            count - start >= 64 ? ~uint64_t{0} : (uint64_t{1} << (count - start)) - 1;
        for (int32_t t = 0; t < tests.count && passing != 0; ++t)
            passing = PassingWord(corner, count, start, tests.test[t], passing);
        bits[start / 64] = passing;
    }
}
