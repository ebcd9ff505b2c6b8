// What the inspector shows for the point under the mouse pointer: the
// top-level window there, the point in its client coordinates, and the
// colour there twice, from the window's own picture as the commands read it
// and from the screen. Everything a script needs, as text ready to paste.
//
// On a scaled screen the window's rectangle, client size and the point are
// read in the window's own DPI awareness, as the commands read the window,
// so they are the window's own pixels whatever the inspector's awareness;
// the pointer, the window under it and the screen's colour are read
// per-monitor aware, in the screen's own pixels.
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
    POINT screen;               // the pointer, in the screen's own pixels
    POINT client;               // the pointer in the window's client coordinates
    std::string pictureColor;   // GetPixelColor's answer: BBGGRR, or False
    std::string screenColor;    // the screen's colour, BBGGRR; empty when unreadable
    bool differs;               // the two colours are not the same text
    std::string getPixelCall;   // "GetPixelColor(h,x,y) = BBGGRR"
    std::string findColorCall;  // "FindColor(h,0,0,W,H,BBGGRR) = x|y" over the whole client area
    RgbImage zoom;              // the window's picture, kZoomRadius pixels around the point
};

// The top-level window under the mouse pointer; null over the desktop or
// when there is none.
HWND TopLevelWindowAtPointer();

// Reads `window` (as TopLevelWindowAtPointer gives it) where the mouse
// pointer is: the calls go through the plug-in's own handlers as a host
// makes them. false, with `readout` untouched, when there is no window or
// it is gone.
bool ReadAtPointer(const PluginExports& plugin, HWND window, PointReadout* readout);
