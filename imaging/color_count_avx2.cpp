// The count of four-byte pixels sixteen at a time: a pixel passes where
// none of its four bytes fails its bounds (the fourth byte's are 0 to 255),
// each vector of eight pixels giving a lane of all ones for each passing
// pixel, taken from one of two sums, so that no step waits on the one
// before. The pixels of a row short of a whole vector, and three-byte
// pixels, are counted by the reference.
#include <cstddef>

#include "imaging/color_count.h"
#include "imaging/color_scan_parts.h"
#include "imaging/quad_blocks_avx2.h"

namespace {

// The row's whole vectors.
int64_t CountRow(const uint8_t* row, int32_t width, const QuadBounds256& b) {
    __m256i sum = _mm256_setzero_si256(), more = _mm256_setzero_si256();
    int32_t x = 0;
    for (; x + 16 <= width; x += 16) {
        const uint8_t* p = row + 4 * static_cast<ptrdiff_t>(x);
        sum = _mm256_sub_epi32(sum, PassingLanes(p, b));
        more = _mm256_sub_epi32(more, PassingLanes(p + 32, b));
    }
    if (x + 8 <= width)
        sum = _mm256_sub_epi32(sum, PassingLanes(row + 4 * static_cast<ptrdiff_t>(x), b));
    alignas(32) uint32_t lanes[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), _mm256_add_epi32(sum, more));
    int64_t count = 0;
    for (uint32_t lane : lanes) count += lane;
    return count;
}

}  // namespace

int64_t CountColorAvx2(const PixelSpan& given, int32_t color, int32_t tolerance) {
    if (given.pixelBytes != 4 || tolerance < 0) return CountColorReference(given, color, tolerance);
    // The rows in the order they lie in memory (the count is the same).
    const PixelSpan span = given.stride < 0 && given.height > 0
                               ? PixelSpan{ImageRow(given, given.height - 1), given.width,
                                           given.height, -given.stride, given.pixelBytes}
                               : given;
    uint32_t low = 0, range = 0;
    QuadBoundWords(MakeChannelWindow(color, tolerance), &low, &range);  // never empty
    const QuadBounds256 b = QuadBoundsOf(low, range);
    int64_t count = 0;
    for (int32_t y = 0; y < span.height; ++y) count += CountRow(ImageRow(span, y), span.width, b);
    const int32_t whole = span.width - span.width % 8;
    if (whole < span.width)
        count += CountColorReference(ColumnsOf(span, whole, span.width - whole), color, tolerance);
    return count;
}
