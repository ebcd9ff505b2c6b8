#include "imaging/window_capture.h"

#include <cstdint>

namespace {

// A side of a bitmap as GDI takes it, or -1 when the span does not fit.
int32_t Extent(LONG from, LONG to) {
    const int64_t extent = static_cast<int64_t>(to) - from;
    return extent > INT32_MAX ? -1 : static_cast<int32_t>(extent);
}

// The window painted itself into `dc`. PrintWindow alone does not tell: under
// Wine it reports success for a window that is gone, and a window destroyed
// while the call waited leaves the bitmap as it was made.
bool PaintedItself(HWND window, HDC dc) {
    return PrintWindow(window, dc, 0) && IsWindow(window);
}

}  // namespace

HBITMAP CaptureWindow(HWND window) {
    RECT bounds;
    if (!GetWindowRect(window, &bounds)) return nullptr;
    const int32_t width = Extent(bounds.left, bounds.right);
    const int32_t height = Extent(bounds.top, bounds.bottom);
    if (width < 0 || height < 0) return nullptr;
    HDC windowDc = GetWindowDC(window);
    if (windowDc == nullptr) return nullptr;

    HDC memoryDc = CreateCompatibleDC(windowDc);
    // Compatible with the window's context: a new memory context holds a
    // monochrome bitmap, and a bitmap made on it would be monochrome too.
    HBITMAP picture = CreateCompatibleBitmap(windowDc, width, height);
    HGDIOBJ displaced = SelectObject(memoryDc, picture);
    // Every step counts: a bitmap the window did not paint reads as black
    // pixels, an answer where "False" is right. The selection fails when the
    // context or the bitmap could not be made.
    const bool painted = displaced != nullptr && PaintedItself(window, memoryDc);

    SelectObject(memoryDc, displaced);
    DeleteDC(memoryDc);
    ReleaseDC(window, windowDc);
    if (!painted) {
        DeleteObject(picture);
        return nullptr;
    }
    return picture;
}

HBITMAP CaptureWindowRegion(HWND window, const RECT* region) {
    if (IsRectEmpty(region)) return nullptr;
    const int32_t regionWidth = Extent(region->left, region->right);
    const int32_t regionHeight = Extent(region->top, region->bottom);
    if (regionWidth < 0 || regionHeight < 0) return nullptr;
    RECT bounds;
    if (!GetWindowRect(window, &bounds)) return nullptr;
    const int32_t width = Extent(bounds.left, bounds.right);
    const int32_t height = Extent(bounds.top, bounds.bottom);
    if (width < 0 || height < 0) return nullptr;
    HDC windowDc = GetWindowDC(window);
    if (windowDc == nullptr) return nullptr;

    // The whole window first: PrintWindow paints nothing less.
    HDC pictureDc = CreateCompatibleDC(windowDc);
    HBITMAP picture = CreateCompatibleBitmap(windowDc, width, height);
    HGDIOBJ pictureDisplaced = SelectObject(pictureDc, picture);
    const bool painted = pictureDisplaced != nullptr && PaintedItself(window, pictureDc);

    HDC regionDc = CreateCompatibleDC(windowDc);
    HBITMAP cut = CreateCompatibleBitmap(windowDc, regionWidth, regionHeight);
    HGDIOBJ regionDisplaced = SelectObject(regionDc, cut);
    const bool copied = painted && regionDisplaced != nullptr &&
                        BitBlt(regionDc, 0, 0, regionWidth, regionHeight, pictureDc,
                               region->left, region->top, SRCCOPY);

    // A bitmap still selected into a context can't be deleted: deselect both,
    // then delete the window picture, the contexts, and the window's context.
    SelectObject(regionDc, regionDisplaced);
    SelectObject(pictureDc, pictureDisplaced);
    DeleteObject(picture);
    DeleteDC(regionDc);
    DeleteDC(pictureDc);
    ReleaseDC(window, windowDc);
    if (!copied) {
        DeleteObject(cut);
        return nullptr;
    }
    return cut;
}
