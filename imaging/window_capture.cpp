// How a capture goes, for the whole window or the part of it a call reads:
//
//  1. Take the window's DPI awareness for the call, so that its rectangle,
//     client area and picture are all in its own pixels.
//  2. A minimised window is not asked to paint (Minimised), nor one whose
//     thread takes no message within 2 s (NotAnswering; a handle of no
//     window: NoWindow). Then read its rectangle, client area and state at
//     once (GetWindowInfo), minimised meanwhile included.
//  3. Cut the call's client rectangle to the window: that part is painted,
//     in client coordinates and without the frame (PW_CLIENTONLY) where it
//     lies in the client area alone. A window without pixels is NoPixels;
//     a part outside the window has the whole window painted, only to tell
//     whether it paints at all.
//  4. Paint it once into a new bitmap of the part's size (a 32-bit section
//     read in place, or at other screen depths a bitmap of the display's
//     format, converted when read), through one memory context whose
//     origin puts the part's corner at (0, 0).
//  5. Settle a black picture on the same part. A black client area beside
//     a frame that holds something is painted again asking for its full
//     content (GPU-drawn windows need it), taken when it holds anything. A
//     picture black all over is painted again over a marker colour, asking
//     for the full content too: black where the marker changed is a window
//     that paints black there; other colours in the client part are its
//     full content, taken (painted once more over nothing where the window
//     left some of the marker, or for a picture not of 32-bit pixels);
//     other colours only elsewhere: it paints otherwise each time, Changed.
//     Where the marker stays everywhere, a window painted whole painted
//     nothing (PaintedNothing); for a part the whole window is painted over
//     a second marker: one that stays everywhere is PaintedNothing, else the
//     window left the part unpainted, which reads black.
//  6. Before each painting after the first: none once the paintings took
//     more than 2 s (NotAnswering), and none of a window changed since.
//  7. After the last, read the window again: it must be there, not
//     minimised, of the size, client offset and client size read in step 2
//     (it may have moved): else Changed.
//  Every context, bitmap and selection is given back on every road, by its
//  owner, in the order Win32 needs.
#include "imaging/window_capture.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "imaging/window_checks.h"
#include "imaging/window_dpi.h"

namespace {

// A side of a rectangle as GDI takes it, or -1 when it does not fit.
int32_t Extent(LONG from, LONG to) {
    const int64_t extent = static_cast<int64_t>(to) - from;
    return extent > INT32_MAX ? -1 : static_cast<int32_t>(extent);
}

// The path the screen's depth asks for, which is every window's: asked of
// the capture's memory context, compatible with the screen, which reports
// the screen's capabilities and, unlike the window's own context, costs no
// round trip for the window's visible region.
PixelPath PathOf(PathRequest wanted, HDC memory) {
    if (wanted != PathRequest::ByScreenDepth)
        return wanted == PathRequest::InPlace ? PixelPath::InPlace : PixelPath::Converted;
    const int bits = GetDeviceCaps(memory, BITSPIXEL) * GetDeviceCaps(memory, PLANES);
    return bits == 24 || bits == 32 ? PixelPath::InPlace : PixelPath::Converted;
}

// A bitmap in the display's own format, made on the screen's context: one
// made on a memory context takes its monochrome bitmap's format.
OwnedBitmap CreateDisplayBitmap(int32_t width, int32_t height) {
    const WindowDc screen(nullptr);
    if (screen.get() == nullptr) return OwnedBitmap();
    return OwnedBitmap(CreateCompatibleBitmap(screen.get(), width, height));
}

// A 32-bit DIB section, rows top-down: a scan from the top row reads memory
// forward, which the processor fetches ahead of it. `*bits` is the top row.
OwnedBitmap CreateSection(int32_t width, int32_t height, void** bits) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // negative: top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return OwnedBitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0));
}

