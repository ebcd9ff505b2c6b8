/*
 * Turns rows of four-byte pixels into a template held as two parallel arrays, colours and compare
 * flags, built in a local and moved to the caller only once filled.
 */
#include "imaging/image_template.h"

#include <utility>

bool TemplateFromBgra(const uint8_t* rows, int32_t width, int32_t height, ptrdiff_t stride,
                      int32_t transparent, ImageTemplate* image) {
    ImageTemplate made;
    made.width = width;
    made.height = height;
    const size_t n = static_cast<size_t>(width) * height;
    if (!made.pixels.assign(n, 0) || !made.compared.assign(n, 0)) return false;
    // A pixel's colour lies in 0 to 0xFFFFFF, so -1 equals none of them and leaves alpha alone to
    // decide.
    const int32_t clear = transparent < 0 ? -1 : transparent & 0xFFFFFF;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* pixel = rows + y * stride;
        for (int32_t x = 0; x < width; ++x, pixel += 4) {
            const size_t i = static_cast<size_t>(y) * width + x;
            const int32_t color = pixel[0] << 16 | pixel[1] << 8 | pixel[2];
            made.pixels[i] = color;
            made.compared[i] = pixel[3] != 0 && color != clear;
        }
    }
    *image = std::move(made);
    return true;
}
