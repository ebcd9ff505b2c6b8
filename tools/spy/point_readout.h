// What the inspector shows for one point of the screen: the top-level
// window there, the point in its client coordinates, and the colour there
// twice, from the window's own picture as the commands read it and from the
// screen. Everything a script needs, as text ready to paste.
#pragma once

#include <cstdint>
#include <string>

#include "platform/windows_api.h"
#include "tools/host/plugin_host.h"
#include "tools/host/rgb_image.h"
#include "tools/host/window_list.h"

// Pixels of the zoomed view on each side of the pointed one.
constexpr int32_t kZoomRadius = 8;

struct PointReadout {
    WindowRow window;           // handle, rectangle, client offset and size, class, title
    std::string handleText;     // unsigned decimal, as scripts write it
    POINT client;               // the point in the window's client coordinates
    std::string pictureColor;   // GetPixelColor's answer: BBGGRR, or False
    std::string screenColor;    // the screen's colour, BBGGRR; empty when unreadable
    bool differs;               // the two colours are not the same text
    std::string getPixelCall;   // "GetPixelColor(h,x,y) = BBGGRR"
    std::string findColorCall;  // "FindColor(h,0,0,W,H,BBGGRR) = x|y" over the whole client area
    RgbImage zoom;              // the window's picture, kZoomRadius pixels around the point
};

// The top-level window under a screen point; null over the desktop or
// when there is none.
HWND TopLevelWindowAt(POINT screen);

// Reads `window` (as TopLevelWindowAt gives it) at the screen point: the
// calls go through the plug-in's own handlers as a host makes them. false,
// with `readout` untouched, when there is no window or it is gone.
bool ReadPoint(const PluginExports& plugin, HWND window, POINT screen, PointReadout* readout);
