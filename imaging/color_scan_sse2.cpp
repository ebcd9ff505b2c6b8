// The scans sixteen pixels at a time. A block of 16 pixels is 48 bytes, three
// vectors, and byte b of a block belongs to channel b % 3, so every block
// compares against the same three bound vectors or pairs of them. Blocks
// never reach beyond the pixels asked for: rows are read neither into their
// padding nor past the buffer's end.
#include <emmintrin.h>

#include <cstddef>
#include <cstring>

#include "imaging/color_scan.h"
#include "imaging/color_scan_parts.h"

namespace {

constexpr int32_t kBlockPixels = 16;
constexpr int32_t kBlockBytes = 3 * kBlockPixels;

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

int32_t AtLeastZero(int32_t v) { return v < 0 ? 0 : v; }
int32_t AtMost255(int32_t v) { return v > 255 ? 255 : v; }

// false when some channel admits no byte at all: then nothing matches.
bool MakeBlockBounds(const ChannelWindow& w, BlockBounds* bounds) {
    const int32_t low[3] = {AtLeastZero(w.blueLow), AtLeastZero(w.greenLow),
                            AtLeastZero(w.redLow)};
    const int32_t high[3] = {AtMost255(w.blueHigh), AtMost255(w.greenHigh), AtMost255(w.redHigh)};
    bounds->exact = true;
    for (int c = 0; c < 3; ++c) {
        if (low[c] > high[c]) return false;
        if (low[c] != high[c]) bounds->exact = false;
    }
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

// The bytes of a block that pass their channel's bounds, bit b for byte b, so
// pixel i owns bits 3i to 3i + 2. Where a word has 64 bits one word holds all
// 48; elsewhere two words hold 24 each, so that no pixel straddles words and
// no test needs arithmetic wider than a register. Bits above a word's 24 or 48
// may hold anything: no test looks at them.
#if UINTPTR_MAX > 0xFFFFFFFFu
constexpr int kPassWords = 1;
constexpr uintptr_t kFirstBits = 0x249249249249;  // bit 3i, for each pixel i of the word
#else
constexpr int kPassWords = 2;
constexpr uintptr_t kFirstBits = 0x249249;
#endif
constexpr int kWordBits = kBlockBytes / kPassWords;
constexpr uintptr_t kLastBits = kFirstBits << 2;

struct BlockPasses {
    uintptr_t word[kPassWords];
};

// Bit j set for each byte j of the vector that passes (exact) or fails.
template <bool kExact>
uint32_t TestBytes(const uint8_t* bytes, const BlockBounds& b, int v) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * v));
    const __m128i marked = kExact ? _mm_cmpeq_epi8(x, b.low[v])
                                  : _mm_cmpgt_epi8(_mm_sub_epi8(x, b.low[v]), b.range[v]);
    return static_cast<uint32_t>(_mm_movemask_epi8(marked));
}

