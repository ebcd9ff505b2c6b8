/*
 * Turns decoded four-byte pixels into the colour and compare-flag arrays the image search reads,
 * both indexed y * width + x.
 */
#include "imaging/image_template.h"

ImageTemplate TemplateFromBgra(const uint8_t* rows, int32_t width, int32_t height, ptrdiff_t stride,
                               int32_t transparent) {
    ImageTemplate image;
    image.width = width;
    image.height = height;
    const size_t n = static_cast<size_t>(width) * height;
    image.pixels.resize(n);
    image.compared.resize(n);
    // -1 equals no colour built below, since those span 0 to 0xFFFFFF; 0x010000FF is cut to
    // 0x0000FF, pure red.
    const int32_t clear = transparent < 0 ? -1 : transparent & 0xFFFFFF;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* pixel = rows + y * stride;
        for (int32_t x = 0; x < width; ++x, pixel += 4) {
            const size_t i = static_cast<size_t>(y) * width + x;
            // Bytes 0x10, 0x20, 0x30 give 0x102030: blue highest.
            const int32_t color = pixel[0] << 16 | pixel[1] << 8 | pixel[2];
            image.pixels[i] = color;
            image.compared[i] = pixel[3] != 0 && color != clear;
        }
    }
    return image;
}
