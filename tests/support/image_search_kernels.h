// The image searches, each beside the reference it must agree with, in one
// form for both orders: the centre order measures from the centre given, the
// top-left order ignores it.
#pragma once

#include "imaging/image_search.h"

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

// Each SIMD search by itself, whatever the dispatch would choose.
inline const ImageSearchPair kSimdImageSearches[] = {
    {"TopLeftSse2", ImageWithoutCenter<FindImageTopLeftSse2>,
     ImageWithoutCenter<FindImageTopLeftReference>},
    {"CenterSse2", FindImageCenterSse2, FindImageCenterReference},
};
