// A fuzz case's pixels on the heap at exactly their size, so that
// AddressSanitizer sees any read past them, and the span over them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "imaging/color_scan.h"

struct ExactPixels {
    std::unique_ptr<uint8_t[]> bytes;
    PixelSpan span;
};

// `bytes` holds `height` rows of `stride` bytes, the top row first or, unless
// `topDown`, last: then the span walks them with a negative stride.
inline ExactPixels ExactSpan(const std::vector<uint8_t>& bytes, int32_t width, int32_t height,
                             int32_t stride, int32_t pixelBytes, bool topDown) {
    ExactPixels p = {std::unique_ptr<uint8_t[]>(new uint8_t[bytes.size()]), {}};
    std::copy(bytes.begin(), bytes.end(), p.bytes.get());
    p.span = !topDown && height > 0
                 ? PixelSpan{p.bytes.get() + static_cast<size_t>(height - 1) * stride, width,
                             height, -stride, pixelBytes}
                 : PixelSpan{p.bytes.get(), width, height, stride, pixelBytes};
    return p;
}

inline bool Same(ScanResult a, ScanResult b) { return a.x == b.x && a.y == b.y; }
