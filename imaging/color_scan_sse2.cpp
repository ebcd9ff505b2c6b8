// The scans sixteen pixels at a time. Of three-byte pixels a block of 16 is 48
// bytes, three vectors, and byte b of a block belongs to channel b % 3, so
// every block compares against the same three bound vectors or pairs of them.
// Of four-byte pixels a block is four vectors of four pixels each. Blocks
// never reach beyond the pixels asked for: rows are read neither into their
// padding nor past the buffer's end.
#include <emmintrin.h>

#include <cstddef>
#include <cstring>

#include "imaging/color_scan.h"
#include "imaging/color_scan_parts.h"
#include "imaging/scan_blocks_sse2.h"
#include "imaging/scan_walks.h"

namespace {

bool MakeBlockBounds(const ChannelWindow& w, BlockBounds* bounds) {
    int32_t low[3], high[3];
    if (!ByteBounds(w, low, high)) return false;
    bounds->exact = low[0] == high[0] && low[1] == high[1] && low[2] == high[2];
    const int32_t bias = bounds->exact ? 0 : 0x80;
    alignas(16) uint8_t lowBytes[kBlockBytes];
    alignas(16) uint8_t rangeBytes[kBlockBytes];
    for (int b = 0; b < kBlockBytes; ++b) {
        lowBytes[b] = static_cast<uint8_t>(low[b % 3] ^ bias);
        rangeBytes[b] = static_cast<uint8_t>((high[b % 3] - low[b % 3]) ^ 0x80);
    }
    for (int v = 0; v < 3; ++v) {
        bounds->low[v] = _mm_load_si128(reinterpret_cast<const __m128i*>(lowBytes + 16 * v));
        bounds->range[v] = _mm_load_si128(reinterpret_cast<const __m128i*>(rangeBytes + 16 * v));
    }
    return true;
}

// Fewer pixels than a block, copied out so that nothing beyond them is read:
// bit 3i for each matching pixel i.
template <bool kExact>
uint64_t PassingFew(const uint8_t* pixels, int32_t count, const BlockBounds& b) {
    alignas(16) uint8_t block[kBlockBytes] = {};
    std::memcpy(block, pixels, 3 * static_cast<size_t>(count));
    return PassingPixels(PassesOf<kExact>(block, b)) & ((uint64_t{1} << (3 * count)) - 1);
}

// The pixel a walk meets first among the matching pixels of a block: of a
// leftward walk the rightmost.
template <bool kLeftward>
int32_t MetFirst(uint64_t pixels) {
    return kLeftward ? (63 - __builtin_clzll(pixels)) / 3 : __builtin_ctzll(pixels) / 3;
}

// The column of that pixel, for a block with a match.
template <bool kLeftward>
int32_t MetColumn(const uint8_t* row, const uint8_t* block, const BlockPasses& passes) {
    return static_cast<int32_t>((block - row) / 3) + MetFirst<kLeftward>(PassingPixels(passes));
}

// The column of the first match of a walk over columns from..to of a row,
// rightward from `from` or leftward from `to`; -1 when none matches. Both
// read the row forward, in the order memory is fetched ahead fastest: a
// leftward walk reads all its columns and keeps the last match, which is the
// one it meets first. Inlined into the row loops, so that the bounds stay in
// registers from row to row.
template <bool kLeftward, bool kExact>
__attribute__((always_inline)) inline int32_t WalkTriples(const uint8_t* row, int32_t from,
                                                          int32_t to, const BlockBounds& b) {
    const int32_t count = to - from + 1;
    if (count <= 0) return -1;
    if (count < kBlockPixels) {
        const uint64_t pixels = PassingFew<kExact>(row + 3 * from, count, b);
        return pixels == 0 ? -1 : from + MetFirst<kLeftward>(pixels);
    }
    int32_t met = -1;
    // Whole blocks only, two at a time under one test while there are two.
    const uint8_t* p = row + 3 * from;
    for (const uint8_t* const pairsEnd = p + 2 * kBlockBytes * (count / (2 * kBlockPixels));
         p != pairsEnd; p += 2 * kBlockBytes) {
        const BlockPasses first = PassesOf<kExact>(p, b);
        const BlockPasses second = PassesOf<kExact>(p + kBlockBytes, b);
        if (PassMarks(first) | PassMarks(second)) {
            const bool inFirst = kLeftward ? PassMarks(second) == 0 : PassMarks(first) != 0;
            met = inFirst ? MetColumn<kLeftward>(row, p, first)
                          : MetColumn<kLeftward>(row, p + kBlockBytes, second);
            if (!kLeftward) return met;
        }
    }
    // Fewer than two blocks left: maybe one, then one flush with the walk's
    // end, overlapping pixels already read.
    const uint8_t* const flush = row + 3 * (to + 1 - kBlockPixels);
    for (int32_t left = count % (2 * kBlockPixels); left > 0;
         left -= kBlockPixels, p += kBlockBytes) {
        if (left < kBlockPixels) p = flush;
        const BlockPasses passes = PassesOf<kExact>(p, b);
        if (PassMarks(passes)) {
            met = MetColumn<kLeftward>(row, p, passes);
            if (!kLeftward) return met;
        }
    }
    return met;
}

// Four bytes a pixel. The fourth byte of each gets the bounds 0 to 255, which
// pass every value, so only the three channels decide; the same biased test
// serves with and without a tolerance, since an equality test would cost as
// many steps once the fourth byte is masked off.
bool MakeQuadBounds(const ChannelWindow& w, QuadBounds* bounds) {
    int32_t low[4], high[4];
    if (!ByteBounds(w, low, high)) return false;
    low[3] = 0;
    high[3] = 255;
    alignas(16) uint8_t lowBytes[16];
    alignas(16) uint8_t rangeBytes[16];
    for (int b = 0; b < 16; ++b) {
        lowBytes[b] = static_cast<uint8_t>(low[b % 4] ^ 0x80);
        rangeBytes[b] = static_cast<uint8_t>((high[b % 4] - low[b % 4]) ^ 0x80);
    }
    bounds->low = _mm_load_si128(reinterpret_cast<const __m128i*>(lowBytes));
    bounds->range = _mm_load_si128(reinterpret_cast<const __m128i*>(rangeBytes));
    return true;
}

// The walks of one pixel layout, for the row loops of scan_walks.h.
template <bool kExact>
struct Triples {
    const BlockBounds& b;
    template <bool kLeftward>
    int32_t Walk(const uint8_t* row, int32_t from, int32_t to) const {
        return WalkTriples<kLeftward, kExact>(row, from, to, b);
    }
};

typedef QuadWalks<kBlockPixels, QuadBounds, PassingQuads> Quads;

}  // namespace

ScanResult ScanTopLeftSse2(const PixelSpan& span, const ChannelWindow& window) {
    if (span.pixelBytes == 4) {
        QuadBounds q;
        return MakeQuadBounds(window, &q) ? TopLeftWith(span, Quads{q}) : kNoMatch;
    }
    BlockBounds b;
    if (!MakeBlockBounds(window, &b)) return kNoMatch;
    return b.exact ? TopLeftWith(span, Triples<true>{b}) : TopLeftWith(span, Triples<false>{b});
}

ScanResult ScanCenterSse2(const PixelSpan& span, const ChannelWindow& window, CenterPoint center) {
    if (span.width <= 0 || span.height <= 0) return kNoMatch;
    if (span.pixelBytes == 4) {
        QuadBounds q;
        return MakeQuadBounds(window, &q) ? CenterWith(span, Quads{q}, center) : kNoMatch;
    }
    BlockBounds b;
    if (!MakeBlockBounds(window, &b)) return kNoMatch;
    return b.exact ? CenterWith(span, Triples<true>{b}, center)
                   : CenterWith(span, Triples<false>{b}, center);
}