// The colour a picture is filled with before the window paints over it, to
// see whether it paints anything: the colour of no usual window's picture.
constexpr int32_t kMarkerColor = 0x3CC35A;
// The second, for a window that left the first as it was: one that paints
// the first colour itself, or none at all.
constexpr int32_t kSecondMarkerColor = 0xA5369C;

// The window as one read gives it: its rectangle's size, the client origin
// within it, the client area's size and whether it is minimised, all of
// one moment, however the window moves meanwhile.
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
    if (width < 0 || height < 0) return CaptureFault::OutOfMemory;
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

// What one painting is asked for: `width` x `height` pixels whose corner is
// the point `corner` of the coordinates PrintWindow's `flags` paint in (the
// window's, or the client area's with PW_CLIENTONLY).
struct PaintRequest {
    int32_t width;
    int32_t height;
    POINT corner;
    UINT flags;
};

// What every painting of one capture shares: the window, its geometry as
// read before the first painting, what the first painting was asked for,
// the one memory context, and when the first painting began.
struct CaptureJob {
    HWND window;
    HDC memory;
    Geometry geometry;
    PaintRequest request;
    DWORD startedMs;  // GetTickCount before the first painting
};

// A picture of `like`'s place and size, holding nothing yet.
WindowPicture EmptyPictureLike(const WindowPicture& like) {
    WindowPicture place;
    place.width = like.width;
    place.height = like.height;
    place.offset = like.offset;
    place.clientWidth = like.clientWidth;
    place.clientHeight = like.clientHeight;
    place.path = like.path;
    return place;
}

// The window painted once into `bitmap`, the context's origin moved so that
// the request's corner lands at (0, 0). The context is left as it was.
CaptureFault PaintInto(const CaptureJob& job, const PaintRequest& request, HBITMAP bitmap) {
    // A bitmap the window did not paint reads as black, an answer where
    // "False" is right, and PrintWindow alone does not tell: under Wine it
    // reports success for a window that is gone, and a window destroyed
    // while the call waited leaves the bitmap as it was made. What the
    // window leaves changed in the context (its origin, clipping, objects) is
    // undone before the bitmap leaves it.
    bool printed = false;
    {
        const Selection selected(job.memory, bitmap);
        if (!selected.done()) return CaptureFault::NoPicture;
        const SavedDcState state(job.memory);
        if (!state.done() ||
            !SetViewportOrgEx(job.memory, -request.corner.x, -request.corner.y, nullptr))
            return CaptureFault::NoPicture;
        printed = PrintWindow(job.window, job.memory, request.flags) != 0;
    }
    if (!IsWindow(job.window)) return CaptureFault::NoWindow;
    if (!printed) return CaptureFault::PaintingRefused;
    // A section's rows are read directly: no drawing may still be queued.
    GdiFlush();
    return CaptureFault::None;
}

// A new bitmap of the request's size and the path's kind for `picture`,
// which keeps its place: InPlace a 32-bit section, all 0; Converted one of
// the display's format.
CaptureFault NewBitmap(const PaintRequest& request, PixelPath path, WindowPicture* picture) {
    if (!PictureFits(request.width, request.height, static_cast<int64_t>(request.width) * 4))
        return CaptureFault::OutOfMemory;
    void* bits = nullptr;
    OwnedBitmap bitmap = path == PixelPath::InPlace
                             ? CreateSection(request.width, request.height, &bits)
                             : CreateDisplayBitmap(request.width, request.height);
    if (!bitmap) return CaptureFault::NoPicture;
    picture->width = request.width;
    picture->height = request.height;
    picture->path = path;
    picture->bitmap = std::move(bitmap);
    picture->bits = static_cast<const uint8_t*>(bits);
    return CaptureFault::None;
}

// The window painted once into a new bitmap (NewBitmap).
CaptureFault Paint(const CaptureJob& job, const PaintRequest& request, PixelPath path,
                   WindowPicture* picture) {
    const CaptureFault fault = NewBitmap(request, path, picture);
    return fault == CaptureFault::None ? PaintInto(job, request, picture->bitmap.get()) : fault;
}

