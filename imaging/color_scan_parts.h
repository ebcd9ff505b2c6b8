// What the scan kernels share. Compiled once, for the baseline processor: a
// SIMD kernel's file is built with other instruction sets and must not carry
// inline code of its own that the linker could pick for everybody.
#pragma once

#include <cstdint>

#include "imaging/color_scan.h"

constexpr ScanResult kNoMatch = {-1, -1};

// The first byte of image row y (0 = top).
const uint8_t* ImageRow(const PixelSpan& span, int32_t y);

// The state of a centre scan. The box only ever shrinks, and it never
// excludes a pixel that could lie strictly nearer the centre than the one
// held.
struct CenterSearch {
    double cx, cy;
    double best;  // squared distance of the held pixel
    ScanResult held;
    int32_t centerColumn;  // each row is walked leftward from it, rightward after it
    int32_t leftmost, rightmost, lastRow;
};

// Nothing held yet, the box the whole span. The span has pixels.
CenterSearch StartCenterSearch(int32_t width, int32_t height);

// Takes the match (x, y) when it lies strictly nearer than the one held, and
// narrows the box around it at once.
void EvaluateMatch(CenterSearch* s, int32_t width, int32_t height, int32_t x, int32_t y);
