/*
 * Narrows a span to some columns by moving its start, copying no pixels, and reads single pixels;
 * neither checks bounds.
 */
#include "imaging/pixel_span.h"

#include <cstddef>

PixelSpan ColumnsOf(const PixelSpan& span, int32_t left, int32_t width) {
    return {span.bytes + static_cast<ptrdiff_t>(span.pixelBytes) * left, width, span.height,
            span.stride, span.pixelBytes};
}

int32_t ColorAt(const PixelSpan& span, int32_t x, int32_t y) {
    const uint8_t* pixel = span.bytes + static_cast<ptrdiff_t>(y) * span.stride +
                           static_cast<ptrdiff_t>(span.pixelBytes) * x;
    // Blue comes first in memory and lands highest: bytes 1, 2, 3 give 0x010203.
    return (pixel[0] << 16) | (pixel[1] << 8) | pixel[2];
}
