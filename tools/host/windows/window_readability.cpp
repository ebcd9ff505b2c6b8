/*
 * Judges whether a window can be read by capturing its picture and setting it beside the uncovered
 * part of the screen. CheckWindow switches the thread to the window's DPI awareness and runs
 * Check, which prints its findings as it goes and ends with a verdict that is also the exit code.
 * A failed capture ends the report early, while a comparison that can't be made does not.
 * CompareWithScreen takes the visible rectangles from UncoveredRects and walks them in screen
 * coordinates, mapping each pixel back into the picture.
 */
#include "tools/host/windows/window_readability.h"

#include <algorithm>
#include <vector>

#include "imaging/pixel_buffer.h"
#include "imaging/window_checks.h"
#include "imaging/window_dpi.h"
#include "tools/host/pictures/screen_picture.h"
#include "tools/host/verbs/exit_codes.h"
#include "tools/host/windows/window_list.h"

namespace {

// With several monitors, left and top are negative when one lies left of or above the primary, so
// the size is added to them to get the far edges.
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
    const OwnedRegion region(CreateRectRgnIndirect(&shown));
    const OwnedRegion other(CreateRectRgn(0, 0, 0, 0));
    if (!region || !other) return {};
    // Each round handles one level of the window tree: it cuts away the siblings above w, clips to
    // the parent's client area, then goes on with the parent, whose own siblings may cover the
    // window too. An area from x 100 to 300 under a sibling that starts at 250 keeps 100 to 250.
    for (HWND w = window; w != nullptr;) {
        for (HWND above = GetWindow(w, GW_HWNDPREV); above != nullptr;
             above = GetWindow(above, GW_HWNDPREV)) {
            RECT r;
            if (!IsWindowVisible(above) || !GetWindowRect(above, &r)) continue;
            SetRectRgn(other.get(), r.left, r.top, r.right, r.bottom);
            CombineRgn(region.get(), region.get(), other.get(), RGN_DIFF);
        }
        // For a top-level window GA_PARENT gives the desktop, not the owner as GetParent would, so
        // the climb ends there.
        HWND parent = GetAncestor(w, GA_PARENT);
        if (parent == nullptr || parent == GetDesktopWindow()) break;
        RECT client;
        GetClientRect(parent, &client);
        MapWindowPoints(parent, nullptr, reinterpret_cast<POINT*>(&client), 2);
        SetRectRgn(other.get(), client.left, client.top, client.right, client.bottom);
        CombineRgn(region.get(), region.get(), other.get(), RGN_AND);
        w = parent;
    }
    std::vector<RECT> rects;
    // The first call, without a buffer, only tells the size needed; the second fills the buffer
    // and returns that size again when it succeeds.
    const DWORD size = GetRegionData(region.get(), 0, nullptr);
    std::vector<char> data(size);
    auto* header = reinterpret_cast<RGNDATA*>(data.data());
    if (size >= sizeof(RGNDATAHEADER) && GetRegionData(region.get(), size, header) == size) {
        // The rectangles of a region don't overlap, so a caller that walks them all meets each
        // pixel once.
        const RECT* first = reinterpret_cast<const RECT*>(header->Buffer);
        rects.assign(first, first + header->rdh.nCount);
    }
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
    // Guards the index into kinds, which has names for 0 to 2 only.
    const bool known = scale.awareness >= 0 && scale.awareness < 3;
    out << "scale: " << scale.windowDpi << " dots per inch (" << scale.windowDpi * 100 / 96
        << " %), " << (known ? kinds[scale.awareness] : "of unknown DPI awareness");
    if (scale.windowDpi == scale.systemDpi) {
        out << ", as the screen";
    } else {
        // A window of 96 dots per inch on a screen of 144 is itself at 100 % and is shown at 144 *
        // 100 / 96 = 150 %.
        out << "; the screen has " << scale.systemDpi << ", at which Windows shows the window at "
            << scale.systemDpi * 100 / scale.windowDpi << " %";
    }
    out << "; client coordinates are the window's own pixels\n";
    return scale.windowDpi != scale.systemDpi;
}

