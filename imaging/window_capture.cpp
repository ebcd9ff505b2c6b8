#include "imaging/window_capture.h"

#include <algorithm>
#include <cstddef>

#include "imaging/picture_bounds.h"
#include "imaging/window_checks.h"
#include "imaging/window_dpi.h"
#include "imaging/wrapping_math.h"

namespace {

// A side of the picture as GDI takes it, or -1 when the span does not fit.
int32_t Extent(LONG from, LONG to) {
    const int64_t extent = static_cast<int64_t>(to) - from;
    return extent > INT32_MAX ? -1 : static_cast<int32_t>(extent);
}

// The path the screen's depth asks for, which is every window's: asked of
// the capture's memory context, compatible with the screen, which reports
// the screen's capabilities and, unlike the window's own context, costs no
// round trip for the window's visible region.
PixelPath PathOf(PixelPath wanted, HDC memory) {
    if (wanted != PixelPath::ByScreenDepth) return wanted;
    const int bits = GetDeviceCaps(memory, BITSPIXEL) * GetDeviceCaps(memory, PLANES);
    return bits == 24 || bits == 32 ? PixelPath::InPlace : PixelPath::Converted;
}

// A bitmap in the display's own format, made on the screen's context: one
// made on a memory context takes its monochrome bitmap's format.
HBITMAP CreateDisplayBitmap(int32_t width, int32_t height) {
    HDC screen = GetDC(nullptr);
    if (screen == nullptr) return nullptr;
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

// A 32-bit DIB section, rows top-down: a scan from the top row reads memory
// forward, which the processor fetches ahead of it. `*bits` is the top row.
// Larger sections than kMaxPictureBytes are refused before GDI sees them.
HBITMAP CreateSection(int32_t width, int32_t height, void** bits) {
    if (!PictureFits(width, height, static_cast<int64_t>(width) * 4)) return nullptr;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // negative: top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

// The colour a picture is filled with before the window paints over it, to
// see whether it paints anything: the colour of no usual window's picture.
constexpr int32_t kMarkerColor = 0x3CC35A;
// The second, for a window that left the first as it was: one that paints
// the first colour itself, or none at all.
constexpr int32_t kSecondMarkerColor = 0xA5369C;

// The window as one read gives it (GetWindowInfo): its rectangle's size,
// the client origin within it, the client area's size and whether it is
// minimised, all of one moment, however the window moves meanwhile.
struct Geometry {
    int32_t width;
    int32_t height;
    ClientOffset offset;
    int32_t clientWidth;
    int32_t clientHeight;
    bool minimised;
};

CaptureFault ReadGeometry(HWND window, Geometry* geometry) {
    WINDOWINFO info = {};
    info.cbSize = sizeof(info);
    if (!GetWindowInfo(window, &info)) return CaptureFault::NoWindow;
    const RECT& bounds = info.rcWindow;
    const RECT& client = info.rcClient;
    const int32_t width = Extent(bounds.left, bounds.right);
    const int32_t height = Extent(bounds.top, bounds.bottom);
    if (width < 0 || height < 0) return CaptureFault::NoPicture;
    // An empty client area may be told as an inverted one.
    const int32_t clientWidth = std::max(Extent(client.left, client.right), 0);
    const int32_t clientHeight = std::max(Extent(client.top, client.bottom), 0);
    *geometry = {
        width,
        height,
        {SubtractWrapping(client.left, bounds.left), SubtractWrapping(client.top, bounds.top)},
        clientWidth,
        clientHeight,
        (info.dwStyle & WS_MINIMIZE) != 0};
    return CaptureFault::None;
}

// Wine restores a minimised window in two steps, its style first and its
// rectangle after, and takes other threads' messages between them: a window
// no longer minimised but still of the minimised size, with no client area,
// lies between the two.
bool BeingRestored(const Geometry& g) {
    return (g.clientWidth <= 0 || g.clientHeight <= 0) &&
           g.width == GetSystemMetrics(SM_CXMINIMIZED) &&
           g.height == GetSystemMetrics(SM_CYMINIMIZED);
}

// The window as it was read before the paintings, but for where it lies on
// the screen. A window minimised, restored or resized meanwhile painted at
// another size than the one the call's coordinates were read in.
CaptureFault CheckUnchanged(HWND window, const Geometry& before) {
    Geometry after;
    const CaptureFault read = ReadGeometry(window, &after);
    if (read != CaptureFault::None) return read;
    if (after.minimised || BeingRestored(after)) return CaptureFault::Changed;
    const bool same = after.width == before.width && after.height == before.height &&
                      after.offset.dx == before.offset.dx && after.offset.dy == before.offset.dy &&
                      after.clientWidth == before.clientWidth &&
                      after.clientHeight == before.clientHeight;
    return same ? CaptureFault::None : CaptureFault::Changed;
}

// What a painting draws: `width` x `height` pixels whose corner is the point
// `corner` of the coordinates PrintWindow's `flags` paint in (the window's,
// or the client area's with PW_CLIENTONLY).
struct Stroke {
    int32_t width;
    int32_t height;
    POINT corner;
    UINT flags;
};

// A bitmap that the window painted itself into.
struct Canvas {
    HBITMAP bitmap;  // selected into no context
    void* bits;      // a section's rows
};

enum class Painting { Done, Refused, Gone, NoBitmap };

// The window painted once, through the capture's memory context, into a
// new bitmap of the stroke's size and the path's kind (InPlace: a 32-bit
// section, first filled with `fill` unless it is negative), the context's
// origin moved so that the stroke's corner lands at (0, 0). The context is
// left as it was. Done with *canvas written; else nothing more is held.
Painting Paint(HWND window, HDC memory, const Stroke& stroke, PixelPath path, int32_t fill,
               Canvas* canvas) {
    void* bits = nullptr;
    HBITMAP bitmap = path == PixelPath::InPlace ? CreateSection(stroke.width, stroke.height, &bits)
                                                : CreateDisplayBitmap(stroke.width, stroke.height);
    if (fill >= 0 && bits != nullptr)
        std::fill_n(static_cast<uint32_t*>(bits), static_cast<size_t>(stroke.width) * stroke.height,
                    DibPixel(fill));
    HGDIOBJ displaced = SelectObject(memory, bitmap);
    // A bitmap the window did not paint reads as black, an answer where
    // "False" is right: the selection fails when the bitmap could not be
    // made, and PrintWindow alone does not tell (under Wine it reports
    // success for a window that is gone, and a window destroyed while the
    // call waited leaves the bitmap as it was made). What the window leaves
    // changed in the context (its origin, clipping, objects) is undone
    // before the next painting.
    const int saved = displaced != nullptr ? SaveDC(memory) : 0;
    const bool selected =
        saved != 0 && SetViewportOrgEx(memory, -stroke.corner.x, -stroke.corner.y, nullptr);
    const bool printed = selected && PrintWindow(window, memory, stroke.flags);
    const bool there = IsWindow(window);

    // The context as it was, its bitmap given back; the bitmap deleted
    // unless the window painted it.
    if (saved != 0) RestoreDC(memory, saved);
    if (displaced != nullptr) SelectObject(memory, displaced);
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

// The picture record of a canvas painted in `like`'s place.
WindowPicture PictureOf(const WindowPicture& like, PixelPath path, const Canvas& canvas) {
    WindowPicture picture = like;
    picture.path = path;
    picture.bitmap = canvas.bitmap;
    picture.bits = static_cast<const uint8_t*>(canvas.bits);
    return picture;
}

// One capture's paintings of one stroke: the window, its geometry as read
// before the first painting, and when that painting began.
struct Sitting {
    HWND window;
    HDC memory;  // every painting's context
    Geometry geometry;
    Stroke stroke;
    DWORD startedMs;  // GetTickCount before the first painting
};

// Before any painting after the first: a window whose paintings so far took
// longer than a hung window may keep a call waiting is not asked again, and
// one minimised, restoring or resized since the first is not painted at all
// (its black picture was its state's, not its content).
CaptureFault MayPaintAgain(const Sitting& s) {
    if (GetTickCount() - s.startedMs > kAnswerTimeoutMs) return CaptureFault::NotAnswering;
    return CheckUnchanged(s.window, s.geometry);
}

// A picture just painted, kept only when its client area holds something:
// else, or when it can't be read, *kept false and the picture freed.
CaptureFault KeepUnlessClientBlack(WindowPicture* painted, bool* kept) {
    bool black = false;
    const bool read = ClientIsBlack(*painted, &black);
    *kept = read && !black;
    if (!*kept) FreeWindowPicture(painted);
    return read ? CaptureFault::None : CaptureFault::NoPicture;
}

// A picture whose client area is all black, painted once more asking for
// the full content; *replaced when that picture's client area holds
// something and took the first one's place.
CaptureFault TakeFullContent(const Sitting& s, WindowPicture* picture, bool* replaced) {
    *replaced = false;
    const CaptureFault allowed = MayPaintAgain(s);
    if (allowed != CaptureFault::None) return allowed;
    Stroke full = s.stroke;
    full.flags |= PW_RENDERFULLCONTENT;
    Canvas canvas;
    const Painting painting = Paint(s.window, s.memory, full, picture->path, -1, &canvas);
    // Refused where the system does not know the flag: the first picture is
    // all there is.
    if (painting == Painting::Refused) return CaptureFault::None;
    if (painting != Painting::Done) return FaultOf(painting);
    WindowPicture taken = PictureOf(*picture, picture->path, canvas);
    bool kept = false;
    const CaptureFault fault = KeepUnlessClientBlack(&taken, &kept);
    if (!kept) return fault;
    FreeWindowPicture(picture);
    *picture = taken;
    *replaced = true;
    return CaptureFault::None;
}

// What a painting over a marker colour came back as.
enum class OverMarker { Untouched, Black, Other };

CaptureFault PaintOverMarker(const Sitting& s, const Stroke& stroke, const WindowPicture& like,
                             int32_t marker, OverMarker* outcome) {
    const CaptureFault allowed = MayPaintAgain(s);
    if (allowed != CaptureFault::None) return allowed;
    Canvas canvas;
    const Painting painting =
        Paint(s.window, s.memory, stroke, PixelPath::InPlace, marker, &canvas);
    if (painting != Painting::Done) return FaultOf(painting);
    WindowPicture marked = PictureOf(like, PixelPath::InPlace, canvas);
    marked.width = stroke.width;
    marked.height = stroke.height;
    const RECT all = {0, 0, marked.width, marked.height};
    bool untouched = false, blackOrMarker = false;
    const bool read = PartIsAll(marked, all, marker, marker, &untouched) &&
                      PartIsAll(marked, all, 0x000000, marker, &blackOrMarker);
    FreeWindowPicture(&marked);
    if (!read) return CaptureFault::NoPicture;
    *outcome = untouched       ? OverMarker::Untouched
               : blackOrMarker ? OverMarker::Black
                               : OverMarker::Other;
    return CaptureFault::None;
}

// A picture black all over is a window that paints black only if the same
// stroke painted over a marker comes back black where it changed; one that
// paints anything but black over it paints otherwise from one painting to
// the next. Where the stroke stays the marker, the whole window painted
// over a second marker tells whether it paints at all: no pixel is read of
// that picture, so where it lays out its client area does not matter. A
// window that paints elsewhere left the stroke unpainted, which reads black.
CaptureFault CheckSomethingPainted(const Sitting& s, const WindowPicture& picture) {
    OverMarker outcome = OverMarker::Untouched;
    CaptureFault fault = PaintOverMarker(s, s.stroke, picture, kMarkerColor, &outcome);
    if (fault != CaptureFault::None) return fault;
    if (outcome == OverMarker::Other) return CaptureFault::Changed;
    if (outcome == OverMarker::Black) return CaptureFault::None;
    const Geometry& g = s.geometry;
    fault =
        PaintOverMarker(s, {g.width, g.height, {0, 0}, 0}, picture, kSecondMarkerColor, &outcome);
    if (fault != CaptureFault::None) return fault;
    return outcome == OverMarker::Untouched ? CaptureFault::PaintedNothing : CaptureFault::None;
}

// The decisions about the picture actually painted, each on the same
// stroke: a window with content in its client area costs one scan that
// stops at the first pixel that is not black; the paintings once more
// happen only for black pictures.
CaptureFault Settle(const Sitting& s, WindowPicture* picture) {
    bool clientBlack = false;
    if (!ClientIsBlack(*picture, &clientBlack)) return CaptureFault::NoPicture;
    const RECT client = ClientPart(*picture);
    if (!clientBlack && client.left < client.right) return CaptureFault::None;
    if (clientBlack) {
        bool replaced = false;
        const CaptureFault fault = TakeFullContent(s, picture, &replaced);
        if (fault != CaptureFault::None || replaced) return fault;
    }
    bool allBlack = false;
    if (!PictureIsBlack(*picture, &allBlack)) return CaptureFault::NoPicture;
    return allBlack ? CheckSomethingPainted(s, *picture) : CaptureFault::None;
}

// The client area in the coordinates its offset is from.
PixelRect ClientRect(const ClientOffset& offset, int32_t clientWidth, int32_t clientHeight) {
    const auto end = [](int32_t from, int32_t length) {
        return static_cast<int32_t>(std::min<int64_t>(int64_t{from} + length, INT32_MAX));
    };
    return {offset.dx, offset.dy, end(offset.dx, clientWidth), end(offset.dy, clientHeight)};
}

// The part of a client rectangle that lies in the window, in window
// coordinates; empty when the rectangle is empty once moved or lies outside
// the window.
PixelRect PartToPaint(const Geometry& g, const RECT& clientArea) {
    const PixelRect moved = {
        AddWrapping(clientArea.left, g.offset.dx), AddWrapping(clientArea.top, g.offset.dy),
        AddWrapping(clientArea.right, g.offset.dx), AddWrapping(clientArea.bottom, g.offset.dy)};
    return Intersection(moved, {0, 0, g.width, g.height});
}

// What is painted of the window for a part of it: the part alone, in client
// coordinates and without the frame where it lies in the client area alone.
// A part that holds no pixel of the window is read from nothing, and the
// whole window is painted only to tell whether it paints at all.
Stroke StrokeFor(const Geometry& g, const PixelRect& part) {
    if (IsEmpty(part)) return {g.width, g.height, {0, 0}, 0};
    const bool clientOnly = Contains(ClientRect(g.offset, g.clientWidth, g.clientHeight), part);
    return {part.right - part.left, part.bottom - part.top,
            clientOnly ? POINT{part.left - g.offset.dx, part.top - g.offset.dy}
                       : POINT{part.left, part.top},
            clientOnly ? static_cast<UINT>(PW_CLIENTONLY) : 0u};
}

// The checks before any painting, the paintings and the decisions about
// them, and the check after, in the calling thread's present DPI awareness.
// `clientArea` null: the whole window.
CaptureFault Capture(HWND window, const RECT* clientArea, PixelPath path, WindowPicture* picture) {
    Geometry g;
    CaptureFault fault = ReadGeometry(window, &g);
    if (fault != CaptureFault::None) return fault;
    if (g.minimised) return CaptureFault::Minimised;
    if (!WindowAnswers(window))
        return IsWindow(window) ? CaptureFault::NotAnswering : CaptureFault::NoWindow;
    // Read again: the window may have changed while it kept the check waiting.
    fault = ReadGeometry(window, &g);
    if (fault != CaptureFault::None) return fault;
    if (g.minimised) return CaptureFault::Minimised;
    const PixelRect part = clientArea ? PartToPaint(g, *clientArea) : PixelRect{0, 0, 0, 0};
    const Stroke stroke = StrokeFor(g, part);
    // The offset is the client origin seen from the picture's corner.
    const PixelRect corner = IsEmpty(part) ? PixelRect{0, 0, 0, 0} : part;
    WindowPicture taken = {
        stroke.width,  stroke.height,  {g.offset.dx - corner.left, g.offset.dy - corner.top},
        g.clientWidth, g.clientHeight, path,
        nullptr,       nullptr};
    // One memory context for every painting of the capture.
    HDC memory = CreateCompatibleDC(nullptr);
    if (memory == nullptr) return CaptureFault::NoPicture;
    taken.path = PathOf(path, memory);
    // A window of no width or height has no pixels and is not asked to paint.
    if (stroke.width <= 0 || stroke.height <= 0) {
        DeleteDC(memory);
        *picture = taken;
        return CaptureFault::None;
    }
    const Sitting sitting = {window, memory, g, stroke, GetTickCount()};
    Canvas canvas;
    const Painting first = Paint(window, memory, stroke, taken.path, -1, &canvas);
    fault = first == Painting::Done ? CaptureFault::None : FaultOf(first);
    if (fault == CaptureFault::None) {
        taken = PictureOf(taken, taken.path, canvas);
        fault = Settle(sitting, &taken);
        if (fault != CaptureFault::None) FreeWindowPicture(&taken);
    }
    DeleteDC(memory);
    if (fault != CaptureFault::None) return fault;
    // Checked as soon after the painting as can be: a window minimised and
    // restored again between the two can't be told from one never minimised.
    fault = CheckUnchanged(window, g);
    if (fault != CaptureFault::None) {
        FreeWindowPicture(&taken);
        return fault;
    }
    *picture = taken;
    return fault;
}

CaptureFault CaptureInWindowDpi(HWND window, const RECT* clientArea, PixelPath path,
                                WindowPicture* picture) {
    const DpiScope dpi = EnterWindowDpi(window);
    const CaptureFault outcome = Capture(window, clientArea, path, picture);
    LeaveDpi(dpi);
    return outcome;
}

bool Report(CaptureFault outcome, CaptureFault* fault) {
    if (fault != nullptr) *fault = outcome;
    return outcome == CaptureFault::None;
}

}  // namespace

bool CaptureWindowPicture(HWND window, PixelPath path, WindowPicture* picture,
                          CaptureFault* fault) {
    return Report(CaptureInWindowDpi(window, nullptr, path, picture), fault);
}

bool CaptureWindowPart(HWND window, const RECT& area, PixelPath path, WindowPicture* picture,
                       CaptureFault* fault) {
    return Report(CaptureInWindowDpi(window, &area, path, picture), fault);
}
