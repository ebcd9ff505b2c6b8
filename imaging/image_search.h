// Where a template picture lies in a span of pixels. No Windows types.
#pragma once

#include <cstddef>
#include <cstdint>

#include "imaging/color_count.h"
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

// Every place, every compared pixel: the measure of the searches below.
ScanResult FindImageTopLeftReference(const PixelSpan& span, const ImageTemplate& image,
                                     int32_t tolerance);
ScanResult FindImageCenterReference(const PixelSpan& span, const ImageTemplate& image,
                                    int32_t tolerance, CenterPoint center);

// One of the pixels a place is tried on before its rows: where it lies from
// the place's corner, its bounds, and the same bounds as the SIMD kernels
// read them: byte b of `low` and `range` for byte b of a run of pixels,
// (low ^ 0x80) and ((high - low) ^ 0x80) of the channel b % pixelBytes (a
// fourth byte's bounds 0 and 255), made before a kernel reads them.
struct PlaceTest {
    ptrdiff_t offset;
    ChannelWindow window;
    int32_t pixelBytes;
    bool bytesReady;
    uint8_t low[48];
    uint8_t range[48];
};

constexpr int32_t kMostPlaceTests = 8;
constexpr int32_t kPlacesAtOnce = 4096;

struct PlaceTests {
    PlaceTest test[kMostPlaceTests];
    int32_t count;  // 0 to kMostPlaceTests
    int32_t pixelBytes;
};

// Bit i % 64 of bits[i / 64] set for each place i of `count` (1 to
// kPlacesAtOnce) places in a row, the first one's corner at `corner`, each
// pixelBytes after the one before, at which every test passes; the bits
// past `count` clear. Reads only the tested pixels of those places.
typedef void (*PlacesKernel)(const uint8_t* corner, int32_t count, const PlaceTests& tests,
                             uint64_t* bits);

// How many of `rows` rows of a template, from its pixel row `pixels` and
// their `compared` flags on (`width` of each a row), lie, before the first
// that does not, within `tolerance` (0 to 254) of the span's pixels beneath
// them: every compared pixel's blue, green and red each. `picture` is the
// span's pixel beneath the first row's first, each row `stride` bytes after
// the one before. Reads nothing beyond those pixels.
typedef int32_t (*RowsKernel)(const uint8_t* picture, ptrdiff_t stride, int32_t pixelBytes,
                              const int32_t* pixels, const uint8_t* compared, int32_t width,
                              int32_t rows, int32_t tolerance);

// What the search below runs on: the kernels of one pixel layout (the
// colour scans for a template of one compared pixel).
struct ImageSearchKernels {
    PlacesKernel places;
    RowsKernel rows;
    CountKernel count;
    TopLeftKernel scanTopLeft;
    CenterKernel scanCenter;
};

// The plain kernels, and the same sixteen bytes at a time (SSE2: the place
// tests for pixels of three and of four bytes, the rows of four-byte ones)
// and 32 at a time (AVX2, the place tests of four-byte pixels).
void PlacesPassingReference(const uint8_t* corner, int32_t count, const PlaceTests& tests,
                            uint64_t* bits);
void PlacesPassingSse2(const uint8_t* corner, int32_t count, const PlaceTests& tests,
                       uint64_t* bits);
void PlacesPassingAvx2(const uint8_t* corner, int32_t count, const PlaceTests& tests,
                       uint64_t* bits);
int32_t RowsWithinReference(const uint8_t* picture, ptrdiff_t stride, int32_t pixelBytes,
                            const int32_t* pixels, const uint8_t* compared, int32_t width,
                            int32_t rows, int32_t tolerance);
int32_t RowsWithinSse2(const uint8_t* picture, ptrdiff_t stride, int32_t pixelBytes,
                       const int32_t* pixels, const uint8_t* compared, int32_t width, int32_t rows,
                       int32_t tolerance);

// The reference's answers, in time near a read of the span on ordinary
// content: the places of a row are tried on a few telling pixels (the
// rarest colours, the pixel least like them, the last pixels that failed a
// place), only those that pass checked row by row; where such
// checks mount up, places whose sums of each channel over a block of
// compared pixels differ from the template's beyond the tolerance are passed
// over (where memory for those sums is short, they are not). A template of
// one compared pixel is a colour: the colour scan's search.
ScanResult FindImageTopLeftWith(const ImageSearchKernels& kernels, const PixelSpan& span,
                                const ImageTemplate& image, int32_t tolerance);
ScanResult FindImageCenterWith(const ImageSearchKernels& kernels, const PixelSpan& span,
                               const ImageTemplate& image, int32_t tolerance, CenterPoint center);

// The searches the commands use, with the kernels kernel_choice.h chose for
// this processor.
ScanResult FindImageTopLeft(const PixelSpan& span, const ImageTemplate& image, int32_t tolerance);
ScanResult FindImageCenter(const PixelSpan& span, const ImageTemplate& image, int32_t tolerance,
                           CenterPoint center);
