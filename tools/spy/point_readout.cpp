#include "tools/spy/point_readout.h"

#include <algorithm>
#include <cstdio>

#include "imaging/window_capture.h"
#include "imaging/window_dpi.h"
#include "tools/host/console_numbers.h"
#include "tools/host/window_check.h"

namespace {

// "NAME(ARGS) = RESULT" through the plug-in's handler; the result alone
// into *result.
std::string CallText(const PluginExports& plugin, const char* name, const std::string& arguments,
                     std::string* result) {
    const HostCommand* command = FindCommand(plugin, name);
    *result = command == nullptr ? "(no such command)"
                                 : CallHandler(command->handler, arguments.c_str()).text;
    return std::string(name) + "(" + arguments + ") = " + *result;
}

std::string HandleText(HWND window) {
    return DecimalHandleText(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window)));
}

std::string PointArguments(const std::string& handle, POINT at) {
    return handle + "," + std::to_string(at.x) + "," + std::to_string(at.y);
}

// FindColor over the whole client area of `size` for the colour `color`.
std::string WholeClientSearch(const PluginExports& plugin, const std::string& handle, SIZE size,
                              const std::string& color) {
    std::string found;
    return CallText(
        plugin, "FindColor",
        handle + ",0,0," + std::to_string(size.cx) + "," + std::to_string(size.cy) + "," + color,
        &found);
}

std::string ScreenColorText(POINT screen) {
    HDC dc = GetDC(nullptr);
    const COLORREF color = GetPixel(dc, screen.x, screen.y);
    ReleaseDC(nullptr, dc);
    if (color == CLR_INVALID) return "";
    char text[16];
    std::snprintf(text, sizeof(text), "%06X", static_cast<unsigned>(color & 0xFFFFFF));
    return text;
}

// Per-monitor aware: the screen's own pixels whatever the calling thread's
// awareness: an unaware thread is told the pointer's position scaled, while
// the screen's device context reads its pixels unscaled.
DpiScope EnterScreenPixels() { return EnterDpiAwareness(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE); }

// The pointer in `window`'s client coordinates, read in the window's own
// awareness, in which the system maps it to the window's own pixels: those
// of its picture.
bool PointerInClient(HWND window, POINT* client) {
    const DpiScope dpi = EnterWindowDpi(window);
    const bool mapped = GetCursorPos(client) && ScreenToClient(window, client);
    LeaveDpi(dpi);
    return mapped;
}

// The pointer on the screen and in `window`'s client coordinates, each read
// in its own awareness, of one position: under Wine the pointer gets where
// it is set a moment later, and a readout must not mix two positions. The
// last reading after a few tries, when the pointer keeps moving.
bool ReadPointer(HWND window, POINT* screen, POINT* client) {
    POINT before = {}, after = {};
    for (int tries = 0; tries < 3; ++tries) {
        const DpiScope dpi = EnterScreenPixels();
        const bool pointed = GetCursorPos(&before) != FALSE;
        LeaveDpi(dpi);
        if (!pointed || !PointerInClient(window, client)) return false;
        const DpiScope again = EnterScreenPixels();
        GetCursorPos(&after);
        LeaveDpi(again);
        if (after.x == before.x && after.y == before.y) break;
    }
    *screen = before;
    return true;
}

// The file name of the process's program; empty when it can't be read.
std::string ProgramNameOf(DWORD processId) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (process == nullptr) return "";
    char path[MAX_PATH];
    DWORD size = sizeof(path);
    const bool named = QueryFullProcessImageNameA(process, 0, path, &size) != FALSE;
    CloseHandle(process);
    if (!named) return "";
    const std::string full(path, size);
    const size_t slash = full.find_last_of("\\/");
    return slash == std::string::npos ? full : full.substr(slash + 1);
}

// The window's picture kZoomRadius pixels around the client point, as the
// commands read it: the window paints only the zoom's part (or the whole
// window, where the capture decides so), and only the zoom's rows are read
// out of it. false, with *fault saying why, when the window gives no picture.
bool ReadZoom(HWND window, POINT client, RgbImage* zoom, CaptureFault* fault) {
    const RECT area = {client.x - kZoomRadius, client.y - kZoomRadius, client.x + kZoomRadius + 1,
                       client.y + kZoomRadius + 1};
    WindowPicture picture;
    if (!CaptureWindowPart(window, area, PixelPath::ByScreenDepth, &picture, fault)) return false;
    // Client coordinates plus the offset are the picture's, whichever part it holds.
    const int64_t x = int64_t{client.x} + picture.offset.dx;
    const int64_t y = int64_t{client.y} + picture.offset.dy;
    const int64_t top = std::clamp<int64_t>(y - kZoomRadius, 0, picture.height);
    const int64_t bottom = std::clamp<int64_t>(y + kZoomRadius + 1, 0, picture.height);
    RgbImage rows;
    PictureRows read;
    // A window of no width or height has no pixels; nor has a zoom beyond its picture.
    if (picture.bitmap != nullptr && top < bottom &&
        ReadPictureRows(picture, static_cast<int32_t>(top), static_cast<int32_t>(bottom - top),
                        &read)) {
        rows = ImageFromSpan(read.span);
        ReleasePictureRows(&read);
    }
    FreeWindowPicture(&picture);
    *zoom = CropImage(rows, x - kZoomRadius, y - kZoomRadius - top, x + kZoomRadius + 1,
                      y + kZoomRadius + 1 - top);
    return true;
}

