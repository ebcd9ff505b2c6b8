// Blocks of sixteen three-byte pixels tested sixteen bytes at a time, as
// the colour scans and the image search's place tests read them (three
// vectors, byte b of a block belonging to channel b % 3). Only for files
// built for SSE2; every function here is static, so that a file built for
// wider registers lends its code to no other.
#pragma once

#include <emmintrin.h>

#include <cstdint>

static constexpr int32_t kBlockPixels = 16;
static constexpr int32_t kBlockBytes = 3 * kBlockPixels;
static constexpr int32_t kQuadBytes = 4 * kBlockPixels;

// The channel bounds lane by lane. With a tolerance, byte b fails its bounds
// [low, high] exactly when (b - low) ^ 0x80 > (high - low) ^ 0x80 as signed
// bytes: the bias turns the unsigned comparison into the signed one SSE2 has.
// Without one (every channel admits a single value, as the exact-colour
// commands ask) an equality test does in one step what that does in two.
struct BlockBounds {
    bool exact;
    __m128i low[3];    // exact: the values; else low ^ 0x80
    __m128i range[3];  // (high - low) ^ 0x80
};

// The bytes of a block that pass their channel's bounds, bit b for byte b, so
// pixel i owns bits 3i to 3i + 2. Where a word has 64 bits one word holds all
// 48; elsewhere two words hold 24 each, so that no pixel straddles words and
// no test needs arithmetic wider than a register. Bits above a word's 24 or 48
// may hold anything: no test looks at them.
#if UINTPTR_MAX > 0xFFFFFFFFu
static constexpr int kPassWords = 1;
static constexpr uintptr_t kFirstBits = 0x249249249249;  // bit 3i, for each pixel i of the word
#else
static constexpr int kPassWords = 2;
static constexpr uintptr_t kFirstBits = 0x249249;
#endif
static constexpr int kWordBits = kBlockBytes / kPassWords;
static constexpr uintptr_t kLastBits = kFirstBits << 2;

struct BlockPasses {
    uintptr_t word[kPassWords];
};

// Bit j set for each byte j of the vector that passes (exact) or fails.
template <bool kExact>
static inline uint32_t TestBytes(const uint8_t* bytes, const BlockBounds& b, int v) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * v));
    const __m128i marked = kExact ? _mm_cmpeq_epi8(x, b.low[v])
                                  : _mm_cmpgt_epi8(_mm_sub_epi8(x, b.low[v]), b.range[v]);
    return static_cast<uint32_t>(_mm_movemask_epi8(marked));
}

template <bool kExact>
static inline BlockPasses PassesOf(const uint8_t* bytes, const BlockBounds& b) {
    const uintptr_t m0 = TestBytes<kExact>(bytes, b, 0);
    const uintptr_t m1 = TestBytes<kExact>(bytes, b, 1);
    const uintptr_t m2 = TestBytes<kExact>(bytes, b, 2);
#if UINTPTR_MAX > 0xFFFFFFFFu
    BlockPasses p = {{m0 | m1 << 16 | m2 << 32}};
#else
    BlockPasses p = {{m0 | m1 << 16, m1 >> 8 | m2 << 8}};
#endif
    if (!kExact) {
        for (uintptr_t& w : p.word) w = ~w;  // the bits above the block's are never looked at
    }
    return p;
}

// Bit 3i + 2 set where pixel i passes in all three bytes: adding 1 to every
// three-bit field carries out of a field of ones alone, which leaves its top
// bit clear where it was set. Exact about whether there is such a pixel; the
// carry may mark fields above a true mark falsely, so PassingPixels is the map.
static inline uintptr_t PassMarks(const BlockPasses& p) {
    uintptr_t marks = 0;
    for (uintptr_t w : p.word) marks |= ~(w + kFirstBits) & w;
    return marks & kLastBits;
}

// Bit 3i for each pixel i of the block that passes in all three bytes.
static inline uint64_t PassingPixels(const BlockPasses& p) {
    uint64_t pixels = 0;
    for (int i = 0; i < kPassWords; ++i) {
        const uintptr_t w = p.word[i];
        pixels |= static_cast<uint64_t>(w & w >> 1 & w >> 2 & kFirstBits) << (kWordBits * i);
    }
    return pixels;
}

// Four-byte pixels, sixteen a block in four vectors, each byte tested against
// its own bounds as above (a fourth byte's pass every value).
struct QuadBounds {
    __m128i low;    // low ^ 0x80
    __m128i range;  // (high - low) ^ 0x80
};

// Bit i for each pixel i of the block that passes in all three channels.
// Narrowing with saturation keeps a zero zero and anything else not zero, so
// the failed bytes narrow to one byte a pixel, in the pixels' order.
static inline uint32_t PassingQuads(const uint8_t* pixels, const QuadBounds& b) {
    __m128i fails[4];
    for (int v = 0; v < 4; ++v) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + 16 * v));
        fails[v] = _mm_cmpgt_epi8(_mm_sub_epi8(x, b.low), b.range);
    }
    const __m128i perPixel =
        _mm_packs_epi16(_mm_packs_epi32(fails[0], fails[1]), _mm_packs_epi32(fails[2], fails[3]));
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(perPixel, _mm_setzero_si128())));
}
