// The count sixteen bytes at a time. A byte passes where its distance from
// the colour's (the larger of the two saturated differences) saturates to
// zero once the tolerance is taken off; the fourth byte of a four-byte pixel
// may differ by 255, so it always passes. Of four-byte pixels a vector holds
// four, each passing as one 32-bit lane; of three-byte pixels three vectors
// hold sixteen, byte b of the block belonging to channel b % 3. The pixels
// of a row short of a whole block are counted by the reference.
#include <emmintrin.h>

#include <cstddef>

#include "imaging/color_count.h"
#include "imaging/color_scan_parts.h"

namespace {

inline __m128i Beyond(const uint8_t* pixels, __m128i color, __m128i slack) {
    const __m128i have = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
    const __m128i distance = _mm_or_si128(_mm_subs_epu8(have, color), _mm_subs_epu8(color, have));
    return _mm_subs_epu8(distance, slack);
}

// The colour and the slack of a block's vectors, byte b of the block taking
// channel b % pixelBytes (channel 3: the fourth byte).
struct Pattern {
    __m128i color[3];
    __m128i slack[3];
};

Pattern MakePattern(int32_t color, int32_t tolerance, int32_t pixelBytes) {
    const uint8_t channels[4] = {static_cast<uint8_t>(color >> 16),
                                 static_cast<uint8_t>(color >> 8), static_cast<uint8_t>(color), 0};
    const auto slack = static_cast<uint8_t>(tolerance > 255 ? 255 : tolerance);
    alignas(16) uint8_t colorBytes[48];
    alignas(16) uint8_t slackBytes[48];
    for (int b = 0; b < 48; ++b) {
        const int c = b % pixelBytes;
        colorBytes[b] = channels[c];
        slackBytes[b] = c == 3 ? 255 : slack;
    }
    Pattern p;
    for (int v = 0; v < 3; ++v) {
        p.color[v] = _mm_load_si128(reinterpret_cast<const __m128i*>(colorBytes + 16 * v));
        p.slack[v] = _mm_load_si128(reinterpret_cast<const __m128i*>(slackBytes + 16 * v));
    }
    return p;
}

// Four pixels a vector, over the row's whole vectors.
int64_t CountQuads(const uint8_t* row, int32_t width, const Pattern& p) {
    __m128i lanes = _mm_setzero_si128();
    for (int32_t x = 0; x + 4 <= width; x += 4) {
        const __m128i beyond = Beyond(row + 4 * static_cast<ptrdiff_t>(x), p.color[0], p.slack[0]);
        // A passing pixel's lane is all ones: -1 added to its count.
        lanes = _mm_sub_epi32(lanes, _mm_cmpeq_epi32(beyond, _mm_setzero_si128()));
    }
    alignas(16) uint32_t counts[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(counts), lanes);
    return static_cast<int64_t>(counts[0]) + counts[1] + counts[2] + counts[3];
}

// Sixteen pixels a block, over the row's whole blocks: pixel i passes where bits 3i to 3i + 2 of the
// block's passing bytes are all set.
int64_t CountTriples(const uint8_t* row, int32_t width, const Pattern& p) {
    constexpr uint64_t kFirstBits = 0x249249249249;  // bit 3i, for each pixel i of a block
    int64_t count = 0;
    for (int32_t x = 0; x + 16 <= width; x += 16) {
        const uint8_t* block = row + 3 * static_cast<ptrdiff_t>(x);
        uint64_t passes = 0;
        for (int v = 0; v < 3; ++v) {
            const __m128i beyond = Beyond(block + 16 * v, p.color[v], p.slack[v]);
            const auto bits = static_cast<uint32_t>(
                _mm_movemask_epi8(_mm_cmpeq_epi8(beyond, _mm_setzero_si128())));
            passes |= static_cast<uint64_t>(bits) << (16 * v);
        }
        count += __builtin_popcountll(passes & passes >> 1 & passes >> 2 & kFirstBits);
    }
    return count;
}

}  // namespace

int64_t CountColorSse2(const PixelSpan& span, int32_t color, int32_t tolerance) {
    if (tolerance < 0) return 0;
    const bool quads = span.pixelBytes == 4;
    const Pattern p = MakePattern(color, tolerance, span.pixelBytes);
    const int32_t block = quads ? 4 : 16;
    const int32_t whole = span.width - span.width % block;
    int64_t count = 0;
    for (int32_t y = 0; y < span.height; ++y) {
        const uint8_t* row = ImageRow(span, y);
        count += quads ? CountQuads(row, span.width, p) : CountTriples(row, span.width, p);
    }
    if (whole < span.width) {
        count += CountColorReference(ColumnsOf(span, whole, span.width - whole), color, tolerance);
    }
    return count;
}
