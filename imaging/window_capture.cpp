#include "imaging/window_capture.h"

#include <cstdint>

namespace {

// A side of a bitmap as GDI takes it, or -1 when the span does not fit.
int32_t Extent(LONG from, LONG to) {
    const int64_t extent = static_cast<int64_t>(to) - from;
    return extent > INT32_MAX ? -1 : static_cast<int32_t>(extent);
}

// The window's size and the device context of all of it, frame included.
struct WindowSurface {
    HDC context;
    int32_t width;
    int32_t height;
};

// false, holding nothing, when the window's rectangle or context can't be had.
bool OpenWindowSurface(HWND window, WindowSurface* surface) {
    RECT bounds;
    if (!GetWindowRect(window, &bounds)) return false;
    const int32_t width = Extent(bounds.left, bounds.right);
    const int32_t height = Extent(bounds.top, bounds.bottom);
    if (width < 0 || height < 0) return false;
    HDC context = GetWindowDC(window);
    if (context == nullptr) return false;
    *surface = {context, width, height};
    return true;
}

// The window painted whole by itself into a new bitmap, selected into a new
// memory context.
struct Painting {
    HDC context;
    HBITMAP picture;
    HGDIOBJ displaced;  // the context's own bitmap, which goes back in
    // Every step worked. A bitmap the window did not paint reads as black,
    // an answer where "False" is right: the selection fails when the context
    // or the bitmap could not be made, and PrintWindow alone does not tell
    // (under Wine it reports success for a window that is gone, and a window
    // destroyed while the call waited leaves the bitmap as it was made).
    bool painted;
};

Painting PaintWindow(HWND window, const WindowSurface& surface) {
    HDC context = CreateCompatibleDC(surface.context);
    // Compatible with the window's context: a new memory context holds a
    // monochrome bitmap, and a bitmap made on it would be monochrome too.
    HBITMAP picture = CreateCompatibleBitmap(surface.context, surface.width, surface.height);
    HGDIOBJ displaced = SelectObject(context, picture);
    const bool painted = displaced != nullptr && PrintWindow(window, context, 0) && IsWindow(window);
    return {context, picture, displaced, painted};
}

// The picture out of its context, which is deleted, and the window's context
// given back; null, with the picture deleted, unless the window painted it.
HBITMAP HandOverPainting(const Painting& painting, HWND window, const WindowSurface& surface) {
    SelectObject(painting.context, painting.displaced);
    DeleteDC(painting.context);
    ReleaseDC(window, surface.context);
    if (!painting.painted) {
        DeleteObject(painting.picture);
        return nullptr;
    }
    return painting.picture;
}

}  // namespace

HBITMAP CaptureWindow(HWND window) {
    WindowSurface surface;
    if (!OpenWindowSurface(window, &surface)) return nullptr;
    return HandOverPainting(PaintWindow(window, surface), window, surface);
}

HBITMAP CaptureWindowRegion(HWND window, const RECT* region) {
    if (IsRectEmpty(region)) return nullptr;
    const int32_t regionWidth = Extent(region->left, region->right);
    const int32_t regionHeight = Extent(region->top, region->bottom);
    if (regionWidth < 0 || regionHeight < 0) return nullptr;
    WindowSurface surface;
    if (!OpenWindowSurface(window, &surface)) return nullptr;

    // The whole window first: PrintWindow paints nothing less.
    const Painting painting = PaintWindow(window, surface);

    HDC regionDc = CreateCompatibleDC(surface.context);
    HBITMAP cut = CreateCompatibleBitmap(surface.context, regionWidth, regionHeight);
    HGDIOBJ regionDisplaced = SelectObject(regionDc, cut);
    const bool copied = painting.painted && regionDisplaced != nullptr &&
                        BitBlt(regionDc, 0, 0, regionWidth, regionHeight, painting.context,
                               region->left, region->top, SRCCOPY);

    // A bitmap still selected into a context can't be deleted: deselect both,
    // then delete the window picture, the contexts, and the window's context.
    SelectObject(regionDc, regionDisplaced);
    SelectObject(painting.context, painting.displaced);
    DeleteObject(painting.picture);
    DeleteDC(regionDc);
    DeleteDC(painting.context);
    ReleaseDC(window, surface.context);
    if (!copied) {
        DeleteObject(cut);
        return nullptr;
    }
    return cut;
}
