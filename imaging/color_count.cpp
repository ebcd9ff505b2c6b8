/*
 * Tests the three colour bytes of each pixel against inclusive bounds, also for pixels the SIMD
 * kernels leave over.
 */
#include "imaging/color_count.h"

#include "imaging/color_scan_parts.h"

int64_t CountColorReference(const PixelSpan& span, int32_t color, int32_t tolerance) {
    const ChannelWindow w = MakeChannelWindow(color, tolerance);
    int64_t count = 0;
    for (int32_t y = 0; y < span.height; ++y) {
        const uint8_t* pixel = ImageRow(span, y);
        for (int32_t x = 0; x < span.width; ++x, pixel += span.pixelBytes) {
            // A negative tolerance puts each low above its high, so every pixel adds 0.
            count += pixel[0] >= w.blueLow && pixel[0] <= w.blueHigh && pixel[1] >= w.greenLow &&
                     pixel[1] <= w.greenHigh && pixel[2] >= w.redLow && pixel[2] <= w.redHigh;
        }
    }
    return count;
}