template <bool kExact>
BlockPasses PassesOf(const uint8_t* bytes, const BlockBounds& b) {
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
inline uintptr_t PassMarks(const BlockPasses& p) {
    uintptr_t marks = 0;
    for (uintptr_t w : p.word) marks |= ~(w + kFirstBits) & w;
    return marks & kLastBits;
}

// Bit 3i for each pixel i of the block that passes in all three bytes.
inline uint64_t PassingPixels(const BlockPasses& p) {
    uint64_t pixels = 0;
    for (int i = 0; i < kPassWords; ++i) {
        const uintptr_t w = p.word[i];
        pixels |= static_cast<uint64_t>(w & w >> 1 & w >> 2 & kFirstBits) << (kWordBits * i);
    }
    return pixels;
}

// Fewer pixels than a block, copied out so that nothing beyond them is read:
// bit 3i for each matching pixel i.
template <bool kExact>
uint64_t PassingFew(const uint8_t* pixels, int32_t count, const BlockBounds& b) {
    alignas(16) uint8_t block[kBlockBytes] = {};
    std::memcpy(block, pixels, 3 * static_cast<size_t>(count));
    return PassingPixels(PassesOf<kExact>(block, b)) & ((uint64_t{1} << (3 * count)) - 1);
}

// The pixel a walk meets first among the matching pixels of a block.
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
// rightward from `from` or leftward from `to`; -1 when none matches. Inlined
// into the row loops, so that the bounds stay in registers from row to row.
template <bool kLeftward, bool kExact>
__attribute__((always_inline)) inline int32_t Walk(const uint8_t* row, int32_t from, int32_t to, const BlockBounds& b) {
    const int32_t count = to - from + 1;
    if (count <= 0) return -1;
    if (count < kBlockPixels) {
        const uint64_t pixels = PassingFew<kExact>(row + 3 * from, count, b);
        return pixels == 0 ? -1 : from + MetFirst<kLeftward>(pixels);
    }
    // Whole blocks only, two at a time under one test while there are two.
    const ptrdiff_t step = kLeftward ? -kBlockBytes : kBlockBytes;
    const uint8_t* p = row + 3 * (kLeftward ? to + 1 - kBlockPixels : from);
    for (const uint8_t* const pairsEnd = p + 2 * step * (count / (2 * kBlockPixels)); p != pairsEnd;
         p += 2 * step) {
        const BlockPasses near = PassesOf<kExact>(p, b);
        const BlockPasses far = PassesOf<kExact>(p + step, b);
        if (PassMarks(near) | PassMarks(far)) {
            return PassMarks(near) ? MetColumn<kLeftward>(row, p, near)
                                   : MetColumn<kLeftward>(row, p + step, far);
        }
    }
    // Fewer than two blocks left: maybe one, then one flush with the walk's
    // end, overlapping pixels already found not to match.
    const uint8_t* const flush = row + 3 * (kLeftward ? from : to + 1 - kBlockPixels);
    for (int32_t left = count % (2 * kBlockPixels); left > 0; left -= kBlockPixels, p += step) {
        if (left < kBlockPixels) p = flush;
        const BlockPasses passes = PassesOf<kExact>(p, b);
        if (PassMarks(passes)) return MetColumn<kLeftward>(row, p, passes);
    }
    return -1;
}

template <bool kExact>
ScanResult TopLeftWith(const PixelSpan& span, const BlockBounds& b) {
    for (int32_t y = 0; y < span.height; ++y) {
        const int32_t x = Walk<false, kExact>(ImageRow(span, y), 0, span.width - 1, b);
        if (x >= 0) return {x, y};
    }
    return kNoMatch;
}

template <bool kExact>
ScanResult CenterWith(const PixelSpan& span, const BlockBounds& b) {
    const int32_t w = span.width;
    const int32_t h = span.height;
    CenterSearch s = StartCenterSearch(w, h);
    for (int32_t y = 0; y <= s.lastRow; ++y) {
        const uint8_t* row = ImageRow(span, y);
        // Each walk ends at its first match, and the box it narrows holds at
        // once for the walk after it.
        const int32_t left = Walk<true, kExact>(row, s.leftmost, s.centerColumn, b);
        if (left >= 0) EvaluateMatch(&s, w, h, left, y);
        const int32_t right = Walk<false, kExact>(row, s.centerColumn + 1, s.rightmost, b);
        if (right >= 0) EvaluateMatch(&s, w, h, right, y);
    }
    return s.held;
}

}  // namespace

ScanResult ScanTopLeftSse2(const PixelSpan& span, const ChannelWindow& window) {
    BlockBounds b;
    if (!MakeBlockBounds(window, &b)) return kNoMatch;
    return b.exact ? TopLeftWith<true>(span, b) : TopLeftWith<false>(span, b);
}

ScanResult ScanCenterSse2(const PixelSpan& span, const ChannelWindow& window) {
    BlockBounds b;
    if (span.width <= 0 || span.height <= 0 || !MakeBlockBounds(window, &b)) return kNoMatch;
    return b.exact ? CenterWith<true>(span, b) : CenterWith<false>(span, b);
}
