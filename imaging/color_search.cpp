/*
 * Both searches refuse bad arguments first, then extract the bitmap's rows into a pixel buffer and
 * hand it to one shared helper, which scans it and releases it. The outputs are written only after
 * a scan, so a refusal leaves them untouched.
 */
#include "imaging/color_search.h"

#include <cstddef>

#include "imaging/pixel_buffer.h"

namespace {

bool Refused(int32_t color, int32_t tolerance, int32_t origin) {
    return color < 0 || tolerance < 0 || (origin != TopLeft && origin != Center);
}

// Scans the columns left to left + width - 1 of every row of the buffer,
// releases it, and writes the match.
int32_t ScanAndRelease(PixelBuffer* buffer, int32_t left, int32_t width, int32_t color,
                       int32_t tolerance, int32_t origin, int32_t* x, int32_t* y) {
    const ChannelWindow window = MakeChannelWindow(color, tolerance);
    // The span starts at column `left`, so matches count from there: with left = 10 it begins 30
    // bytes into the row, and buffer column 12 is reported as 2.
    const PixelSpan span = {buffer->bytes + 3 * static_cast<ptrdiff_t>(left), width,
                            buffer->height, buffer->stride};
    const ScanResult found =
        origin == TopLeft ? ScanTopLeft(span, window) : ScanCenter(span, window, CenterOf(span));
    // The span points into the buffer, so the release must follow the scan.
    ReleasePixelBuffer(buffer);
    *x = found.x;
    *y = found.y;
    return 1;
}

}  // namespace

int32_t SearchColor(HBITMAP bitmap, int32_t color, int32_t tolerance, int32_t origin, int32_t* x,
                    int32_t* y) {
    if (Refused(color, tolerance, origin)) return 0;
    PixelBuffer buffer;
    if (!ExtractPixelBuffer(bitmap, &buffer)) return 0;
    return ScanAndRelease(&buffer, 0, buffer.width, color, tolerance, origin, x, y);
}

int32_t SearchColorInRegion(HBITMAP bitmap, const RECT* region, int32_t color, int32_t tolerance,
                            int32_t origin, int32_t* x, int32_t* y) {
    if (Refused(color, tolerance, origin)) return 0;
    if (region->left < 0 || region->right < region->left || region->bottom < region->top) return 0;
    PixelBuffer buffer;
    if (!ExtractPixelRows(bitmap, region->top, region->bottom - region->top, &buffer)) return 0;
    // The width is known only once the rows are extracted, so this refusal has to release the
    // buffer itself.
    if (region->right > buffer.width) {
        ReleasePixelBuffer(&buffer);
        return 0;
    }
    return ScanAndRelease(&buffer, region->left, region->right - region->left, color, tolerance,
                          origin, x, y);
}