// Every pixel of a 32-bit picture, which the capture made, set to the
// 0xBBGGRR `color`.
void FillPicture(const WindowPicture& picture, int32_t color) {
    std::fill_n(reinterpret_cast<uint32_t*>(const_cast<uint8_t*>(picture.bits)),
                static_cast<size_t>(picture.width) * picture.height, DibPixel(color));
}

// Before any painting after the first (step 6).
CaptureFault MayPaintAgain(const CaptureJob& job) {
    if (GetTickCount() - job.startedMs > kAnswerTimeoutMs) return CaptureFault::NotAnswering;
    return CheckUnchanged(job.window, job.geometry);
}

// The first painting once more, asking for the full content; *replaced
// when that picture's client part holds something and took the first one's
// place.
CaptureFault TakeFullContent(const CaptureJob& job, WindowPicture* picture, bool* replaced) {
    CaptureFault fault = MayPaintAgain(job);
    if (fault != CaptureFault::None) return fault;
    PaintRequest full = job.request;
    full.flags |= PW_RENDERFULLCONTENT;
    WindowPicture taken = EmptyPictureLike(*picture);
    fault = Paint(job, full, picture->path, &taken);
    // Refused where the system does not know the flag: the first picture is
    // all there is.
    if (fault == CaptureFault::PaintingRefused) {
        *replaced = false;
        return CaptureFault::None;
    }
    if (fault != CaptureFault::None) return fault;
    bool black = false;
    fault = ClientIsBlack(taken, &black);
    if (fault != CaptureFault::None) return fault;
    *replaced = !black;
    if (!black) *picture = std::move(taken);
    return CaptureFault::None;
}

// What a painting over a marker colour came back as: the marker everywhere,
// black where it changed, or other colours too.
enum class OverMarker { Untouched, Black, Other };

// `request` painted into `marked`, a 32-bit picture of its size, filled with
// `marker` first.
CaptureFault PaintOverMarker(const CaptureJob& job, const PaintRequest& request, int32_t marker,
                             const WindowPicture& marked, OverMarker* outcome) {
    CaptureFault fault = MayPaintAgain(job);
    if (fault != CaptureFault::None) return fault;
    FillPicture(marked, marker);
    fault = PaintInto(job, request, marked.bitmap.get());
    if (fault != CaptureFault::None) return fault;
    const PixelRect all = {0, 0, marked.width, marked.height};
    bool untouched = false, blackOrMarker = false;
    fault = PartIsAll(marked, all, marker, marker, &untouched);
    if (fault == CaptureFault::None && !untouched)
        fault = PartIsAll(marked, all, 0x000000, marker, &blackOrMarker);
    if (fault != CaptureFault::None) return fault;
    *outcome = untouched       ? OverMarker::Untouched
               : blackOrMarker ? OverMarker::Black
                               : OverMarker::Other;
    return CaptureFault::None;
}

// *holds: whether some pixel of a 32-bit picture is the 0xBBGGRR `color`.
CaptureFault PictureHolds(const WindowPicture& picture, int32_t color, bool* holds) {
    PictureRows rows;
    const CaptureFault fault = ReadPictureRows(picture, 0, picture.height, &rows);
    if (fault != CaptureFault::None) return fault;
    *holds = ScanTopLeft(rows.span, MakeChannelWindow(color, 0)).x >= 0;
    return CaptureFault::None;
}

