// The count sixteen bytes at a time. With `low` and `range` a channel's
// bounds, byte b fails them exactly when (b - low) ^ 0x80 > range ^ 0x80 as
// signed bytes; the fourth byte of a four-byte pixel gets the bounds 0 to
// 255, so it never fails. Of four-byte pixels a vector holds four, each
// passing as one 32-bit lane; of three-byte pixels three vectors hold
// sixteen, byte b of the block belonging to channel b % 3. The pixels of a
// row short of a whole block are counted by the reference.
#include <emmintrin.h>

#include <cstddef>

#include "imaging/color_count.h"
#include "imaging/color_scan_parts.h"

namespace {

// The bounds of a block's vectors, byte b of the block taking channel
// b % pixelBytes (channel 3: the fourth byte).
struct Pattern {
    __m128i low[3];    // low ^ 0x80
    __m128i range[3];  // (high - low) ^ 0x80
};

Pattern MakePattern(int32_t color, int32_t tolerance, int32_t pixelBytes) {
    const int32_t t = tolerance > 255 ? 255 : tolerance;
    int32_t low[4], high[4] = {0, 0, 0, 255};
    low[3] = 0;
    for (int c = 0; c < 3; ++c) {
        const int32_t value = (color >> (16 - 8 * c)) & 0xFF;
        low[c] = value - t < 0 ? 0 : value - t;
        high[c] = value + t > 255 ? 255 : value + t;
    }
    alignas(16) uint8_t lowBytes[48];
    alignas(16) uint8_t rangeBytes[48];
    for (int b = 0; b < 48; ++b) {
        const int c = b % pixelBytes;
        lowBytes[b] = static_cast<uint8_t>(low[c] ^ 0x80);
        rangeBytes[b] = static_cast<uint8_t>((high[c] - low[c]) ^ 0x80);
    }
    Pattern p;
    for (int v = 0; v < 3; ++v) {
        p.low[v] = _mm_load_si128(reinterpret_cast<const __m128i*>(lowBytes + 16 * v));
        p.range[v] = _mm_load_si128(reinterpret_cast<const __m128i*>(rangeBytes + 16 * v));
    }
    return p;
}

// All ones in each byte that fails its bounds.
inline __m128i Fails(const uint8_t* bytes, const Pattern& p, int v) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    return _mm_cmpgt_epi8(_mm_sub_epi8(x, p.low[v]), p.range[v]);
}

// Four pixels a vector, over the row's whole vectors.
int64_t CountQuads(const uint8_t* row, int32_t width, const Pattern& p) {
    __m128i lanes = _mm_setzero_si128();
    for (int32_t x = 0; x + 4 <= width; x += 4) {
        const __m128i fails = Fails(row + 4 * static_cast<ptrdiff_t>(x), p, 0);
        // A passing pixel's lane turns all ones: -1 added to its count.
        lanes = _mm_sub_epi32(lanes, _mm_cmpeq_epi32(fails, _mm_setzero_si128()));
    }
    alignas(16) uint32_t counts[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(counts), lanes);
    return static_cast<int64_t>(counts[0]) + counts[1] + counts[2] + counts[3];
}

// Sixteen pixels a block, over the row's whole blocks: a pixel fails where
// its first byte or one of the two after it fails, so the block's failures
// are ORed with themselves moved down by one byte and by two, across the
// vectors, and the pixels' first bytes that did not fail (of `firsts`,
// which hold 1 there) summed.
int64_t CountTriples(const uint8_t* row, int32_t width, const Pattern& p) {
    alignas(16) uint8_t firstBytes[48];
    for (int b = 0; b < 48; ++b) firstBytes[b] = b % 3 == 0;
    __m128i firsts[3];
    for (int v = 0; v < 3; ++v)
        firsts[v] = _mm_load_si128(reinterpret_cast<const __m128i*>(firstBytes + 16 * v));
    __m128i sums = _mm_setzero_si128();
    for (int32_t x = 0; x + 16 <= width; x += 16) {
        const uint8_t* block = row + 3 * static_cast<ptrdiff_t>(x);
        const __m128i fail[4] = {Fails(block, p, 0), Fails(block + 16, p, 1),
                                 Fails(block + 32, p, 2), _mm_setzero_si128()};
        __m128i pixels = _mm_setzero_si128();
        for (int v = 0; v < 3; ++v) {
            const __m128i next =
                _mm_or_si128(_mm_srli_si128(fail[v], 1), _mm_slli_si128(fail[v + 1], 15));
            const __m128i after =
                _mm_or_si128(_mm_srli_si128(fail[v], 2), _mm_slli_si128(fail[v + 1], 14));
            const __m128i any = _mm_or_si128(fail[v], _mm_or_si128(next, after));
            pixels = _mm_add_epi8(pixels, _mm_andnot_si128(any, firsts[v]));
        }
        sums = _mm_add_epi64(sums, _mm_sad_epu8(pixels, _mm_setzero_si128()));
    }
    alignas(16) uint64_t halves[2];
    _mm_store_si128(reinterpret_cast<__m128i*>(halves), sums);
    return static_cast<int64_t>(halves[0] + halves[1]);
}

}  // namespace

int64_t CountColorSse2(const PixelSpan& given, int32_t color, int32_t tolerance) {
    if (tolerance < 0) return 0;
    // The rows in the order they lie in memory, which the processor fetches
    // ahead fastest (rows stored bottom-up walked from the top are read
    // backward): the count is the same in any order.
    const PixelSpan span = given.stride < 0 && given.height > 0
                               ? PixelSpan{ImageRow(given, given.height - 1), given.width,
                                           given.height, -given.stride, given.pixelBytes}
                               : given;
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
