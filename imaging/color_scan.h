// Colour scans over pixels in memory (imaging/pixel_span.h). No Windows
// types.
#pragma once

#include <cstdint>

#include "imaging/pixel_span.h"

// A 0xBBGGRR colour as a pixel of a 32-bit DIB, read as a 32-bit word:
// 0x00RRGGBB, blue in the first byte.
uint32_t DibPixel(int32_t color);

// Whether every pixel of the span is the 0xBBGGRR `color` or `other` (bits 24
// and up ignored; true for a span without pixels). Stops within a few pixels of the
// first that is not, so a picture with content near its top costs next to
// nothing. Reads no fourth byte and no padding.
bool EveryPixelIsOneOf(const PixelSpan& span, int32_t color, int32_t other);
inline bool EveryPixelIs(const PixelSpan& span, int32_t color) {
    return EveryPixelIsOneOf(span, color, color);
}

// Order of a colour search.
enum SearchOrigin : int32_t {
    TopLeft = 0,  // first match in reading order
    Center = 1,   // match nearest to a centre point
};

// The point a centre scan measures from, in the span's coordinates. It may
// fall between pixels or outside the span: a span cut from a larger rectangle
// keeps that rectangle's centre.
struct CenterPoint {
    double x;
    double y;
};

// ((width - 1) / 2, (height - 1) / 2): the span's own centre.
CenterPoint CenterOf(const PixelSpan& span);

// Inclusive bounds per channel. Bounds beyond 0..255 set no limit.
struct ChannelWindow {
    int32_t blueLow, blueHigh;
    int32_t greenLow, greenHigh;
    int32_t redLow, redHigh;
};

// Bounds around a 0xBBGGRR colour (bits 24 and up ignored). A tolerance of
// 255 or more accepts every pixel, so larger ones are treated as 255 and the
// bounds never overflow.
ChannelWindow MakeChannelWindow(int32_t color, int32_t tolerance);

// Column and row in the span's own coordinates; (-1, -1) means no match.
struct ScanResult {
    int32_t x;
    int32_t y;
};

// The form of the reading-order scans below. A centre scan reports the
// match nearest the centre point (smallest squared distance), of equally
// near ones the topmost, then the leftmost.
typedef ScanResult (*TopLeftKernel)(const PixelSpan& span, const ChannelWindow& window);
typedef ScanResult (*CenterKernel)(const PixelSpan& span, const ChannelWindow& window,
                                   CenterPoint center);

// The plain scans, one pixel at a time: the fallback, and the measure of the
// others.
ScanResult ScanTopLeftReference(const PixelSpan& span, const ChannelWindow& window);
ScanResult ScanCenterReference(const PixelSpan& span, const ChannelWindow& window,
                               CenterPoint center);

// The same scans sixteen pixels at a time, with the same results on every
// input. Only for a processor with SSE2.
ScanResult ScanTopLeftSse2(const PixelSpan& span, const ChannelWindow& window);
ScanResult ScanCenterSse2(const PixelSpan& span, const ChannelWindow& window, CenterPoint center);

// The same 32 four-byte pixels at a time (three-byte ones: the plain
// scans). Only for a processor with AVX2.
ScanResult ScanTopLeftAvx2(const PixelSpan& span, const ChannelWindow& window);
ScanResult ScanCenterAvx2(const PixelSpan& span, const ChannelWindow& window, CenterPoint center);

// The scans the commands use: the kernels kernel_choice.h chose for this
// processor.
ScanResult ScanTopLeft(const PixelSpan& span, const ChannelWindow& window);
ScanResult ScanCenter(const PixelSpan& span, const ChannelWindow& window, CenterPoint center);
