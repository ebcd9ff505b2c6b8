// Pixels in memory as the scans and searches read them: a plain byte span,
// no Windows types, as the capture hands them out.
#pragma once

#include <cstdint>

// Pixels of three bytes (blue, green, red) or of four (blue, green, red and a
// byte no scan reads). `bytes` is the top row; pixel (x, y) lies at byte
// y * stride + pixelBytes * x, so a negative stride walks rows stored
// bottom-up. The span owns nothing.
struct PixelSpan {
    const uint8_t* bytes;  // the top row's first pixel
    int32_t width;
    int32_t height;
    int32_t stride;
    int32_t pixelBytes = 3;  // 3 or 4
};

// The columns left to left + width - 1 of a span, all inside it.
PixelSpan ColumnsOf(const PixelSpan& span, int32_t left, int32_t width);

// The pixel (x, y) of the span as 0xBBGGRR. (x, y) must lie in the span.
int32_t ColorAt(const PixelSpan& span, int32_t x, int32_t y);
