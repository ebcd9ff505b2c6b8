#include "imaging/window_area.h"

#include "imaging/checksum.h"
#include "imaging/color_count.h"

CaptureFault SearchWindowImage(HWND window, const PixelRect& rect, const ImageTemplate& image,
                               int32_t tolerance, int32_t origin, PathRequest path,
                               WindowMatch* match) {
    if (tolerance < 0 || (origin != TopLeft && origin != Center)) return CaptureFault::BadRequest;
    RectangleRead read;
    const CaptureFault fault = ReadPixelsInRectangle(window, rect, path, CaptureScope::Part, &read);
    if (fault != CaptureFault::None) return fault;
    const ScanResult found = IsEmpty(read.part) ? ScanResult{-1, -1}
                             : origin == TopLeft
                                 ? FindImageTopLeft(read.span, image, tolerance)
                                 : FindImageCenter(read.span, image, tolerance, read.center);
    *match = MatchOf(read, found);
    return CaptureFault::None;
}

CaptureFault CountWindowColor(HWND window, const PixelRect& rect, int32_t color, int32_t tolerance,
                              PathRequest path, int64_t* count) {
    if (color < 0 || tolerance < 0) return CaptureFault::BadRequest;
    RectangleRead read;
    const CaptureFault fault = ReadPixelsInRectangle(window, rect, path, CaptureScope::Part, &read);
    if (fault != CaptureFault::None) return fault;
    *count = IsEmpty(read.part) ? 0 : CountSpanColor(read.span, color, tolerance);
    return CaptureFault::None;
}

CaptureFault WindowAreaChecksum(HWND window, const PixelRect& rect, PathRequest path,
                                uint32_t* crc) {
    RectangleRead read;
    const CaptureFault fault = ReadPixelsInRectangle(window, rect, path, CaptureScope::Part, &read);
    if (fault != CaptureFault::None) return fault;
    *crc = IsEmpty(read.part) ? 0 : PixelChecksum(read.span);
    return CaptureFault::None;
}
