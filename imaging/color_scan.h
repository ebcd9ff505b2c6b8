// Colour scans over a 24-bit pixel buffer in memory. No Windows types: the
// buffer is a plain byte span, as the pixel buffer hands it out.
#pragma once

#include <cstdint>

// Pixels as three bytes each (blue, green, red), rows bottom-up: buffer row 0
// is the bottom image row. Image pixel (x, y) lies at byte
// (height - 1 - y) * stride + 3 * x.
struct PixelSpan {
    const uint8_t* bytes;
    int32_t width;
    int32_t height;
    int32_t stride;
};

// Order of a colour search.
enum SearchOrigin : int32_t {
    TopLeft = 0,  // first match in reading order
    Center = 1,   // match nearest to the centre of the span
};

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

// The form of every scan below.
typedef ScanResult (*ScanKernel)(const PixelSpan& span, const ChannelWindow& window);

// The plain scans, one pixel at a time: the fallback, and the measure of the
// others.
ScanResult ScanTopLeftReference(const PixelSpan& span, const ChannelWindow& window);
ScanResult ScanCenterReference(const PixelSpan& span, const ChannelWindow& window);

// The same scans sixteen pixels at a time, with the same results on every
// input. Only for a processor with SSE2.
ScanResult ScanTopLeftSse2(const PixelSpan& span, const ChannelWindow& window);
ScanResult ScanCenterSse2(const PixelSpan& span, const ChannelWindow& window);

// The scans the commands use: the fastest this processor can run.
ScanResult ScanTopLeft(const PixelSpan& span, const ChannelWindow& window);
ScanResult ScanCenter(const PixelSpan& span, const ChannelWindow& window);