// A painting over the marker that asked for the full content came back
// with other colours than black. Where they lie in the client part, that is
// the full content: taken as it came when the window painted every pixel of
// it and it is of the picture's kind; else painted once more asking for it,
// over nothing as the first painting was, so that what the window leaves
// unpainted reads black. Other colours outside the client part only: the
// window paints otherwise each time.
CaptureFault TakeContentOverMarker(const CaptureJob& job, WindowPicture* marked,
                                   WindowPicture* picture) {
    const PixelRect client = ClientPartOf(*marked);
    bool clientBlack = true;
    CaptureFault fault = IsEmpty(client)
                             ? CaptureFault::None
                             : PartIsAll(*marked, client, 0x000000, kMarkerColor, &clientBlack);
    if (fault != CaptureFault::None) return fault;
    if (clientBlack) return CaptureFault::Changed;
    bool unpainted = false;
    fault = PictureHolds(*marked, kMarkerColor, &unpainted);
    if (fault != CaptureFault::None) return fault;
    if (!unpainted && picture->path == PixelPath::InPlace) {
        if (marked != picture) *picture = std::move(*marked);
        return CaptureFault::None;
    }
    bool replaced = false;
    fault = TakeFullContent(job, picture, &replaced);
    if (fault != CaptureFault::None) return fault;
    return replaced ? CaptureFault::None : CaptureFault::Changed;
}

// A picture black all over: the same request painted once more, over a
// marker and asking for the full content, tells a window that paints black
// (black where the marker changed: the picture stands) from one that
// paints nothing there (the marker everywhere) and from one whose full
// content is more than black. Where the marker stayed on a request short
// of the whole window, the whole window painted over a second marker tells
// a window that paints nothing from one that leaves the part unpainted,
// which reads black; no pixel is read of that picture, so where it lays
// out its client area does not matter. The marker is painted over in the
// picture's own section, already in memory, and the picture made black
// again where it stands; a converted picture has no section, so a new one.
CaptureFault SettleBlackPicture(const CaptureJob& job, WindowPicture* picture) {
    WindowPicture section;
    WindowPicture* marked = picture;
    CaptureFault fault = CaptureFault::None;
    if (picture->path != PixelPath::InPlace) {
        section = EmptyPictureLike(*picture);
        fault = NewBitmap(job.request, PixelPath::InPlace, &section);
        marked = &section;
    }
    PaintRequest full = job.request;
    full.flags |= PW_RENDERFULLCONTENT;
    OverMarker outcome = OverMarker::Untouched;
    if (fault == CaptureFault::None)
        fault = PaintOverMarker(job, full, kMarkerColor, *marked, &outcome);
    // Refused where the system does not know the flag: over the marker
    // without it, and there are no full contents to take.
    const bool fullAsked = fault != CaptureFault::PaintingRefused;
    if (!fullAsked) fault = PaintOverMarker(job, job.request, kMarkerColor, *marked, &outcome);
    if (fault != CaptureFault::None) return fault;
    if (outcome == OverMarker::Other)
        return fullAsked ? TakeContentOverMarker(job, marked, picture) : CaptureFault::Changed;
    if (outcome == OverMarker::Untouched) {
        const Geometry& g = job.geometry;
        if (job.request.width == g.width && job.request.height == g.height)
            return CaptureFault::PaintedNothing;
        const PaintRequest whole = {g.width, g.height, {0, 0}, 0};
        WindowPicture wholeMarked = EmptyPictureLike(*picture);
        fault = NewBitmap(whole, PixelPath::InPlace, &wholeMarked);
        if (fault == CaptureFault::None)
            fault = PaintOverMarker(job, whole, kSecondMarkerColor, wholeMarked, &outcome);
        if (fault != CaptureFault::None) return fault;
        if (outcome == OverMarker::Untouched) return CaptureFault::PaintedNothing;
    }
    // Black where the window paints black and where it left the part
    // unpainted: the first picture as it came, all black.
    if (marked == picture) FillPicture(*picture, 0x000000);
    return CaptureFault::None;
}

