// The place tests of four-byte pixels 32 bytes at a time, in the colour
// scans' blocks of 32 (quad_blocks_avx2.h), each test's pixels of 32
// neighbouring places lying as 32 neighbouring pixels. A last block lies
// flush with the last place, or, with fewer than 32 places, its pixels are
// copied out, so that nothing beyond them is read.
#include <immintrin.h>

#include <cstring>

#include "imaging/image_search.h"
#include "imaging/quad_blocks_avx2.h"

namespace {

constexpr int32_t kBlockPlaces = kQuadBlockPixels;

// As the SSE2 kernel's: the 64 places (or fewer, to the run's end) from
// start.
uint64_t PassingWord(const uint8_t* run, int32_t count, int32_t start, const PlaceTest& test,
                     uint64_t wanted) {
    const uint8_t* pixels = run + test.offset;
    uint32_t low, range;
    std::memcpy(&low, test.low, 4);
    std::memcpy(&range, test.range, 4);
    const QuadBounds256 b = QuadBoundsOf(low, range);
    const int32_t n = count - start < 64 ? count - start : 64;
    if (count < kBlockPlaces) {
        alignas(32) uint8_t block[4 * kBlockPlaces] = {};
        std::memcpy(block, pixels, 4 * static_cast<size_t>(count));
        return PassingQuadBlock(block, b) & ((uint64_t{1} << count) - 1);
    }
    uint64_t passing = 0;
    for (int32_t i = 0; i < n; i += kBlockPlaces) {
        if ((wanted >> i & 0xFFFFFFFF) == 0) continue;
        const int32_t at = start + i + kBlockPlaces <= count ? start + i : count - kBlockPlaces;
        const uint64_t block = PassingQuadBlock(pixels + 4 * at, b);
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
