#include "tools/host/rgb_image.h"

#include <cstddef>

RgbImage ImageFromSpan(const PixelSpan& span) {
    RgbImage image;
    if (span.width <= 0 || span.height <= 0) return image;
    image.width = span.width;
    image.height = span.height;
    image.rgb.resize(static_cast<size_t>(span.width) * span.height * 3);
    uint8_t* to = image.rgb.data();
    for (int32_t y = 0; y < span.height; ++y) {
        const uint8_t* from = span.bytes + static_cast<ptrdiff_t>(span.height - 1 - y) * span.stride;
        for (int32_t x = 0; x < span.width; ++x, from += 3, to += 3) {
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
        }
    }
    return image;
}
