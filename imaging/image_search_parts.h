// What the image search's files share: the choice of the pixels a place is
// tried on first, and the sums of a block of the template's pixels that a
// place's must come near. Compiled for the baseline processor.
#pragma once

#include <cstddef>
#include <cstdint>

#include "imaging/image_search.h"

// Whether the template has any place in the span: the grid of places is
// (span - template + 1) wide and high.
bool HasPlaces(const PixelSpan& span, const ImageTemplate& image, int32_t tolerance);

// The centre measured from a place's corner: the template's centre is the
// same offset from every corner, so the nearest place is the nearest corner
// to the centre moved back by it.
CenterPoint CornerCenter(const ImageTemplate& image, CenterPoint center);

// Indices into the template's pixels, each a different pixel, the most
// telling first: the anchor, the compared pixel of the template's rarest
// colours that the span holds least often on a few rows spread over it;
// the probe, the compared pixel least like it; then others of the rarest
// colours, those the span holds less often first, and where the template
// has few colours, more pixels of them elsewhere in it. They are chosen among a
// thousand or so compared pixels spread over the template, so that the
// choice costs about the same for every size.
constexpr int32_t kTelltalePixels = 5;

struct TelltalePixels {
    size_t pixel[kTelltalePixels];
    int32_t count;  // 1 at least
};

// The template has a compared pixel and a place in the span, and the
// tolerance is below 255. `count` counts the span's pixels of a colour.
TelltalePixels ChooseTelltalePixels(const PixelSpan& span, const ImageTemplate& image,
                                    int32_t tolerance, CountKernel count);

// The test of the template's pixel `pixel` at a place of a span with
// `stride` and `pixelBytes`, its bytes not made yet.
PlaceTest MakePlaceTest(const ImageTemplate& image, size_t pixel, int32_t tolerance,
                        ptrdiff_t stride, int32_t pixelBytes);

// The test's bounds as the SIMD kernels read them.
void MakeTestBytes(PlaceTest* test);

// Whether the pixel's channels lie within the window's bounds.
bool PixelWithin(const uint8_t* pixel, const ChannelWindow& window);

// Whether the pixel at `corner` + test.offset passes the test.
bool PassesTest(const uint8_t* corner, const PlaceTest& test);

// A block of the template, every pixel of it compared.
struct TemplateBlock {
    int32_t left, top, width, height;
};

// The largest such block (by its pixels); false when no pixel is compared.
bool LargestComparedBlock(const ImageTemplate& image, TemplateBlock* block);

// For each place of a row, whether the sums of each channel over the block's
// pixels at the place lie within tolerance x the block's pixels of the
// template's: a place that matches always does, so one that does not is no
// match. The columns' sums slide down from row to row.
struct PlaceSums {
    PixelSpan span;
    TemplateBlock block;
    int32_t gridWidth;
    int64_t target[3];  // the template's sums, blue, green, red
    int64_t slack;
    int32_t columns;                 // gridWidth + block.width - 1
    HeapArray<uint32_t> columnSums;  // three a column
    HeapArray<uint64_t> passing;     // a bit a place
    int32_t row;                     // of the sums held; -1 none
};

// False where memory is short.
bool StartPlaceSums(const PixelSpan& span, const ImageTemplate& image, int32_t tolerance,
                    const TemplateBlock& block, PlaceSums* sums);

// Bit i for place from + i of row y, for `count` (1 to 64) places.
uint64_t PlacesWithinSums(PlaceSums* sums, int32_t y, int32_t from, int32_t count);
