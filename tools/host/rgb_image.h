// A picture as the console writes it to files: top-down rows of red, green
// and blue bytes, no padding. No Windows types.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/color_scan.h"

struct RgbImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgb;  // 3 * width * height bytes, row 0 at the top
};

// The pixels of a bottom-up blue-green-red buffer, turned upright and into
// red-green-blue order.
RgbImage ImageFromSpan(const PixelSpan& span);
