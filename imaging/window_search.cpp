#include "imaging/window_search.h"

#include "imaging/window_capture.h"

namespace {

CaptureFault Capture(HWND window, const PixelRect& rect, PixelPath path, CaptureScope scope,
                     WindowPicture* picture) {
    return scope == CaptureScope::Part ? CaptureWindowPart(window, rect, path, picture)
                                       : CaptureWindowPicture(window, path, picture);
}

}  // namespace

CaptureFault ReadWindowPixel(HWND window, int32_t x, int32_t y, PixelPath path, int32_t* color,
                             CaptureScope scope) {
    const PixelRect pixel = {x, y, AddWrapping(x, 1), AddWrapping(y, 1)};
    WindowPicture picture;
    CaptureFault fault = Capture(window, pixel, path, scope, &picture);
    if (fault == CaptureFault::NoPixels) {
        *color = 0;
        return CaptureFault::None;
    }
    if (fault != CaptureFault::None) return fault;
    const PixelRect part = PartInPicture(picture.offset, pixel, picture.width, picture.height);
    int32_t value = 0;  // outside the picture, the same as a black pixel
    if (!IsEmpty(part)) {
        PictureRows rows;
        fault = ReadPictureRows(picture, part.top, 1, &rows);
        if (fault != CaptureFault::None) return fault;
        value = ColorAt(rows.span, part.left, 0);
    }
    *color = value;
    return CaptureFault::None;
}

CaptureFault SearchWindowColor(HWND window, const PixelRect& rect, int32_t color, int32_t tolerance,
                               int32_t origin, PixelPath path, WindowMatch* match,
                               CaptureScope scope) {
    if (color < 0 || tolerance < 0 || (origin != TopLeft && origin != Center))
        return CaptureFault::BadRequest;
    WindowPicture picture;
    CaptureFault fault = Capture(window, rect, path, scope, &picture);
    if (fault == CaptureFault::NoPixels) {
        if (IsEmpty(rect)) return CaptureFault::BadRequest;
        *match = {false, -1, -1};
        return CaptureFault::None;
    }
    if (fault != CaptureFault::None) return fault;
    const PixelRect moved = ToPicture(picture.offset, rect);
    if (IsEmpty(moved)) return CaptureFault::BadRequest;
    const PixelRect part = PartInPicture(picture.offset, rect, picture.width, picture.height);
    ScanResult found = {-1, -1};
    if (!IsEmpty(part)) {
        PictureRows rows;
        fault = ReadPictureRows(picture, part.top, part.bottom - part.top, &rows);
        if (fault != CaptureFault::None) return fault;
        const PixelSpan span = ColumnsOf(rows.span, part.left, part.right - part.left);
        const ChannelWindow channels = MakeChannelWindow(color, tolerance);
        // The whole rectangle's centre, seen from the part's corner.
        const CenterPoint center = {(static_cast<double>(moved.left) - part.left) +
                                        (static_cast<double>(moved.right) - moved.left - 1) * 0.5,
                                    (static_cast<double>(moved.top) - part.top) +
                                        (static_cast<double>(moved.bottom) - moved.top - 1) * 0.5};
        found =
            origin == TopLeft ? ScanTopLeft(span, channels) : ScanCenter(span, channels, center);
    }
    if (found.x < 0) {
        *match = {false, -1, -1};
    } else {
        *match = {true, SubtractWrapping(part.left + found.x, picture.offset.dx),
                  SubtractWrapping(part.top + found.y, picture.offset.dy)};
    }
    return CaptureFault::None;
}
