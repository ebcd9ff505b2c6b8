#include "imaging/window_capture.h"

#include <cstdint>

namespace {

// A side of a bitmap as GDI takes it, or -1 when the span does not fit.
int32_t Extent(LONG from, LONG to) {
    const int64_t extent = static_cast<int64_t>(to) - from;
    return extent > INT32_MAX ? -1 : static_cast<int32_t>(extent);
}

// The window painted whole by itself into a new bitmap, selected into a new
// memory context.
struct Painting {
    HDC context;
    HBITMAP picture;
    HGDIOBJ displaced;  // the context's own bitmap, which goes back in
};

Painting PaintWindow(HWND window, HDC windowDc, int32_t width, int32_t height) {
    HDC context = CreateCompatibleDC(windowDc);
    // Compatible with the window's context: a new memory context holds a
    // monochrome bitmap, and a bitmap made on it would be monochrome too.
    HBITMAP picture = CreateCompatibleBitmap(windowDc, width, height);
    HGDIOBJ displaced = SelectObject(context, picture);
    PrintWindow(window, context, 0);
    return {context, picture, displaced};
}

// The picture, out of its context, which is deleted.
HBITMAP FinishPainting(const Painting& painting) {
    SelectObject(painting.context, painting.displaced);
    DeleteDC(painting.context);
    return painting.picture;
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
    HBITMAP picture = FinishPainting(PaintWindow(window, windowDc, width, height));
    ReleaseDC(window, windowDc);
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
    const Painting painting = PaintWindow(window, windowDc, width, height);
    // A region that is the whole window is that picture itself, pixel for
    // pixel: no second bitmap, no copy.
    if (region->left == 0 && region->top == 0 && regionWidth == width && regionHeight == height) {
        HBITMAP picture = FinishPainting(painting);
        ReleaseDC(window, windowDc);
        return picture;
    }

    HDC regionDc = CreateCompatibleDC(windowDc);
    HBITMAP cut = CreateCompatibleBitmap(windowDc, regionWidth, regionHeight);
    HGDIOBJ regionDisplaced = SelectObject(regionDc, cut);
    BitBlt(regionDc, 0, 0, regionWidth, regionHeight, painting.context, region->left, region->top,
           SRCCOPY);

    // A bitmap still selected into a context can't be deleted: deselect both,
    // then delete the window picture, the contexts, and the window's context.
    SelectObject(regionDc, regionDisplaced);
    SelectObject(painting.context, painting.displaced);
    DeleteObject(painting.picture);
    DeleteDC(regionDc);
    DeleteDC(painting.context);
    ReleaseDC(window, windowDc);
    return cut;
}
