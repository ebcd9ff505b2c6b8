// Templates for the image search's tests: made, cut from a test image, and
// painted into one.
#pragma once

#include <cstdint>
#include <utility>

#include "imaging/image_search.h"
#include "tests/support/test_image.h"

// Results as pairs, which GoogleTest compares and prints.
inline std::pair<int32_t, int32_t> Point(ScanResult r) { return {r.x, r.y}; }

// Every pixel compared, of `color` (0xBBGGRR).
inline ImageTemplate UniformTemplate(int32_t width, int32_t height, int32_t color) {
    ImageTemplate t;
    t.width = width;
    t.height = height;
    t.pixels.assign(static_cast<size_t>(width) * height, color);
    t.compared.assign(t.pixels.size(), 1);
    return t;
}

// The pixels of `image` from (left, top), every one compared.
inline ImageTemplate CutTemplate(const TestImage& image, int32_t left, int32_t top, int32_t width,
                                 int32_t height) {
    ImageTemplate t = UniformTemplate(width, height, 0);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            t.pixels[static_cast<size_t>(y) * width + x] = image.Get(left + x, top + y);
    return t;
}

// The template's compared pixels painted into `image` with their corner at
// (left, top); the others left as they are.
inline void Plant(TestImage* image, const ImageTemplate& t, int32_t left, int32_t top) {
    for (int32_t y = 0; y < t.height; ++y) {
        for (int32_t x = 0; x < t.width; ++x) {
            const size_t i = static_cast<size_t>(y) * t.width + x;
            if (t.compared[i]) image->Set(left + x, top + y, t.pixels[i]);
        }
    }
}
