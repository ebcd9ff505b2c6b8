// The image search's kernels sixteen bytes at a time. The place tests take
// sixteen places a block, the blocks of the colour scans (scan_blocks_sse2.h),
// each test's pixels of sixteen neighbouring places lying as sixteen
// neighbouring pixels; a last block lies flush with the last place, or, with
// fewer than sixteen places, its pixels are copied out, so that nothing
// beyond them is read. A place's rows against the template's, four
// four-byte pixels at a time: the template's colours turned into the span's
// byte order, the distance of two bytes the larger of the two saturated
// differences, which passes where it saturates to zero once more after the
// tolerance is taken off (a fourth byte's and a transparent pixel's always
// do); the last four pixels of a row lie flush with its end, overlapping
// pixels already compared.
#include <emmintrin.h>

#include <cstring>

#include "imaging/image_search.h"
#include "imaging/scan_blocks_sse2.h"

namespace {

inline __m128i Load(const uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// Bit i for each of the sixteen pixels from p that pass.
inline uint32_t PassingBlock(const uint8_t* p, const PlaceTest& test, int32_t pixelBytes) {
    if (pixelBytes == 4) return PassingQuads(p, {Load(test.low), Load(test.range)});
    BlockBounds b = {false,
                     {Load(test.low), Load(test.low + 16), Load(test.low + 32)},
                     {Load(test.range), Load(test.range + 16), Load(test.range + 32)}};
    // Bit 3i moved down to bit i: by 2i in four steps, bit k of i at step k.
    const BlockPasses passes = PassesOf<false>(p, b);
    if (PassMarks(passes) == 0) return 0;
    uint64_t pixels = PassingPixels(passes);
    const uint64_t moving[4] = {0x208208208208, 0xC00C00C00C0, 0xF00000F000, 0xFF000000};
    for (int k = 0; k < 4; ++k) pixels = (pixels & ~moving[k]) | ((pixels & moving[k]) >> (2 << k));
    return static_cast<uint32_t>(pixels);
}

// Bit i for each place start + i of the run's `count` that passes, of the
// 64 (or fewer, to the run's end) from start: blocks flush with the run's
// end where it comes short, copied out where the whole run is.
uint64_t PassingWord(const uint8_t* run, int32_t count, int32_t start, const PlaceTest& test,
                     int32_t pixelBytes, uint64_t wanted) {
    const uint8_t* pixels = run + test.offset;
    const int32_t n = count - start < 64 ? count - start : 64;
    if (count < kBlockPixels) {
        alignas(16) uint8_t block[kQuadBytes] = {};
        std::memcpy(block, pixels, static_cast<size_t>(pixelBytes) * count);
        return PassingBlock(block, test, pixelBytes) & ((1u << count) - 1);
    }
    uint64_t passing = 0;
    for (int32_t i = 0; i < n; i += kBlockPixels) {
        if ((wanted >> i & 0xFFFF) == 0) continue;
        const int32_t at = start + i + kBlockPixels <= count ? start + i : count - kBlockPixels;
        const uint64_t block = PassingBlock(pixels + pixelBytes * at, test, pixelBytes);
        passing |= at >= start ? block << (at - start) : block >> (start - at);
    }
    return passing & wanted;
}

// The template's pixels, 0xBBGGRR, as the span's: blue first.
inline __m128i AsSpanPixels(__m128i colors) {
    const __m128i green = _mm_set1_epi32(0x00FF00);
    const __m128i low = _mm_set1_epi32(0xFF);
    return _mm_or_si128(
        _mm_or_si128(_mm_and_si128(colors, green), _mm_and_si128(_mm_srli_epi32(colors, 16), low)),
        _mm_slli_epi32(_mm_and_si128(colors, low), 16));
}

// The bytes of four pixels from `have` beyond the slack of the template's
// four from `colors`, where those are compared.
inline __m128i Beyond(const uint8_t* have, const int32_t* colors, const uint8_t* compared,
                      __m128i slack) {
    const __m128i want = AsSpanPixels(Load(reinterpret_cast<const uint8_t*>(colors)));
    const __m128i pixels = Load(have);
    const __m128i distance = _mm_or_si128(_mm_subs_epu8(pixels, want), _mm_subs_epu8(want, pixels));
    int32_t flags;
    std::memcpy(&flags, compared, 4);
    __m128i spread = _mm_cvtsi32_si128(flags);
    spread =
        _mm_unpacklo_epi16(_mm_unpacklo_epi8(spread, spread), _mm_unpacklo_epi8(spread, spread));
    const __m128i transparent = _mm_cmpeq_epi32(spread, _mm_setzero_si128());
    return _mm_andnot_si128(transparent, _mm_subs_epu8(distance, slack));
}

// Four-byte pixels, four at a time, the last four flush with the row's end.
bool QuadRowWithin(const uint8_t* picture, const int32_t* colors, const uint8_t* compared,
                   int32_t width, __m128i slack) {
    __m128i beyond = _mm_setzero_si128();
    for (int32_t x = 0;; x += 4) {
        const int32_t at = x + 4 <= width ? x : width - 4;
        beyond = _mm_or_si128(beyond, Beyond(picture + 4 * at, colors + at, compared + at, slack));
        if (at + 4 == width) break;
    }
    return _mm_movemask_epi8(_mm_cmpeq_epi8(beyond, _mm_setzero_si128())) == 0xFFFF;
}

}  // namespace

void PlacesPassingSse2(const uint8_t* corner, int32_t count, const PlaceTests& tests,
                       uint64_t* bits) {
    for (int32_t start = 0; start < count; start += 64) {
        uint64_t passing =
            count - start >= 64 ? ~uint64_t{0} : (uint64_t{1} << (count - start)) - 1;
        for (int32_t t = 0; t < tests.count && passing != 0; ++t)
            passing = PassingWord(corner, count, start, tests.test[t], tests.pixelBytes, passing);
        bits[start / 64] = passing;
    }
}

// Of three-byte pixels, and of rows narrower than four pixels, the plain
// kernel's rows.
int32_t RowsWithinSse2(const uint8_t* picture, ptrdiff_t stride, int32_t pixelBytes,
                       const int32_t* pixels, const uint8_t* compared, int32_t width, int32_t rows,
                       int32_t tolerance) {
    if (pixelBytes != 4 || width < 4)
        return RowsWithinReference(picture, stride, pixelBytes, pixels, compared, width, rows,
                                   tolerance);
    const __m128i slack = _mm_set1_epi32(static_cast<int>(0xFF000000u | 0x010101u * tolerance));
    for (int32_t r = 0; r < rows; ++r, picture += stride, pixels += width, compared += width) {
        if (!QuadRowWithin(picture, pixels, compared, width, slack)) return r;
    }
    return rows;
}
