#include "tools/host/rgb_image.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

RgbImage ImageFromSpan(const PixelSpan& span) {
    RgbImage image;
    if (span.width <= 0 || span.height <= 0) return image;
    image.width = span.width;
    image.height = span.height;
    image.rgb.resize(static_cast<size_t>(span.width) * span.height * 3);
    uint8_t* to = image.rgb.data();
    for (int32_t y = 0; y < span.height; ++y) {
        const uint8_t* from = span.bytes + static_cast<ptrdiff_t>(span.height - 1 - y) * span.stride;
        for (int32_t x = 0; x < span.width; ++x, from += span.pixelBytes, to += 3) {
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
        }
    }
    return image;
}

RgbImage CropImage(const RgbImage& image, int64_t left, int64_t top, int64_t right, int64_t bottom) {
    RgbImage cut;
    const int64_t width = right - left, height = bottom - top;
    if (width <= 0 || height <= 0 || width * height > kMaxCropPixels) return cut;
    cut.width = static_cast<int32_t>(width);
    cut.height = static_cast<int32_t>(height);
    cut.rgb.assign(static_cast<size_t>(width * height) * 3, 0);
    // The columns and rows that both share, in the cut's own coordinates.
    const int64_t firstX = std::max<int64_t>(0, -left);
    const int64_t endX = std::min<int64_t>(width, image.width - left);
    for (int64_t y = std::max<int64_t>(0, -top); y < std::min<int64_t>(height, image.height - top);
         ++y) {
        if (firstX >= endX) break;
        const uint8_t* from = image.rgb.data() + ((y + top) * image.width + firstX + left) * 3;
        std::copy(from, from + (endX - firstX) * 3, cut.rgb.data() + (y * width + firstX) * 3);
    }
    return cut;
}

void MarkPixel(RgbImage* image, int64_t x, int64_t y) {
    for (int32_t ring = 2; ring <= 3; ++ring) {
        const uint8_t shade = ring == 2 ? 255 : 0;
        for (int32_t dy = -ring; dy <= ring; ++dy) {
            for (int32_t dx = -ring; dx <= ring; ++dx) {
                if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;
                const int64_t px = x + dx, py = y + dy;
                if (px < 0 || py < 0 || px >= image->width || py >= image->height) continue;
                uint8_t* pixel = image->rgb.data() + (py * image->width + px) * 3;
                pixel[0] = pixel[1] = pixel[2] = shade;
            }
        }
    }
}
