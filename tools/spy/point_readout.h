// What the inspector shows for the point under the mouse pointer: the
// top-level window there and the child window under the pointer, the point
// in screen, window and client coordinates, and the colour there twice, from
// the window's own picture as the commands read it and from the screen.
// Everything a script needs, as text ready to paste.
//
// On a scaled screen the window's rectangle, client size and the points are
// read in the window's own DPI awareness, as the commands read the window,
// so they are the window's own pixels whatever the inspector's awareness;
// the pointer, the window under it and the screen's colour are read
// per-monitor aware, in the screen's own pixels.
#pragma once

#include <cstdint>
#include <string>

#include "platform/windows_api.h"
#include "tools/host/pictures/rgb_image.h"
#include "tools/host/plugin_host.h"
#include "tools/host/windows/window_list.h"

// Pixels of the zoomed view on each side of the pointed one.
constexpr int32_t kZoomRadius = 8;

// Where the pointer is and what lies under it, read per-monitor aware.
struct PointerSample {
    POINT screen;  // in the screen's own pixels
    HWND window;   // the top-level window there; null over the desktop or none
};

// false when the pointer's position can't be read.
bool SamplePointer(PointerSample* sample);

// The top-level window under the mouse pointer; null over the desktop or
// when there is none.
HWND TopLevelWindowAtPointer();

// Whether the readout searches the whole client area for the pointed colour:
// a search paints the whole window, so the inspector makes it once the
// pointer rests.
enum class ClientSearch { Skip, Make };

// The child window under the pointer, if any, with the calls for its handle.
struct ChildReadout {
    HWND handle;             // null: the pointer is on no child window
    std::string handleText;  // unsigned decimal
    std::string className;
    POINT client;  // the pointer in the child's own client coordinates
    SIZE clientSize;
    std::string getPixelCall;   // "GetPixelColor(child,x,y) = ANSWER"
    std::string findColorCall;  // over the child's client area; empty unless searched
};

struct PointReadout {
    WindowRow window;          // handle, rectangle, client offset and size, class, title
    std::string handleText;    // unsigned decimal, as scripts write it
    DWORD processId;           // the window's process
    std::string programName;   // its program's file name; empty when not readable
    POINT screen;              // the pointer, in the screen's own pixels
    POINT windowPoint;         // the pointer from the window rectangle's top-left corner
    POINT client;              // the pointer in the window's client coordinates
    std::string pictureColor;  // GetPixelColor's answer BBGGRR; empty without a picture
    std::string noPicture;     // why the window gave no picture; empty when it gave one
    std::string screenColor;   // the screen's colour, BBGGRR; empty when unreadable
    bool compared;             // both colours were read
    bool differs;              // compared, and not the same text
    std::string getPixelCall;  // "GetPixelColor(h,x,y) = BBGGRR"; empty without a picture
    // "FindColor(h,0,0,W,H,BBGGRR) = x|y" over the whole client area; empty
    // without a picture or when not searched.
    std::string findColorCall;
    ChildReadout child;
    RgbImage zoom;  // the window's picture, kZoomRadius pixels around the point
};

// Reads `window` (as TopLevelWindowAtPointer gives it) where the mouse
// pointer is: the calls go through the plug-in's own handlers as a host
// makes them. The window paints only the zoom's part, then the pointed
// pixel for GetPixelColor; with ClientSearch::Make its whole client area
// once more for FindColor, and the child's likewise. When the window gives
// no picture, `noPicture` says why and no call is made. With
// `lastNoPicture`, why the window gave none when last asked, it is not asked
// again: that is the readout's `noPicture`. false, with `readout`
// untouched, when there is no window or it is gone.
bool ReadAtPointer(const PluginExports& plugin, HWND window, ClientSearch search,
                   const std::string* lastNoPicture, PointReadout* readout);

// The lines a script can take: each call of the readout that has an answer,
// one a line, CR LF after each.
std::string CallLines(const PointReadout& readout);
