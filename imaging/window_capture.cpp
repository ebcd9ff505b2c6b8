#include "imaging/window_capture.h"

#include <algorithm>
#include <cstddef>

#include "imaging/window_checks.h"
#include "imaging/window_dpi.h"
#include "imaging/wrapping_math.h"

namespace {

// Larger sections are refused before GDI sees them, so that no byte offset
// into one overflows 32 bits.
constexpr int64_t kMaxSectionBytes = 0x7FFFFFFF;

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

// The colour a picture is filled with before the window paints over it, to
// see whether it paints anything: the colour of no usual window's whole
// picture.
constexpr int32_t kMarkerColor = 0x3CC35A;

// The window rectangle's size, the client origin within it and the client
// area's size, each read once.
struct Geometry {
    int32_t width;
    int32_t height;
    ClientOffset offset;
    int32_t clientWidth;
    int32_t clientHeight;
};

CaptureFault ReadGeometry(HWND window, Geometry* geometry) {
    RECT bounds, client;
    POINT origin = {0, 0};
    if (!GetWindowRect(window, &bounds) || !ClientToScreen(window, &origin) ||
        !GetClientRect(window, &client))
        return CaptureFault::NoWindow;
    const int32_t width = Extent(bounds.left, bounds.right);
    const int32_t height = Extent(bounds.top, bounds.bottom);
    if (width < 0 || height < 0) return CaptureFault::NoPicture;
    *geometry = {width, height,
                 {SubtractWrapping(origin.x, bounds.left), SubtractWrapping(origin.y, bounds.top)},
                 client.right, client.bottom};
    return CaptureFault::None;
}

// A bitmap that the window painted itself into.
struct Canvas {
    HBITMAP bitmap;  // selected into no context
    void* bits;      // a section's rows
};

enum class Painting { Done, Refused, Gone, NoBitmap };

// The window painted once with PrintWindow `flags` into a new bitmap of the
// path's kind (InPlace: a 32-bit section, first filled with `fill` unless it
// is negative). Done with *canvas written; else nothing is held.
Painting Paint(HWND window, HDC windowContext, int32_t width, int32_t height, PixelPath path,
               UINT flags, int32_t fill, Canvas* canvas) {
    HDC memory = CreateCompatibleDC(windowContext);
    // Made on the window's context, not on the memory context, whose own
    // bitmap is monochrome: a compatible bitmap made on it would be too.
    void* bits = nullptr;
    HBITMAP bitmap = path == PixelPath::InPlace
                         ? CreateSection(windowContext, width, height, &bits)
                         : CreateCompatibleBitmap(windowContext, width, height);
    if (fill >= 0 && bits != nullptr)
        std::fill_n(static_cast<uint32_t*>(bits), static_cast<size_t>(width) * height,
                    DibPixel(fill));
    HGDIOBJ displaced = SelectObject(memory, bitmap);
    // A bitmap the window did not paint reads as black, an answer where
    // "False" is right: the selection fails when the context or the bitmap
    // could not be made, and PrintWindow alone does not tell (under Wine it
    // reports success for a window that is gone, and a window destroyed
    // while the call waited leaves the bitmap as it was made).
    const bool selected = displaced != nullptr;
    const bool printed = selected && PrintWindow(window, memory, flags);
    const bool there = IsWindow(window);

    // The bitmap out of its context, the context deleted; the bitmap too
    // unless the window painted it.
    SelectObject(memory, displaced);
    DeleteDC(memory);
    const Painting outcome = !selected ? Painting::NoBitmap
                             : !there  ? Painting::Gone
                             : !printed ? Painting::Refused
                                        : Painting::Done;
    if (outcome != Painting::Done) {
        DeleteObject(bitmap);
        return outcome;
    }
    // The section's rows are read directly: no drawing may still be queued.
    GdiFlush();
    *canvas = {bitmap, bits};
    return outcome;
}

CaptureFault FaultOf(Painting painting) {
    return painting == Painting::Gone ? CaptureFault::NoWindow : CaptureFault::NoPicture;
}

// A picture whose client area is all black, painted once more asking for
// the full content; *replaced when that picture's client area holds
// something and took the first one's place.
CaptureFault TakeFullContent(HWND window, HDC windowContext, WindowPicture* picture,
                             bool* replaced) {
    *replaced = false;
    Canvas canvas;
    const Painting painting = Paint(window, windowContext, picture->width, picture->height,
                                    picture->path, PW_RENDERFULLCONTENT, -1, &canvas);
    // Refused where the system does not know the flag: the first picture is
    // all there is.
    if (painting == Painting::Refused) return CaptureFault::None;
    if (painting != Painting::Done) return FaultOf(painting);
    WindowPicture full = *picture;
    full.bitmap = canvas.bitmap;
    full.bits = static_cast<const uint8_t*>(canvas.bits);
    bool black = false;
    if (!ClientIsBlack(full, &black)) {
        FreeWindowPicture(&full);
        return CaptureFault::NoPicture;
    }
    if (black) {
        FreeWindowPicture(&full);
        return CaptureFault::None;
    }
    FreeWindowPicture(picture);
    *picture = full;
    *replaced = true;
    return CaptureFault::None;
}

// A picture black all over is a window that paints black only if a picture
// filled with the marker comes back changed.
CaptureFault CheckSomethingPainted(HWND window, HDC windowContext, const WindowPicture& picture) {
    Canvas canvas;
    const Painting painting = Paint(window, windowContext, picture.width, picture.height,
                                    PixelPath::InPlace, 0, kMarkerColor, &canvas);
    if (painting != Painting::Done) return FaultOf(painting);
    WindowPicture marked = picture;
    marked.path = PixelPath::InPlace;
    marked.bitmap = canvas.bitmap;
    marked.bits = static_cast<const uint8_t*>(canvas.bits);
    bool untouched = false;
    const bool read =
        PartIsAll(marked, {0, 0, marked.width, marked.height}, kMarkerColor, &untouched);
    FreeWindowPicture(&marked);
    if (!read) return CaptureFault::NoPicture;
    return untouched ? CaptureFault::PaintedNothing : CaptureFault::None;
}

// The decisions about the picture actually painted. A window with content
// in its client area costs one scan that stops at the first pixel that is
// not black; the paintings once more happen only for black pictures.
CaptureFault Settle(HWND window, HDC windowContext, WindowPicture* picture) {
    bool clientBlack = false;
    if (!ClientIsBlack(*picture, &clientBlack)) return CaptureFault::NoPicture;
    const RECT client = ClientPart(*picture);
    if (!clientBlack && client.left < client.right) return CaptureFault::None;
    if (clientBlack) {
        bool replaced = false;
        const CaptureFault fault = TakeFullContent(window, windowContext, picture, &replaced);
        if (fault != CaptureFault::None || replaced) return fault;
    }
    bool allBlack = false;
    if (!PictureIsBlack(*picture, &allBlack)) return CaptureFault::NoPicture;
    return allBlack ? CheckSomethingPainted(window, windowContext, *picture) : CaptureFault::None;
}

// The checks before any painting, the first painting and the decisions
// about it, in the calling thread's present DPI awareness.
CaptureFault Capture(HWND window, PixelPath path, WindowPicture* picture) {
    if (!IsWindow(window)) return CaptureFault::NoWindow;
    if (IsIconic(window)) return CaptureFault::Minimised;
    if (!WindowAnswers(window)) return CaptureFault::NotAnswering;
    Geometry g;
    const CaptureFault read = ReadGeometry(window, &g);
    if (read != CaptureFault::None) return read;
    HDC windowContext = GetWindowDC(window);
    if (windowContext == nullptr)
        return IsWindow(window) ? CaptureFault::NoPicture : CaptureFault::NoWindow;
    WindowPicture taken = {g.width, g.height, g.offset, g.clientWidth, g.clientHeight,
                           PathOf(path, windowContext), nullptr, nullptr};
    CaptureFault fault = CaptureFault::None;
    if (g.width > 0 && g.height > 0) {
        Canvas canvas;
        const Painting first =
            Paint(window, windowContext, g.width, g.height, taken.path, 0, -1, &canvas);
        if (first == Painting::Done) {
            taken.bitmap = canvas.bitmap;
            taken.bits = static_cast<const uint8_t*>(canvas.bits);
            fault = Settle(window, windowContext, &taken);
            if (fault != CaptureFault::None) FreeWindowPicture(&taken);
        } else {
            fault = FaultOf(first);
        }
    }
    ReleaseDC(window, windowContext);
    if (fault == CaptureFault::None) *picture = taken;
    return fault;
}

}  // namespace

bool CaptureWindowPicture(HWND window, PixelPath path, WindowPicture* picture,
                          CaptureFault* fault) {
    const DpiScope dpi = EnterWindowDpi(window);
    const CaptureFault outcome = Capture(window, path, picture);
    LeaveDpi(dpi);
    if (fault != nullptr) *fault = outcome;
    return outcome == CaptureFault::None;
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
