#include "tools/spy/point_readout.h"

#include <cstdio>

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

}  // namespace

HWND TopLevelWindowAt(POINT screen) {
    HWND under = WindowFromPoint(screen);
    if (under == nullptr) return nullptr;
    HWND root = GetAncestor(under, GA_ROOT);
    return root == GetDesktopWindow() ? nullptr : root;
}

bool ReadPoint(const PluginExports& plugin, HWND window, POINT screen, PointReadout* readout) {
    PointReadout read = {};
    POINT client = screen;
    if (window == nullptr || !ReadWindowRow(window, &read.window) || !ScreenToClient(window, &client))
        return false;
    read.client = client;
    read.handleText = DecimalHandleText(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window)));
    const std::string& h = read.handleText;
    read.getPixelCall = CallText(plugin, "GetPixelColor",
                                 h + "," + std::to_string(client.x) + "," + std::to_string(client.y),
                                 &read.pictureColor);
    read.screenColor = ScreenColorText(screen);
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
