// Templates for the image search's tests: made, cut from a test image, and
// painted into one.
#pragma once

#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "imaging/image_search.h"
#include "tests/support/test_image.h"

// Results as pairs, which GoogleTest compares and prints.
inline std::pair<int32_t, int32_t> Point(ScanResult r) { return {r.x, r.y}; }

// The elements as a vector, which GoogleTest compares and prints.
template <typename T>
std::vector<T> AsVector(const HeapArray<T>& array) {
    return std::vector<T>(array.begin(), array.end());
}

// `values` in place of what `array` held; a test without the memory ends.
template <typename T>
void Fill(HeapArray<T>* array, std::initializer_list<T> values) {
    if (!array->assign(values)) throw std::bad_alloc();
}
template <typename T>
void Fill(HeapArray<T>* array, size_t count, T value) {
    if (!array->assign(count, value)) throw std::bad_alloc();
}

// Every pixel compared, of `color` (0xBBGGRR).
inline ImageTemplate UniformTemplate(int32_t width, int32_t height, int32_t color) {
    ImageTemplate t;
    t.width = width;
    t.height = height;
    Fill(&t.pixels, static_cast<size_t>(width) * height, color);
    Fill(&t.compared, t.pixels.size(), uint8_t{1});
    return t;
}

// A copy of `t`, which owns its pixels.
inline ImageTemplate CopyOf(const ImageTemplate& t) {
    ImageTemplate copy;
    copy.width = t.width;
    copy.height = t.height;
    Fill(&copy.pixels, t.pixels.size(), 0);
    Fill(&copy.compared, t.compared.size(), uint8_t{0});
    for (size_t i = 0; i < t.pixels.size(); ++i) {
        copy.pixels[i] = t.pixels[i];
        copy.compared[i] = t.compared[i];
    }
    return copy;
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
