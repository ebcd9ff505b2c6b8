// A picture as the console writes it to files: top-down rows of red, green
// and blue bytes, no padding. No Windows types.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/pixel_span.h"

struct RgbImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgb;  // 3 * width * height bytes, row 0 at the top
};

// The pixels of a span (either way up, three or four bytes a pixel), turned
// upright and into red-green-blue order.
RgbImage ImageFromSpan(const PixelSpan& span);

// The most pixels a cut may hold: 64 Mi, 192 MiB of picture.
constexpr int64_t kMaxCropPixels = int64_t{1} << 26;

// Whether a cut from left to right and top to bottom (exclusive) is not
// empty and holds at most kMaxCropPixels, computed without overflow for any
// 64-bit edges; its width and height (when given) are written either way,
// 0 for an empty side, saturated at UINT64_MAX.
bool CropFits(int64_t left, int64_t top, int64_t right, int64_t bottom, uint64_t* width = nullptr,
              uint64_t* height = nullptr);

// The pixels of columns left to right - 1 and rows top to bottom - 1 of
// `image`; where the rectangle reaches beyond the image they are black, as
// the commands read pixels beyond a window. Empty unless CropFits.
RgbImage CropImage(const RgbImage& image, int64_t left, int64_t top, int64_t right, int64_t bottom);

// Marks pixel (x, y) with two square rings around it, white 2 pixels out and
// black 3 out, visible on any colour; the pixel and the 5 x 5 block around it
// keep their colours. The parts of the rings beyond the image are left out.
void MarkPixel(RgbImage* image, int64_t x, int64_t y);