// The child window of `root` under the screen point, and, with `calls`, its calls.
void ReadChild(const PluginExports& plugin, HWND root, POINT screen, bool calls,
               ClientSearch search, ChildReadout* child) {
    const DpiScope dpi = EnterScreenPixels();
    HWND under = WindowFromPoint(screen);
    LeaveDpi(dpi);
    if (under == nullptr || under == root || GetAncestor(under, GA_ROOT) != root) return;
    char className[256] = "";
    RECT client;
    const DpiScope childDpi = EnterWindowDpi(under);
    const bool sized = GetClientRect(under, &client) != FALSE;
    LeaveDpi(childDpi);
    if (!sized || !PointerInClient(under, &child->client)) return;
    GetClassNameA(under, className, sizeof(className));
    child->handle = under;
    child->handleText = HandleText(under);
    child->className = className;
    child->clientSize = {client.right, client.bottom};
    if (!calls) return;
    std::string color;
    child->getPixelCall =
        CallText(plugin, "GetPixelColor", PointArguments(child->handleText, child->client), &color);
    if (search == ClientSearch::Make && color.size() == 6)
        child->findColorCall =
            WholeClientSearch(plugin, child->handleText, child->clientSize, color);
}

}  // namespace

bool SamplePointer(PointerSample* sample) {
    const DpiScope dpi = EnterScreenPixels();
    POINT pointer;
    const bool pointed = GetCursorPos(&pointer) != FALSE;
    HWND under = pointed ? WindowFromPoint(pointer) : nullptr;
    LeaveDpi(dpi);
    if (!pointed) return false;
    HWND root = under != nullptr ? GetAncestor(under, GA_ROOT) : nullptr;
    *sample = {pointer, root == GetDesktopWindow() ? nullptr : root};
    return true;
}

HWND TopLevelWindowAtPointer() {
    PointerSample sample;
    return SamplePointer(&sample) ? sample.window : nullptr;
}

bool ReadAtPointer(const PluginExports& plugin, HWND window, ClientSearch search,
                   const std::string* lastNoPicture, PointReadout* readout) {
    if (window == nullptr) return false;
    PointReadout read = {};
    if (!ReadPointer(window, &read.screen, &read.client) || !ReadWindowRow(window, &read.window))
        return false;
    const DpiScope screenDpi = EnterScreenPixels();
    read.screenColor = ScreenColorText(read.screen);
    LeaveDpi(screenDpi);
    const POINT client = read.client;
    read.windowPoint = {client.x + read.window.clientOffset.x,
                        client.y + read.window.clientOffset.y};
    read.handleText = HandleText(window);
    GetWindowThreadProcessId(window, &read.processId);
    read.programName = ProgramNameOf(read.processId);

    CaptureFault fault = CaptureFault::None;
    std::string color, call;
    if (lastNoPicture != nullptr) {
        read.noPicture = *lastNoPicture;
    } else if (!ReadZoom(window, client, &read.zoom, &fault)) {
        // Gone meanwhile, when the capture names no other reason.
        read.noPicture =
            CaptureFaultText(fault == CaptureFault::None ? CaptureFault::NoWindow : fault);
    } else {
        call = CallText(plugin, "GetPixelColor", PointArguments(read.handleText, client), &color);
        if (color.size() != 6) {
            // The window stopped giving pictures between the two paintings.
            read.noPicture = "no picture at the second painting (" + call + ")";
            read.zoom = {};
        }
    }
    const bool pictured = read.noPicture.empty();
    if (pictured) {
        read.pictureColor = color;
        read.getPixelCall = call;
        read.compared = !read.screenColor.empty();
        read.differs = read.compared && read.pictureColor != read.screenColor;
        if (search == ClientSearch::Make)
            read.findColorCall =
                WholeClientSearch(plugin, read.handleText, read.window.clientSize, color);
    }
    // Without a picture of the window, its children (which mostly share its
    // thread) are named, not called.
    ReadChild(plugin, window, read.screen, pictured, search, &read.child);
    *readout = read;
    return true;
}

std::string CallLines(const PointReadout& readout) {
    std::string lines;
    for (const std::string* call : {&readout.getPixelCall, &readout.findColorCall,
                                    &readout.child.getPixelCall, &readout.child.findColorCall}) {
        if (!call->empty()) lines += *call + "\r\n";
    }
    return lines;
}
