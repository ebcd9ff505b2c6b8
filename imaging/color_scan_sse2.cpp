// The scans sixteen pixels at a time. A block of 16 pixels is 48 bytes, three
// vectors, and byte b of a block belongs to channel b % 3, so every block
// compares against the same three pairs of bound vectors. Blocks never reach
// beyond the pixels asked for: rows are read neither into their padding nor
// past the buffer's end.
#include <emmintrin.h>

#include <cstring>

#include "imaging/color_scan.h"
#include "imaging/color_scan_parts.h"

namespace {

constexpr int32_t kBlockPixels = 16;
constexpr int32_t kBlockBytes = 3 * kBlockPixels;

// Byte b of a block lies outside its channel's bounds [low, high] exactly when
// (b - low) ^ 0x80 > (high - low) ^ 0x80 as signed bytes: the bias turns the
// unsigned comparison into the signed one SSE2 has.
struct BlockBounds {
    __m128i low[3];    // low ^ 0x80, lane by lane
    __m128i range[3];  // (high - low) ^ 0x80
};

int32_t AtLeastZero(int32_t v) { return v < 0 ? 0 : v; }
int32_t AtMost255(int32_t v) { return v > 255 ? 255 : v; }

// false when some channel admits no byte at all: then nothing matches.
bool MakeBlockBounds(const ChannelWindow& w, BlockBounds* bounds) {
    const int32_t low[3] = {AtLeastZero(w.blueLow), AtLeastZero(w.greenLow),
                            AtLeastZero(w.redLow)};
    const int32_t high[3] = {AtMost255(w.blueHigh), AtMost255(w.greenHigh), AtMost255(w.redHigh)};
    for (int c = 0; c < 3; ++c) {
        if (low[c] > high[c]) return false;
    }
    alignas(16) uint8_t lowBytes[kBlockBytes];
    alignas(16) uint8_t rangeBytes[kBlockBytes];
    for (int b = 0; b < kBlockBytes; ++b) {
        lowBytes[b] = static_cast<uint8_t>(low[b % 3] ^ 0x80);
        rangeBytes[b] = static_cast<uint8_t>((high[b % 3] - low[b % 3]) ^ 0x80);
    }
    for (int v = 0; v < 3; ++v) {
        bounds->low[v] = _mm_load_si128(reinterpret_cast<const __m128i*>(lowBytes + 16 * v));
        bounds->range[v] = _mm_load_si128(reinterpret_cast<const __m128i*>(rangeBytes + 16 * v));
    }
    return true;
}

// The matching pixels of a block: bit 3i of `front` for pixel i (0 to 7), bit
// 3i of `back` for pixel 8 + i. 32-bit words, which the 32-bit build handles
// in single registers.
struct BlockMatches {
    uint32_t front;
    uint32_t back;
};

inline uint32_t FailingBytes(const uint8_t* bytes, __m128i low, __m128i range) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpgt_epi8(_mm_sub_epi8(v, low), range)));
}

// A pixel whose three bytes pass starts at a bit 3i with no failing byte in
// bits 3i to 3i + 2.
inline uint32_t PassingPixels(uint32_t failing) {
    constexpr uint32_t kPixelStarts = 0x249249;  // bits 0, 3, ..., 21
    return ~(failing | failing >> 1 | failing >> 2) & kPixelStarts;
}

inline BlockMatches MatchBlock(const uint8_t* bytes, const BlockBounds& b) {
    const uint32_t f0 = FailingBytes(bytes, b.low[0], b.range[0]);
    const uint32_t f1 = FailingBytes(bytes + 16, b.low[1], b.range[1]);
    const uint32_t f2 = FailingBytes(bytes + 32, b.low[2], b.range[2]);
    // Bytes 0 to 23 and bytes 24 to 47, each in the low 24 bits of a word.
    return {PassingPixels(f0 | f1 << 16), PassingPixels(f1 >> 8 | f2 << 8)};
}

inline bool Any(BlockMatches m) { return (m.front | m.back) != 0; }

inline uint64_t PixelBits(BlockMatches m) {
    return m.front | static_cast<uint64_t>(m.back) << 24;
}

