#include "imaging/window_search.h"

#include <utility>

#include "imaging/window_capture.h"

namespace {

CaptureFault Capture(HWND window, const PixelRect& rect, PathRequest path, CaptureScope scope,
                     WindowPicture* picture) {
    return scope == CaptureScope::Part ? CaptureWindowPart(window, rect, path, picture)
                                       : CaptureWindowPicture(window, path, picture);
}

}  // namespace

CaptureFault ReadWindowPixel(HWND window, int32_t x, int32_t y, PathRequest path, int32_t* color,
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

CaptureFault ReadWindowRectangle(HWND window, const PixelRect& rect, PathRequest path,
                                 CaptureScope scope, RectangleRead* read) {
    RectangleRead taken;
    CaptureFault fault = Capture(window, rect, path, scope, &taken.picture);
    if (fault == CaptureFault::NoPixels && IsEmpty(rect)) return CaptureFault::BadRequest;
    if (fault != CaptureFault::None) return fault;
    const WindowPicture& picture = taken.picture;
    taken.moved = ToPicture(picture.offset, rect);
    if (IsEmpty(taken.moved)) return CaptureFault::BadRequest;
    taken.part = PartInPicture(picture.offset, rect, picture.width, picture.height);
    const PixelRect& part = taken.part;
    const PixelRect& moved = taken.moved;
    taken.center = {(static_cast<double>(moved.left) - part.left) +
                        (static_cast<double>(moved.right) - moved.left - 1) * 0.5,
                    (static_cast<double>(moved.top) - part.top) +
                        (static_cast<double>(moved.bottom) - moved.top - 1) * 0.5};
    taken.span = {nullptr, 0, 0, 0, 4};
    if (!IsEmpty(part)) {
        fault = ReadPictureRows(picture, part.top, part.bottom - part.top, &taken.rows);
        if (fault != CaptureFault::None) return fault;
        taken.span = ColumnsOf(taken.rows.span, part.left, part.right - part.left);
    }
    *read = std::move(taken);
    return CaptureFault::None;
}

CaptureFault ReadPixelsInRectangle(HWND window, const PixelRect& rect, PathRequest path,
                                   CaptureScope scope, RectangleRead* read) {
    const CaptureFault fault = ReadWindowRectangle(window, rect, path, scope, read);
    if (fault != CaptureFault::NoPixels) return fault;
    read->part = PixelRect{0, 0, 0, 0};
    return CaptureFault::None;
}

WindowMatch MatchOf(const RectangleRead& read, ScanResult found) {
    if (found.x < 0) return {false, -1, -1};
    const PixelPoint client = ToClient(
        read.picture.offset, PixelPoint{read.part.left + found.x, read.part.top + found.y});
    return {true, client.x, client.y};
}

CaptureFault SearchWindowColor(HWND window, const PixelRect& rect, int32_t color, int32_t tolerance,
                               int32_t origin, PathRequest path, WindowMatch* match,
                               CaptureScope scope) {
    if (color < 0 || tolerance < 0 || (origin != TopLeft && origin != Center))
        return CaptureFault::BadRequest;
    RectangleRead read;
    const CaptureFault fault = ReadPixelsInRectangle(window, rect, path, scope, &read);
    if (fault != CaptureFault::None) return fault;
    const ChannelWindow channels = MakeChannelWindow(color, tolerance);
    const ScanResult found = IsEmpty(read.part)  ? ScanResult{-1, -1}
                             : origin == TopLeft ? ScanTopLeft(read.span, channels)
                                                 : ScanCenter(read.span, channels, read.center);
    *match = MatchOf(read, found);
    return CaptureFault::None;
}
