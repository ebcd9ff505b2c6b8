// Blocks of 32 four-byte pixels tested 32 bytes at a time, as the colour
// scans and the image search's place tests read them: a byte fails its
// bounds [low, high] exactly when (b - low) ^ 0x80 > (high - low) ^ 0x80 as
// signed bytes, the fourth byte of each pixel getting the bounds 0 to 255,
// which pass every value; a pixel passes where none of its four bytes
// fails. Only for files built for AVX2; every function here is static, so
// that no file built for narrower registers takes their code.
#pragma once

#include <immintrin.h>

#include <cstdint>

static constexpr int32_t kQuadBlockPixels = 32;

struct QuadBounds256 {
    __m256i low;    // low ^ 0x80, each pixel's word
    __m256i range;  // (high - low) ^ 0x80
};

static inline QuadBounds256 QuadBoundsOf(uint32_t low, uint32_t range) {
    return {_mm256_set1_epi32(static_cast<int>(low)), _mm256_set1_epi32(static_cast<int>(range))};
}

// All ones in each 32-bit lane of the eight pixels from p that passes.
static inline __m256i PassingLanes(const uint8_t* p, const QuadBounds256& b) {
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i fails = _mm256_cmpgt_epi8(_mm256_sub_epi8(x, b.low), b.range);
    return _mm256_cmpeq_epi32(fails, _mm256_setzero_si256());
}

static inline uint32_t MaskOf(__m256i lanes) {
    return static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(lanes)));
}

// Bit i for each pixel i of the 32 from p that passes. A block where none
// passes, as most are, is told by one test of all four vectors.
static inline uint32_t PassingQuadBlock(const uint8_t* p, const QuadBounds256& b) {
    const __m256i l0 = PassingLanes(p, b), l1 = PassingLanes(p + 32, b);
    const __m256i l2 = PassingLanes(p + 64, b), l3 = PassingLanes(p + 96, b);
    const __m256i any = _mm256_or_si256(_mm256_or_si256(l0, l1), _mm256_or_si256(l2, l3));
    if (_mm256_testz_si256(any, any)) return 0;
    return MaskOf(l0) | MaskOf(l1) << 8 | MaskOf(l2) << 16 | MaskOf(l3) << 24;
}
