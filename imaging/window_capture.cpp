#include "imaging/window_capture.h"

#include <cstddef>

namespace {

// Larger sections are refused before GDI sees them, so that no byte offset
// into one overflows 32 bits.
constexpr int64_t kMaxSectionBytes = 0x7FFFFFFF;

int32_t SubtractWrapping(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// A side of the picture as GDI takes it, or -1 when the span does not fit.
int32_t Extent(LONG from, LONG to) {
    const int64_t extent = static_cast<int64_t>(to) - from;
    return extent > INT32_MAX ? -1 : static_cast<int32_t>(extent);
}

// The path a window's context asks for: its depth is the screen's.
PixelPath PathOf(PixelPath wanted, HDC windowContext) {
    if (wanted != PixelPath::ByScreenDepth) return wanted;
    const int bits = GetDeviceCaps(windowContext, BITSPIXEL) * GetDeviceCaps(windowContext, PLANES);
    return bits == 24 || bits == 32 ? PixelPath::InPlace : PixelPath::Converted;
}

// A 32-bit DIB section, rows top-down: a scan from the top row reads memory
// forward, which the processor fetches ahead of it. `*bits` is the top row.
HBITMAP CreateSection(HDC context, int32_t width, int32_t height, void** bits) {
    if (static_cast<int64_t>(width) * height * 4 > kMaxSectionBytes) return nullptr;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // negative: top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return CreateDIBSection(context, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

}  // namespace

bool CaptureWindowPicture(HWND window, PixelPath path, WindowPicture* picture) {
    RECT bounds;
    POINT origin = {0, 0};
    if (!GetWindowRect(window, &bounds) || !ClientToScreen(window, &origin)) return false;
    const int32_t width = Extent(bounds.left, bounds.right);
    const int32_t height = Extent(bounds.top, bounds.bottom);
    if (width < 0 || height < 0) return false;
    const ClientOffset offset = {SubtractWrapping(origin.x, bounds.left),
                                 SubtractWrapping(origin.y, bounds.top)};
    HDC windowContext = GetWindowDC(window);
    if (windowContext == nullptr) return false;
    path = PathOf(path, windowContext);
    if (width == 0 || height == 0) {
        ReleaseDC(window, windowContext);
        *picture = {width, height, offset, path, nullptr, nullptr};
        return true;
    }

    HDC memory = CreateCompatibleDC(windowContext);
    // Made on the window's context, not on the memory context, whose own
    // bitmap is monochrome: a compatible bitmap made on it would be too.
    void* bits = nullptr;
    HBITMAP bitmap = path == PixelPath::InPlace
                         ? CreateSection(windowContext, width, height, &bits)
                         : CreateCompatibleBitmap(windowContext, width, height);
    HGDIOBJ displaced = SelectObject(memory, bitmap);
    // Every step worked. A bitmap the window did not paint reads as black,
    // an answer where "False" is right: the selection fails when the context
    // or the bitmap could not be made, and PrintWindow alone does not tell
    // (under Wine it reports success for a window that is gone, and a window
    // destroyed while the call waited leaves the bitmap as it was made).
    const bool painted = displaced != nullptr && PrintWindow(window, memory, 0) && IsWindow(window);

    // The bitmap out of its context, the context deleted, the window's
    // context given back; the bitmap too unless the window painted it.
    SelectObject(memory, displaced);
    DeleteDC(memory);
    ReleaseDC(window, windowContext);
    if (!painted) {
        DeleteObject(bitmap);
        return false;
    }
    // The section's rows are read directly: no drawing may still be queued.
    GdiFlush();
    *picture = {width, height, offset, path, bitmap, static_cast<const uint8_t*>(bits)};
    return true;
}

void FreeWindowPicture(WindowPicture* picture) {
    if (picture->bitmap != nullptr) DeleteObject(picture->bitmap);
}

bool ReadPictureRows(const WindowPicture& picture, int32_t top, int32_t count, PictureRows* rows) {
    if (picture.path == PixelPath::InPlace) {
        // Top-down: a negative stride from the bottom of the rows.
        const int32_t stride = 4 * picture.width;
        const uint8_t* bottom = picture.bits + static_cast<ptrdiff_t>(top + count - 1) * stride;
        *rows = {{bottom, picture.width, count, -stride, 4}, false, {}};
        return true;
    }
    PixelBuffer buffer;
    if (!ExtractPixelRows(picture.bitmap, top, count, &buffer)) return false;
    *rows = {PixelSpanOf(buffer), true, buffer};
    return true;
}

void ReleasePictureRows(PictureRows* rows) {
    if (rows->converted) ReleasePixelBuffer(&rows->buffer);
}
