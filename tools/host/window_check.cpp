/*
 * Tells whether the picture captured from a window agrees with the screen, as report lines and an
 * exit code. CheckWindow switches to the window's DPI before anything is measured, then Check
 * captures the picture, has CompareWithScreen count the differing pixels and picks a verdict. The
 * comparison is limited to the rectangles UncoveredRects finds, since elsewhere the screen shows
 * other windows. Failures of the capture are turned into text and code through one table, which
 * CaptureFaultText shares.
 */
#include "tools/host/window_check.h"

#include <algorithm>
#include <vector>

#include "imaging/pixel_buffer.h"
#include "imaging/window_checks.h"
#include "imaging/window_dpi.h"
#include "tools/host/exit_codes.h"
#include "tools/host/screen_picture.h"
#include "tools/host/window_list.h"

namespace {

struct FaultVerdict {
    CaptureFault fault;
    int code;
    const char* text;
};

// VerdictOf falls back on the last row, so NoPicture has to stay last when rows are added.
const FaultVerdict kFaultVerdicts[] = {
    {CaptureFault::NoWindow, kNoSuchWindow, "no such window"},
    {CaptureFault::Minimised, kMinimised,
     "minimised: it has nothing to paint (restored, it may stay covered or off the screen)"},
    {CaptureFault::NotAnswering, kNotAnswering,
     "not answering: its thread took no message within 2 s (hung or busy)"},
    {CaptureFault::PaintedNothing, kPaintedNothing,
     "painted nothing into its picture (under Wine, as every window of another process)"},
    {CaptureFault::Changed, kCaptureFailed,
     "changed while it painted (minimised, resized or its client area moved): try again"},
    {CaptureFault::NoPicture, kCaptureFailed,
     "no picture could be made (no memory or GDI objects left)"},
};

static_assert(kAnswerTimeoutMs == 2000, "the not-answering text names the bound");

// CaptureFault::None has no row and so gets the fallback too. The reference points into the static
// table and stays valid.
const FaultVerdict& VerdictOf(CaptureFault fault) {
    for (const FaultVerdict& v : kFaultVerdicts) {
        if (v.fault == fault) return v;
    }
    return kFaultVerdicts[std::size(kFaultVerdicts) - 1];
}

// The origin is negative when a monitor stands left of or above the primary one: left -1920 with a
// width of 3840 gives right 1920.
RECT VirtualScreen() {
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
            top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

// `area` (screen coordinates) where the screen shows `window` there: on the
// screen and under no visible window above it in the Z order, nor above one
// of its ancestors, and within each ancestor's client area.
std::vector<RECT> UncoveredRects(HWND window, const RECT& area) {
    const RECT screen = VirtualScreen();
    RECT shown;
    if (!IntersectRect(&shown, &area, &screen)) return {};
    HRGN region = CreateRectRgnIndirect(&shown);
    HRGN other = CreateRectRgn(0, 0, 0, 0);
    // Climbs from the window to its top-level ancestor. At each level the siblings above are cut
    // away, then the rest is clipped to the parent's client area, because a child is hidden both
    // by what covers its ancestors and by their edges.
    for (HWND w = window; w != nullptr;) {
        for (HWND above = GetWindow(w, GW_HWNDPREV); above != nullptr;
             above = GetWindow(above, GW_HWNDPREV)) {
            RECT r;
            // A window counts with its whole bounding rectangle. One that vanished during the walk
            // is passed over like a hidden one.
            if (!IsWindowVisible(above) || !GetWindowRect(above, &r)) continue;
            SetRectRgn(other, r.left, r.top, r.right, r.bottom);
            // An area from x 0 to 240 under a window that begins at x 180 keeps 0 to 180; a window
            // over its middle splits it into several rectangles.
            CombineRgn(region, region, other, RGN_DIFF);
        }
        // GA_PARENT gives the parent and not the owner; for a top-level window that is the
        // desktop, where the climb ends.
        HWND parent = GetAncestor(w, GA_PARENT);
        if (parent == nullptr || parent == GetDesktopWindow()) break;
        RECT client;
        GetClientRect(parent, &client);
        MapWindowPoints(parent, nullptr, reinterpret_cast<POINT*>(&client), 2);
        SetRectRgn(other, client.left, client.top, client.right, client.bottom);
        CombineRgn(region, region, other, RGN_AND);
        w = parent;
    }
    std::vector<RECT> rects;
    // The first call asks for the size in bytes, the second fills the buffer. A size of 0 means
    // failure and leaves `rects` empty, as does a region with nothing left.
    const DWORD size = GetRegionData(region, 0, nullptr);
    std::vector<char> data(size);
    auto* header = reinterpret_cast<RGNDATA*>(data.data());
    if (size >= sizeof(RGNDATAHEADER) && GetRegionData(region, size, header) == size) {
        const RECT* first = reinterpret_cast<const RECT*>(header->Buffer);
        rects.assign(first, first + header->rdh.nCount);
    }
    DeleteObject(other);
    DeleteObject(region);
    return rects;
}

// How the window is scaled; true when the screen shows it at another scale
// than its own pixels.
bool PrintScale(HWND window, std::ostream& out) {
    WindowScale scale;
    if (!ReadWindowScale(window, &scale)) {
        out << "scale: not told by this system; client coordinates are the window's own pixels\n";
        return false;
    }
    const char* kinds[] = {"DPI-unaware", "system DPI-aware", "per-monitor DPI-aware"};
    // Guards the index into `kinds`; a value outside 0 to 2 is reported as unknown.
    const bool known = scale.awareness >= 0 && scale.awareness < 3;
    // 96 dots per inch count as 100 %, so 144 prints as 150 %.
    out << "scale: " << scale.windowDpi << " dots per inch (" << scale.windowDpi * 100 / 96
        << " %), " << (known ? kinds[scale.awareness] : "of unknown DPI awareness");
    if (scale.windowDpi == scale.systemDpi) {
        out << ", as the screen";
    } else {
        // The ratio of the two: a window at 96 on a screen at 144 is shown at 144 * 100 / 96 = 150
        // %.
        out << "; the screen has " << scale.systemDpi << ", at which Windows shows the window at "
            << scale.systemDpi * 100 / scale.windowDpi << " %";
    }
    out << "; client coordinates are the window's own pixels\n";
    return scale.windowDpi != scale.systemDpi;
}

int Check(HWND window, const std::string& handleText, std::ostream& out) {
    WindowRow row;
    if (!IsWindow(window) || !ReadWindowRow(window, &row)) {
        out << "not readable: " << CaptureFaultText(CaptureFault::NoWindow) << "\n";
        return kNoSuchWindow;
    }
    out << "window " << handleText << ": " << row.className << " \"" << row.title
        << "\", client area " << row.clientSize.cx << " x " << row.clientSize.cy << "\n";
    const bool scaled = PrintScale(window, out);
    WindowPicture picture;
    CaptureFault fault = CaptureFault::None;
    bool black = false;
    if (!CaptureWindowPicture(window, PixelPath::ByScreenDepth, &picture, &fault) ||
        !ClientIsBlack(picture, &black)) {
        // A fault still None means that the capture worked and ClientIsBlack failed, so there is a
        // picture to free before the failure is reported as NoPicture.
        if (fault == CaptureFault::None) {
            FreeWindowPicture(&picture);
            fault = CaptureFault::NoPicture;
        }
        const FaultVerdict& verdict = VerdictOf(fault);
        out << "not readable: " << verdict.text << "\n";
        return verdict.code;
    }
    out << "picture: " << picture.width << " x " << picture.height << " pixels, client area at "
        << picture.offset.dx << "," << picture.offset.dy << (black ? ", all black" : "") << "\n";
    ScreenComparison screen = {};
    bool compared = false;
    // Tested first, because picture and screen pixels do not correspond one to one at different
    // scales and a count of differences would mean nothing.
    if (scaled) {
        out << "screen: not compared, as the window's pixels are not the screen's\n";
    } else if (!CompareWithScreen(window, picture, &screen)) {
        out << "screen: not compared, as its pixels could not be read\n";
    } else if (screen.compared == 0) {
        out << "screen: no client pixel uncovered on the screen, nothing to compare\n";
    } else {
        out << "screen: " << screen.compared << " client pixels uncovered on the screen, "
            << screen.differing << " of them differing from the picture\n";
        compared = true;
    }
    // The verdicts below need just the counts and `black`, so the picture is freed once, ahead of
    // the returns.
    FreeWindowPicture(&picture);
    // Comes before the test for differences, since a black picture over visible content differs as
    // well and would get the more general verdict. A window that is black on the screen too has
    // content 0 and does not count as GPU-drawn.
    if (compared && black && screen.content > 0) {
        out << "GPU-drawn: its picture's client area is black where the screen shows content; "
               "the commands read black (turn the program's hardware acceleration off)\n";
        return kGpuDrawn;
    }
    if (compared && screen.differing > 0) {
        out << "differs: the commands read its picture, which is not what the screen shows "
               "(snapshot writes the picture)\n";
        return kDiffersFromScreen;
    }
    // Also reached when nothing was compared; the verdict then rests on the capture alone.
    out << "readable: the commands read what the window paints of itself\n";
    return kOk;
}

}  // namespace

const char* CaptureFaultText(CaptureFault fault) { return VerdictOf(fault).text; }

// True with `compared` 0 means that no client pixel is uncovered; false means that the position or
// the pixels could not be read, and the counts are then not to be used.
bool CompareWithScreen(HWND window, const WindowPicture& picture, ScreenComparison* comparison) {
    POINT origin = {0, 0};
    if (!ClientToScreen(window, &origin)) return false;
    // The client part of the picture, where it lies on the screen.
    const RECT part = ClientPart(picture);
    // The shift from picture to screen coordinates. With the client origin at screen (48, 90) and
    // at (8, 50) in the picture it is (40, 40).
    const LONG dx = origin.x - picture.offset.dx, dy = origin.y - picture.offset.dy;
    const RECT area = {part.left + dx, part.top + dy, part.right + dx, part.bottom + dy};
    const std::vector<RECT> rects = UncoveredRects(window, area);
    *comparison = {0, 0, 0};
    if (rects.empty()) return true;
    // One copy of the bounding box serves all rectangles; covered pixels inside it are copied but
    // not visited below.
    RECT box = rects[0];
    for (const RECT& r : rects) UnionRect(&box, &box, &r);

    HBITMAP screen = CopyScreenRect(box, 0);
    PixelBuffer shown;
    PictureRows rows;
    const bool read = ExtractPixelBuffer(screen, &shown);
    // Deleted before the result is looked at, so that the failing path frees it too.
    DeleteObject(screen);
    if (!read) return false;
    if (!ReadPictureRows(picture, 0, picture.height, &rows)) {
        ReleasePixelBuffer(&shown);
        return false;
    }
    const PixelSpan onScreen = PixelSpanOf(shown);
    // The rectangles of a region do not overlap, so no pixel is counted twice.
    for (const RECT& r : rects) {
        for (LONG y = r.top; y < r.bottom; ++y) {
            for (LONG x = r.left; x < r.right; ++x) {
                // The same screen point is looked up twice: relative to the box in the copy, and
                // less the shift in the picture.
                const int32_t seen = ColorAt(onScreen, x - box.left, y - box.top);
                ++comparison->compared;
                comparison->differing += seen != ColorAt(rows.span, x - dx, y - dy);
                comparison->content += seen != 0;
            }
        }
    }
    ReleasePictureRows(&rows);
    ReleasePixelBuffer(&shown);
    return true;
}

int CheckWindow(HWND window, const std::string& handleText, std::ostream& out) {
    // The window's rectangle, client area and screen position in its own
    // pixels, as the commands read them.
    const DpiScope dpi = EnterWindowDpi(window);
    // The code is kept until LeaveDpi has undone the switch; an early return between the two calls
    // would leave it in force.
    const int code = Check(window, handleText, out);
    LeaveDpi(dpi);
    return code;
}
