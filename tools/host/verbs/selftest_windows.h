// The windows PixaloomConsole selftest opens, one of each kind a script
// meets, each with the points it samples and what Wine is known to paint
// otherwise there. Each is opened on the thread that runs it (a UI thread),
// at one place on the screen, topmost and not yet shown.
#pragma once

#include <string>
#include <vector>

#include "platform/windows_api.h"

namespace selftest {

// What lies behind the windows' bands: their classes erase with it.
constexpr COLORREF kBackground = 0x40A0A0;

// What Wine is known to paint otherwise than Windows into a window's picture.
enum class WineGap {
    None,
    Children,    // child windows left out of the parent's picture
    Frame,       // the default picture: no frame, the client area at its corner
    ScreenOnly,  // nothing of what a window paints only on the screen (WM_PAINT)
    Unscaled,    // a DPI-unaware window shown at its own size on a scaled screen
};

const char* GapText(WineGap gap);

// A point to compare.
struct Sample {
    const char* what;
    HWND window;   // whose handle the call names
    POINT client;  // in its client coordinates
    WineGap gap;   // what Wine makes of this point
    // FindImage of a square of the screen's pixels centred here, in place
    // of GetPixelColor.
    bool image = false;
};

// A window of one kind and its points.
struct Kind {
    std::string name;
    HWND top;  // destroyed once sampled; null when it could not be opened
    std::vector<Sample> samples;
    bool offered = true;  // false: the system has no such window
};

// The windows' classes, erasing with `background`, which outlives them.
void RegisterClasses(HBRUSH background);
void UnregisterClasses();

Kind PlainWindow();
Kind FramedWindowWithMenu();
Kind BorderedEdit();
Kind ListBox();
Kind DialogWithButtons();
Kind LayeredWindow();

struct AwarenessKind {
    const char* name;
    DPI_AWARENESS_CONTEXT context;
};
// Each awareness the system may offer.
extern const AwarenessKind kAwarenesses[4];

// A plain window made in the awareness; no window where the system does not
// offer it.
Kind AwareWindow(const AwarenessKind& awareness);

}  // namespace selftest
