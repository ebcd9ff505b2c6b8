// The walks and row loops of the SIMD colour scans. The row loops go over
// the walks of a pixel layout:
// `layout.Walk<kLeftward>(row, from, to)` gives the column of the first
// match of a walk over columns from..to of a row (rightward from `from`,
// leftward from `to`), -1 when none. Each kernel's file instantiates them
// with layouts of its own, in its anonymous namespace: the instances belong
// to that file alone, built for its instruction set.
#pragma once

#include <cstddef>
#include <cstring>

#include "imaging/color_scan_parts.h"

// The column of the first match of a walk over columns from..to of a row of
// four-byte pixels, rightward from `from` or leftward from `to`; -1 when
// none matches. kPassing(p, bounds) gives bit i for each of the kPixels
// pixels from p that passes. Both read the row forward, in
// the order memory is fetched ahead fastest: a leftward walk reads all its
// columns and keeps the last match, which is the one it meets first. Whole
// blocks forward from `from`, the last one flush with `to`, overlapping
// pixels already read; the pixels of a walk shorter than a block are copied
// out, so that nothing beyond them is read.
template <bool kLeftward, int32_t kPixels, typename Bounds,
          uint32_t (*kPassing)(const uint8_t*, const Bounds&)>
__attribute__((always_inline)) inline int32_t WalkQuadBlocks(const uint8_t* row, int32_t from,
                                                             int32_t to, const Bounds& bounds) {
    auto metFirst = [](uint32_t pixels) {
        return kLeftward ? 31 - __builtin_clz(pixels) : __builtin_ctz(pixels);
    };
    const int32_t count = to - from + 1;
    if (count <= 0) return -1;
    if (count < kPixels) {
        alignas(32) uint8_t block[4 * kPixels] = {};
        std::memcpy(block, row + 4 * static_cast<ptrdiff_t>(from), 4 * static_cast<size_t>(count));
        const uint32_t pixels = kPassing(block, bounds) & ((1u << count) - 1);
        return pixels == 0 ? -1 : from + metFirst(pixels);
    }
    int32_t met = -1;
    const uint8_t* const flush = row + 4 * static_cast<ptrdiff_t>(to + 1 - kPixels);
    const uint8_t* p = row + 4 * static_cast<ptrdiff_t>(from);
    for (int32_t left = count; left > 0; left -= kPixels, p += 4 * kPixels) {
        if (left < kPixels) p = flush;
        const uint32_t pixels = kPassing(p, bounds);
        if (pixels != 0) {
            met = static_cast<int32_t>((p - row) / 4) + metFirst(pixels);
            if (!kLeftward) return met;
        }
    }
    return met;
}

template <typename Layout>
ScanResult TopLeftWith(const PixelSpan& span, const Layout& layout) {
    for (int32_t y = 0; y < span.height; ++y) {
        const int32_t x = layout.template Walk<false>(ImageRow(span, y), 0, span.width - 1);
        if (x >= 0) return {x, y};
    }
    return kNoMatch;
}

// Each row is read once in reading order over the box's columns first, so
// that a row without a match costs what it costs the top-left scan. Where
// it holds one, the leftward walk starts at the first match (there is none
// left of it) and the rightward walk is that match itself when it lies
// right of the centre column. Each walk reports the match it meets first,
// and the box that match narrows holds at once for the walk after it.
template <typename Layout>
ScanResult CenterWith(const PixelSpan& span, const Layout& layout, CenterPoint center) {
    CenterSearch s = StartCenterSearch(span.width, span.height, center);
    for (int32_t y = 0; y <= s.lastRow; ++y) {
        const uint8_t* row = ImageRow(span, y);
        const int32_t first = layout.template Walk<false>(row, s.leftmost, s.rightmost);
        if (first < 0) continue;
        if (first <= s.centerColumn)
            EvaluateMatch(&s, layout.template Walk<true>(row, first, s.centerColumn), y);
        const int32_t right = first > s.centerColumn ? first
                                                     : layout.template Walk<false>(
                                                           row, s.centerColumn + 1, s.rightmost);
        if (right >= 0) EvaluateMatch(&s, right, y);
    }
    return s.held;
}

// The walks of four-byte pixels over a kernel's blocks.
template <int32_t kPixels, typename Bounds, uint32_t (*kPassing)(const uint8_t*, const Bounds&)>
struct QuadWalks {
    Bounds bounds;
    template <bool kLeftward>
    int32_t Walk(const uint8_t* row, int32_t from, int32_t to) const {
        return WalkQuadBlocks<kLeftward, kPixels, Bounds, kPassing>(row, from, to, bounds);
    }
};
