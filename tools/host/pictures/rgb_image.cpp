#include "tools/host/pictures/rgb_image.h"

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
        const uint8_t* from = span.bytes + static_cast<ptrdiff_t>(y) * span.stride;
        for (int32_t x = 0; x < span.width; ++x, from += span.pixelBytes, to += 3) {
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
        }
    }
    return image;
}

namespace {

// right - left, exact for any 64-bit edges; 0 when right <= left.
uint64_t SideLength(int64_t left, int64_t right) {
    return right > left ? static_cast<uint64_t>(right) - static_cast<uint64_t>(left) : 0;
}

}  // namespace

bool CropFits(int64_t left, int64_t top, int64_t right, int64_t bottom, uint64_t* width,
              uint64_t* height) {
    const uint64_t w = SideLength(left, right), h = SideLength(top, bottom);
    if (width != nullptr) *width = w;
    if (height != nullptr) *height = h;
    return w > 0 && h > 0 && w <= static_cast<uint64_t>(kMaxCropPixels) / h;
}

RgbImage CropImage(const RgbImage& image, int64_t left, int64_t top, int64_t right,
                   int64_t bottom) {
    RgbImage cut;
    uint64_t width = 0, height = 0;
    if (!CropFits(left, top, right, bottom, &width, &height)) return cut;
    cut.width = static_cast<int32_t>(width);
    cut.height = static_cast<int32_t>(height);
    cut.rgb.assign(static_cast<size_t>(width * height) * 3, 0);
    // The columns and rows that both share, in the image's coordinates:
    // clamped edges, so no sum can overflow.
    const int64_t firstX = std::max<int64_t>(left, 0), endX = std::min<int64_t>(right, image.width);
    const int64_t firstY = std::max<int64_t>(top, 0),
                  endY = std::min<int64_t>(bottom, image.height);
    for (int64_t y = firstY; y < endY && firstX < endX; ++y) {
        const uint8_t* from = image.rgb.data() + (y * image.width + firstX) * 3;
        uint8_t* to = cut.rgb.data() + ((y - top) * cut.width + (firstX - left)) * 3;
        std::copy(from, from + (endX - firstX) * 3, to);
    }
    return cut;
}

void MarkPixel(RgbImage* image, int64_t x, int64_t y) {
    // No ring reaches the image from further out; and x + dx can't overflow.
    if (x < -3 || y < -3 || x >= int64_t{image->width} + 3 || y >= int64_t{image->height} + 3)
        return;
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