// Step 5: a window with content in its client part costs one scan that
// stops at the first pixel that is not black.
CaptureFault ResolveBlackPicture(const CaptureJob& job, WindowPicture* picture) {
    const PixelRect client = ClientPartOf(*picture);
    bool clientBlack = false;
    CaptureFault fault = ClientIsBlack(*picture, &clientBlack);
    if (fault != CaptureFault::None) return fault;
    if (!clientBlack && !IsEmpty(client)) return CaptureFault::None;
    // A part of the client area alone is black all over once its client
    // part is.
    const PixelRect all = {0, 0, picture->width, picture->height};
    bool allBlack = clientBlack && Contains(client, all);
    if (!allBlack) fault = PictureIsBlack(*picture, &allBlack);
    if (fault != CaptureFault::None) return fault;
    if (allBlack) return SettleBlackPicture(job, picture);
    // The frame holds something, so the window paints: only a black client
    // area's full content is in question.
    if (!clientBlack) return CaptureFault::None;
    bool replaced = false;
    return TakeFullContent(job, picture, &replaced);
}

// Step 3: the part alone, in client coordinates where it lies in the client
// area alone; the whole window for a part with no pixel of the window.
PaintRequest PaintRequestFor(const Geometry& g, const PixelRect& part) {
    if (IsEmpty(part)) return {g.width, g.height, {0, 0}, 0};
    const PixelRect client =
        PartInPicture(g.offset, {0, 0, g.clientWidth, g.clientHeight}, g.width, g.height);
    const bool clientOnly = Contains(client, part);
    const PixelPoint corner = clientOnly ? ToClient(g.offset, PixelPoint{part.left, part.top})
                                         : PixelPoint{part.left, part.top};
    return {part.right - part.left, part.bottom - part.top, POINT{corner.x, corner.y},
            clientOnly ? static_cast<UINT>(PW_CLIENTONLY) : 0u};
}

// Step 2. Each question costs a round trip to the server (a whole read of
// the window several): a handle of no window is only asked whether it
// names one when it answers nothing.
CaptureFault ReadReadyWindow(HWND window, Geometry* g) {
    if (IsIconic(window)) return CaptureFault::Minimised;
    if (!WindowAnswers(window))
        return IsWindow(window) ? CaptureFault::NotAnswering : CaptureFault::NoWindow;
    const CaptureFault fault = ReadGeometry(window, g);
    if (fault != CaptureFault::None) return fault;
    return g->minimised ? CaptureFault::Minimised : CaptureFault::None;
}

// Steps 2 to 7. `clientArea` null: the whole window.
CaptureFault Capture(HWND window, const PixelRect* clientArea, PathRequest path,
                     WindowPicture* picture) {
    const ScopedDpiAwareness dpi = WindowDpiAwareness(window);
    Geometry g;
    CaptureFault fault = ReadReadyWindow(window, &g);
    if (fault != CaptureFault::None) return fault;
    if (g.width <= 0 || g.height <= 0) return CaptureFault::NoPixels;
    const PixelRect part = clientArea ? PartInPicture(g.offset, *clientArea, g.width, g.height)
                                      : PixelRect{0, 0, 0, 0};
    const PaintRequest request = PaintRequestFor(g, part);
    const OwnedMemoryDc memory(CreateCompatibleDC(nullptr));
    if (!memory) return CaptureFault::NoPicture;
    WindowPicture taken;
    // The client origin seen from the painted part's corner.
    taken.offset = OffsetInPart(g.offset, part);
    taken.clientWidth = g.clientWidth;
    taken.clientHeight = g.clientHeight;
    const CaptureJob job = {window, memory.get(), g, request, GetTickCount()};
    fault = Paint(job, request, PathOf(path, memory.get()), &taken);
    if (fault == CaptureFault::None) fault = ResolveBlackPicture(job, &taken);
    // Checked as soon after the painting as can be: a window minimised and
    // restored again between the two can't be told from one never minimised.
    if (fault == CaptureFault::None) fault = CheckUnchanged(window, g);
    if (fault == CaptureFault::None) *picture = std::move(taken);
    return fault;
}

}  // namespace

CaptureFault CaptureWindowPicture(HWND window, PathRequest path, WindowPicture* picture) {
    return Capture(window, nullptr, path, picture);
}

CaptureFault CaptureWindowPart(HWND window, const PixelRect& clientArea, PathRequest path,
                               WindowPicture* picture) {
    return Capture(window, &clientArea, path, picture);
}