inline int32_t FirstPixel(BlockMatches m) { return __builtin_ctzll(PixelBits(m)) / 3; }
inline int32_t LastPixel(BlockMatches m) { return (63 - __builtin_clzll(PixelBits(m))) / 3; }

// Fewer pixels than a block, copied out so that nothing beyond them is read.
BlockMatches MatchFew(const uint8_t* pixels, int32_t count, const BlockBounds& b) {
    alignas(16) uint8_t block[kBlockBytes] = {};
    std::memcpy(block, pixels, 3 * static_cast<size_t>(count));
    const BlockMatches m = MatchBlock(block, b);
    const uint64_t kept = PixelBits(m) & ((uint64_t{1} << (3 * count)) - 1);
    return {static_cast<uint32_t>(kept & 0xFFFFFF), static_cast<uint32_t>(kept >> 24)};
}

// The column of the first matching pixel among columns from..to of a row, or
// -1.
int32_t FirstMatch(const uint8_t* row, int32_t from, int32_t to, const BlockBounds& b) {
    const int32_t count = to - from + 1;
    if (count <= 0) return -1;
    if (count < kBlockPixels) {
        const BlockMatches m = MatchFew(row + 3 * from, count, b);
        return Any(m) ? from + FirstPixel(m) : -1;
    }
    int32_t x = from;
    for (; x + kBlockPixels <= to + 1; x += kBlockPixels) {
        const BlockMatches m = MatchBlock(row + 3 * x, b);
        if (Any(m)) return x + FirstPixel(m);
    }
    if (x > to) return -1;
    // The last block ends at `to`; its pixels before x are known not to match.
    x = to + 1 - kBlockPixels;
    const BlockMatches m = MatchBlock(row + 3 * x, b);
    return Any(m) ? x + FirstPixel(m) : -1;
}

// The column of the last matching pixel among columns from..to, or -1: the
// first match of a walk leftward from `to`.
int32_t LastMatch(const uint8_t* row, int32_t from, int32_t to, const BlockBounds& b) {
    const int32_t count = to - from + 1;
    if (count <= 0) return -1;
    if (count < kBlockPixels) {
        const BlockMatches m = MatchFew(row + 3 * from, count, b);
        return Any(m) ? from + LastPixel(m) : -1;
    }
    int32_t end = to + 1;  // one past the pixels still to test
    for (; end - kBlockPixels >= from; end -= kBlockPixels) {
        const BlockMatches m = MatchBlock(row + 3 * (end - kBlockPixels), b);
        if (Any(m)) return end - kBlockPixels + LastPixel(m);
    }
    if (end == from) return -1;
    // The first block starts at `from`; its pixels from `end` on are known not
    // to match.
    const BlockMatches m = MatchBlock(row + 3 * from, b);
    return Any(m) ? from + LastPixel(m) : -1;
}

}  // namespace

ScanResult ScanTopLeftSse2(const PixelSpan& span, const ChannelWindow& window) {
    BlockBounds b;
    if (!MakeBlockBounds(window, &b)) return kNoMatch;
    for (int32_t y = 0; y < span.height; ++y) {
        const int32_t x = FirstMatch(ImageRow(span, y), 0, span.width - 1, b);
        if (x >= 0) return {x, y};
    }
    return kNoMatch;
}

ScanResult ScanCenterSse2(const PixelSpan& span, const ChannelWindow& window) {
    const int32_t w = span.width;
    const int32_t h = span.height;
    BlockBounds b;
    if (w <= 0 || h <= 0 || !MakeBlockBounds(window, &b)) return kNoMatch;
    CenterSearch s = StartCenterSearch(w, h);
    for (int32_t y = 0; y <= s.lastRow; ++y) {
        const uint8_t* row = ImageRow(span, y);
        // Each walk ends at its first match, and the box it narrows holds at
        // once for the walk after it.
        const int32_t left = LastMatch(row, s.leftmost, s.centerColumn, b);
        if (left >= 0) EvaluateMatch(&s, w, h, left, y);
        const int32_t right = FirstMatch(row, s.centerColumn + 1, s.rightmost, b);
        if (right >= 0) EvaluateMatch(&s, w, h, right, y);
    }
    return s.held;
}
