// Where a template picture lies in a span of pixels. No Windows types.
#pragma once

#include <cstdint>
#include "imaging/color_scan.h"
#include "imaging/heap_array.h"

// A picture to look for: width x height pixels as 0xBBGGRR, the top row
// first, and for each whether it is compared (0: transparent, it matches any
// pixel). Owns its pixels; `pixels` and `compared` hold width * height each.
struct ImageTemplate {
    int32_t width = 0;
    int32_t height = 0;
    HeapArray<int32_t> pixels;
    HeapArray<uint8_t> compared;
};

// A place is where the template's top-left pixel lies; the whole template
// lies in the span there. It matches when every compared pixel is within
// `tolerance` of the span's pixel beneath it in each of blue, green and red,
// as MakeChannelWindow's bounds say: 0 is the exact colour, 255 or more
// accepts every pixel, a negative one matches nothing. A template larger
// than the span, or without pixels, has no place.
//
// The top-left order reports the first matching place in reading order. The
// centre order reports the place whose centre lies nearest `center` (of
// equally near ones the topmost, then the leftmost, as ScanCenter); a place's
// centre is its corner plus ((width - 1) / 2, (height - 1) / 2) of the
// template in double precision, its middle pixel or the point between the
// two middle pixels of an even side, as CenterOf is a span's. (-1, -1): none.
typedef ScanResult (*ImageTopLeftKernel)(const PixelSpan& span, const ImageTemplate& image,
                                         int32_t tolerance);
typedef ScanResult (*ImageCenterKernel)(const PixelSpan& span, const ImageTemplate& image,
                                        int32_t tolerance, CenterPoint center);

// Every place, every compared pixel: the fallback, and the measure of the
// others.
ScanResult FindImageTopLeftReference(const PixelSpan& span, const ImageTemplate& image,
                                     int32_t tolerance);
ScanResult FindImageCenterReference(const PixelSpan& span, const ImageTemplate& image,
                                    int32_t tolerance, CenterPoint center);

// The same answers, reading the span near memory speed where few places
// hold the template's most telling pixel: the colour scans find those, and
// only they are checked, sixteen bytes at a time. Bounded by the reference's
// work: no place is checked twice, no pixel of it more than once. Only for a
// processor with SSE2. They lay the template out as the span's pixels;
// without memory for that they search as the references do.
ScanResult FindImageTopLeftSse2(const PixelSpan& span, const ImageTemplate& image,
                                int32_t tolerance);
ScanResult FindImageCenterSse2(const PixelSpan& span, const ImageTemplate& image, int32_t tolerance,
                               CenterPoint center);

// The searches the commands use: the fastest this processor can run.
ScanResult FindImageTopLeft(const PixelSpan& span, const ImageTemplate& image, int32_t tolerance);
ScanResult FindImageCenter(const PixelSpan& span, const ImageTemplate& image, int32_t tolerance,
                           CenterPoint center);
