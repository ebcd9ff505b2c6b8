#include "tools/spy/point_readout.h"

#include <algorithm>
#include <cstdio>

#include "commands/conversions.h"
#include "commands/pixaloom_commands.h"
#include "imaging/win32_owners.h"
#include "imaging/window_dpi.h"
#include "imaging/window_search.h"
#include "tools/host/verbs/console_numbers.h"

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
        plugin, kFindColorSpec.name,
        handle + ",0,0," + std::to_string(size.cx) + "," + std::to_string(size.cy) + "," + color,
        &found);
}

std::string ScreenColorText(POINT screen) {
    const WindowDc dc(nullptr);
    const COLORREF color = GetPixel(dc.get(), screen.x, screen.y);
    return color == CLR_INVALID ? "" : ColorText(static_cast<int32_t>(color));
}

// Per-monitor aware: the screen's own pixels whatever the calling thread's
// awareness: an unaware thread is told the pointer's position scaled, while
// the screen's device context reads its pixels unscaled.
ScopedDpiAwareness InScreenPixels() {
    return ScopedDpiAwareness(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);
}

// The pointer in `window`'s client coordinates, read in the window's own
// awareness, in which the system maps it to the window's own pixels: those
// of its picture.
bool PointerInClient(HWND window, POINT* client) {
    const ScopedDpiAwareness dpi = WindowDpiAwareness(window);
    return GetCursorPos(client) && ScreenToClient(window, client);
}

// The pointer on the screen and in `window`'s client coordinates, each read
// in its own awareness, of one position: under Wine the pointer gets where
// it is set a moment later, and a readout must not mix two positions. The
// last reading after a few tries, when the pointer keeps moving.
bool ReadPointer(HWND window, POINT* screen, POINT* client) {
    POINT before = {}, after = {};
    const auto pointer = [](POINT* at) {
        const ScopedDpiAwareness dpi = InScreenPixels();
        return GetCursorPos(at) != FALSE;
    };
    for (int tries = 0; tries < 3; ++tries) {
        if (!pointer(&before) || !PointerInClient(window, client)) return false;
        pointer(&after);
        if (after.x == before.x && after.y == before.y) break;
    }
    *screen = before;
    return true;
}

// The file name of the process's program; empty when it can't be read.
std::string ProgramNameOf(DWORD processId) {
    const OwnedHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    if (!process) return "";
    char path[MAX_PATH];
    DWORD size = sizeof(path);
    if (!QueryFullProcessImageNameA(process.get(), 0, path, &size)) return "";
    const std::string full(path, size);
    const size_t slash = full.find_last_of("\\/");
    return slash == std::string::npos ? full : full.substr(slash + 1);
}

// The window's picture kZoomRadius pixels around the client point, as the
// commands read a rectangle: the window paints only the zoom's part, which
// is read out of it; black beyond the picture.
CaptureFault ReadZoom(HWND window, POINT client, RgbImage* zoom) {
    const PixelRect area = {client.x - kZoomRadius, client.y - kZoomRadius,
                            client.x + kZoomRadius + 1, client.y + kZoomRadius + 1};
    RectangleRead read;
    const CaptureFault fault =
        ReadWindowRectangle(window, area, PathRequest::ByScreenDepth, CaptureScope::Part, &read);
    if (fault != CaptureFault::None) return fault;
    // The zoom seen from the part's corner, where the part's pixels begin.
    const PixelRect& zoomed = read.moved;
    const int64_t left = read.part.left, top = read.part.top;
    *zoom = CropImage(ImageFromSpan(read.span), zoomed.left - left, zoomed.top - top,
                      zoomed.right - left, zoomed.bottom - top);
    return CaptureFault::None;
}

// The child window of `root` under the screen point, and, with `calls`, its calls.
void ReadChild(const PluginExports& plugin, HWND root, POINT screen, bool calls,
               ClientSearch search, ChildReadout* child) {
    HWND under = [screen] {
        const ScopedDpiAwareness dpi = InScreenPixels();
        return WindowFromPoint(screen);
    }();
    if (under == nullptr || under == root || GetAncestor(under, GA_ROOT) != root) return;
    char className[256] = "";
    RECT client;
    const bool sized = [under, &client] {
        const ScopedDpiAwareness dpi = WindowDpiAwareness(under);
        return GetClientRect(under, &client) != FALSE;
    }();
    if (!sized || !PointerInClient(under, &child->client)) return;
    GetClassNameA(under, className, sizeof(className));
    child->handle = under;
    child->handleText = HandleText(under);
    child->className = className;
    child->clientSize = {client.right, client.bottom};
    if (!calls) return;
    std::string color;
    child->getPixelCall = CallText(plugin, kGetPixelColorSpec.name,
                                   PointArguments(child->handleText, child->client), &color);
    if (search == ClientSearch::Make && color.size() == 6)
        child->findColorCall =
            WholeClientSearch(plugin, child->handleText, child->clientSize, color);
}

}  // namespace

bool SamplePointer(PointerSample* sample) {
    POINT pointer;
    HWND under = nullptr;
    {
        const ScopedDpiAwareness dpi = InScreenPixels();
        if (!GetCursorPos(&pointer)) return false;
        under = WindowFromPoint(pointer);
    }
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
    read.screenColor = [&read] {
        const ScopedDpiAwareness dpi = InScreenPixels();
        return ScreenColorText(read.screen);
    }();
    const POINT client = read.client;
    const PixelPoint inWindow =
        ToPicture(ClientOffset{read.window.clientOffset.x, read.window.clientOffset.y},
                  PixelPoint{client.x, client.y});
    read.windowPoint = {inWindow.x, inWindow.y};
    read.handleText = HandleText(window);
    GetWindowThreadProcessId(window, &read.processId);
    read.programName = ProgramNameOf(read.processId);

    std::string color, call;
    const CaptureFault fault =
        lastNoPicture != nullptr ? CaptureFault::None : ReadZoom(window, client, &read.zoom);
    if (lastNoPicture != nullptr) {
        read.noPicture = *lastNoPicture;
    } else if (fault != CaptureFault::None) {
        read.noPicture = CaptureFaultText(fault);
    } else {
        call = CallText(plugin, kGetPixelColorSpec.name, PointArguments(read.handleText, client),
                        &color);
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
