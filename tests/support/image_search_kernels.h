// The image searches, each beside the reference it must agree with, in one
// form for both orders: the centre order measures from the centre given, the
// top-left order ignores it.
#pragma once

#include <string>

#include "imaging/image_search.h"
#include "tests/support/kernel_levels.h"

typedef ScanResult (*AnyImageSearch)(const PixelSpan& span, const ImageTemplate& image,
                                     int32_t tolerance, CenterPoint center);

template <ImageTopLeftKernel kKernel>
ScanResult ImageWithoutCenter(const PixelSpan& span, const ImageTemplate& image, int32_t tolerance,
                              CenterPoint) {
    return kKernel(span, image, tolerance);
}

struct ImageSearchPair {
    const char* name;
    AnyImageSearch search;
    AnyImageSearch reference;
};

// What the commands run: the dispatch to the fastest search.
inline const ImageSearchPair kDispatchedImageSearches[] = {
    {"TopLeft", ImageWithoutCenter<FindImageTopLeft>,
     ImageWithoutCenter<FindImageTopLeftReference>},
    {"Center", FindImageCenter, FindImageCenterReference},
};

// The search with the kernels of each step of features this processor runs,
// in both orders, against the reference: the first that differs, as
// "LEVEL ORDER (x, y) instead of (x, y)", or empty.
inline std::string DifferenceFromReference(const PixelSpan& span, const ImageTemplate& image,
                                           int32_t tolerance, CenterPoint center) {
    const ScanResult topLeft = FindImageTopLeftReference(span, image, tolerance);
    const ScanResult nearest = FindImageCenterReference(span, image, tolerance, center);
    auto text = [](ScanResult r) {
        return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ")";
    };
    for (const KernelLevel& level : KernelLevelsHere()) {
        const ImageSearchKernels& k = LayoutOf(level, span).imageSearch;
        const ScanResult a = FindImageTopLeftWith(k, span, image, tolerance);
        if (a.x != topLeft.x || a.y != topLeft.y)
            return level.name + " TopLeft " + text(a) + " instead of " + text(topLeft);
        const ScanResult b = FindImageCenterWith(k, span, image, tolerance, center);
        if (b.x != nearest.x || b.y != nearest.y)
            return level.name + " Center " + text(b) + " instead of " + text(nearest);
    }
    return "";
}
