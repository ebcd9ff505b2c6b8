#include "tools/spy/point_readout.h"

#include <cstdio>

#include "imaging/window_dpi.h"
#include "tools/host/console_numbers.h"
#include "tools/host/snapshot.h"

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

}  // namespace

HWND TopLevelWindowAtPointer() {
    const DpiScope dpi = EnterScreenPixels();
    POINT pointer;
    HWND under = GetCursorPos(&pointer) ? WindowFromPoint(pointer) : nullptr;
    LeaveDpi(dpi);
    if (under == nullptr) return nullptr;
    HWND root = GetAncestor(under, GA_ROOT);
    return root == GetDesktopWindow() ? nullptr : root;
}

bool ReadAtPointer(const PluginExports& plugin, HWND window, PointReadout* readout) {
    if (window == nullptr) return false;
    PointReadout read = {};
    const DpiScope screenDpi = EnterScreenPixels();
    const bool pointed = GetCursorPos(&read.screen) != FALSE;
    if (pointed) read.screenColor = ScreenColorText(read.screen);
    LeaveDpi(screenDpi);
    // Read again in the window's own awareness, in which the system maps the
    // pointer to the window's own pixels: those of its picture.
    const DpiScope windowDpi = EnterWindowDpi(window);
    const bool mapped =
        pointed && GetCursorPos(&read.client) && ScreenToClient(window, &read.client);
    LeaveDpi(windowDpi);
    if (!mapped || !ReadWindowRow(window, &read.window)) return false;
    const POINT client = read.client;
    read.handleText = DecimalHandleText(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window)));
    const std::string& h = read.handleText;
    read.getPixelCall = CallText(plugin, "GetPixelColor",
                                 h + "," + std::to_string(client.x) + "," + std::to_string(client.y),
                                 &read.pictureColor);
    read.differs = read.pictureColor != read.screenColor;
    if (read.pictureColor.size() == 6) {
        std::string found;
        read.findColorCall = CallText(plugin, "FindColor",
                                      h + ",0,0," + std::to_string(read.window.clientSize.cx) + "," +
                                          std::to_string(read.window.clientSize.cy) + "," +
                                          read.pictureColor,
                                      &found);
    }
    RgbImage picture;
    if (SnapshotWindow(window, &picture)) {
        const int64_t x = int64_t{client.x} + read.window.clientOffset.x;
        const int64_t y = int64_t{client.y} + read.window.clientOffset.y;
        read.zoom = CropImage(picture, x - kZoomRadius, y - kZoomRadius, x + kZoomRadius + 1,
                              y + kZoomRadius + 1);
    }
    *readout = read;
    return true;
}
