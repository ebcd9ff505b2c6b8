// What the scan kernels share. Compiled once, for the baseline processor: a
// SIMD kernel's file is built with other instruction sets and must not carry
// inline code of its own that the linker could pick for everybody.
#pragma once

#include <cstdint>

#include "imaging/color_scan.h"

constexpr ScanResult kNoMatch = {-1, -1};

// The first byte of image row y (0 = top).
const uint8_t* ImageRow(const PixelSpan& span, int32_t y);

// The bounds of blue, green and red within the byte range; false when some
// channel admits no byte at all: then nothing matches.
bool ByteBounds(const ChannelWindow& w, int32_t low[3], int32_t high[3]);

// The window's bounds for the 32-bit words of four-byte pixels, byte by
// byte as the SIMD kernels test them: (low ^ 0x80) and ((high - low) ^ 0x80)
// of blue, green and red, the fourth byte's bounds 0 and 255; false as
// ByteBounds.
bool QuadBoundWords(const ChannelWindow& w, uint32_t* low, uint32_t* range);

// The state of a centre scan, the same for every pixel size. The box only
// ever shrinks, and it never excludes a pixel that could lie strictly nearer
// the centre than the one held.
struct CenterSearch {
    double cx, cy;
    double best;  // squared distance of the held pixel
    ScanResult held;
    // Each row is walked leftward from it, rightward from the column after
    // it: the column at or left of the centre, within -1 .. width - 1.
    int32_t centerColumn;
    int32_t leftmost, rightmost, lastRow;
};

// Nothing held yet, the box the whole span. The span has pixels.
CenterSearch StartCenterSearch(int32_t width, int32_t height, CenterPoint center);

// Takes the match (x, y) when it lies strictly nearer than the one held, and
// narrows the box around it at once.
void EvaluateMatch(CenterSearch* s, int32_t x, int32_t y);