int Check(HWND window, const std::string& handleText, std::ostream& out) {
    WindowRow row;
    // The window can go between the two calls, so a row that can't be read is reported like a
    // handle that names no window.
    if (!IsWindow(window) || !ReadWindowRow(window, &row)) {
        out << "not readable: " << CaptureFaultText(CaptureFault::NoWindow) << "\n";
        return ExitCodeOf(CaptureFault::NoWindow);
    }
    out << "window " << handleText << ": " << row.className << " \"" << row.title
        << "\", client area " << row.clientSize.cx << " x " << row.clientSize.cy << "\n";
    const bool scaled = PrintScale(window, out);
    WindowPicture picture;
    bool black = false;
    CaptureFault fault = CaptureWindowPicture(window, PathRequest::ByScreenDepth, &picture);
    // Asked only of a captured picture; a fault from either step ends the check below, so black is
    // used only when it was really determined.
    if (fault == CaptureFault::None) fault = ClientIsBlack(picture, &black);
    if (fault != CaptureFault::None) {
        out << "not readable: " << CaptureFaultText(fault) << "\n";
        return ExitCodeOf(fault);
    }
    out << "picture: " << picture.width << " x " << picture.height << " pixels, client area at "
        << picture.offset.dx << "," << picture.offset.dy << (black ? ", all black" : "") << "\n";
    ScreenComparison screen = {};
    bool compared = false;
    // At another scale a client pixel has no single screen pixel to be set against. In this branch
    // and the next two, compared stays false, which rules out both verdicts drawn from the screen.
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
    // Tested before the general difference, since a black picture beside screen content also
    // counts as differing and would get the less telling verdict. Content is required because a
    // window that is black on the screen too is read correctly.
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
    out << "readable: the commands read what the window paints of itself\n";
    return kOk;
}

}  // namespace

bool CompareWithScreen(HWND window, const WindowPicture& picture, ScreenComparison* comparison) {
    POINT origin = {0, 0};
    if (!ClientToScreen(window, &origin)) return false;
    // The screen as a picture of the client area too: client coordinates
    // plus the client origin's place on it are screen coordinates.
    const ClientOffset screenOffset = {origin.x, origin.y};
    // The client part of the picture, where it lies on the screen.
    const PixelRect part = ToPicture(screenOffset, ToClient(picture.offset, ClientPartOf(picture)));
    const RECT area = {part.left, part.top, part.right, part.bottom};
    const std::vector<RECT> rects = UncoveredRects(window, area);
    *comparison = {0, 0, 0};
    // True with compared at 0 means there was nothing to compare, which Check reports apart from a
    // failed read.
    if (rects.empty()) return true;
    RECT box = rects[0];
    // One copy of the screen spans all the rectangles. It may take in covered pixels between them,
    // but the loops below visit the rectangles only.
    for (const RECT& r : rects) UnionRect(&box, &box, &r);

    PixelBuffer shown;
    if (ExtractPixelBuffer(CopyScreenRect(box, 0).get(), &shown) != CaptureFault::None)
        return false;
    PictureRows rows;
    if (ReadPictureRows(picture, 0, picture.height, &rows) != CaptureFault::None) return false;
    const PixelSpan onScreen = PixelSpanOf(shown);
    for (const RECT& r : rects) {
        for (LONG y = r.top; y < r.bottom; ++y) {
            for (LONG x = r.left; x < r.right; ++x) {
                // The copy begins at the box's corner, so screen coordinates are made relative to
                // it.
                const int32_t seen = ColorAt(onScreen, x - box.left, y - box.top);
                const PixelPoint at =
                    ToPicture(picture.offset, ToClient(screenOffset, PixelPoint{x, y}));
                ++comparison->compared;
                comparison->differing += seen != ColorAt(rows.span, at.x, at.y);
                comparison->content += seen != 0;
            }
        }
    }
    return true;
}

int CheckWindow(HWND window, const std::string& handleText, std::ostream& out) {
    // The window's rectangle, client area and screen position in its own
    // pixels, as the commands read them.
    const ScopedDpiAwareness dpi = WindowDpiAwareness(window);
    return Check(window, handleText, out);
}
