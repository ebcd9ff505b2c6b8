#include "imaging/color_search.h"

#include "imaging/pixel_buffer.h"

int32_t SearchColor(HBITMAP bitmap, int32_t color, int32_t tolerance, int32_t origin, int32_t* x,
                    int32_t* y) {
    if (color < 0 || tolerance < 0) return 0;
    if (origin != TopLeft && origin != Center) return 0;
    const ChannelWindow window = MakeChannelWindow(color, tolerance);
    PixelBuffer buffer;
    if (!ExtractPixelBuffer(bitmap, &buffer)) return 0;
    const PixelSpan span = PixelSpanOf(buffer);
    const ScanResult found =
        origin == TopLeft ? ScanTopLeft(span, window) : ScanCenter(span, window);
    ReleasePixelBuffer(&buffer);
    *x = found.x;
    *y = found.y;
    return 1;
}
