// A window's DPI awareness taken on by the calling thread for the span of a
// call, so that the window's rectangle, client origin and picture are all in
// the window's own pixels: a thread of other awareness is told a scaled
// rectangle, which the window does not paint at. The functions are looked up
// at run time; where the system lacks them nothing changes.
#pragma once

#include <cstdint>

#include "platform/windows_api.h"

// What the calling thread's awareness was; give it back with LeaveDpi.
struct DpiScope {
    DPI_AWARENESS_CONTEXT previous;  // null: nothing was changed
};

// The window's own awareness; nothing changes for a handle of no window.
DpiScope EnterWindowDpi(HWND window);

// A given awareness, such as DPI_AWARENESS_CONTEXT_UNAWARE.
DpiScope EnterDpiAwareness(DPI_AWARENESS_CONTEXT awareness);

void LeaveDpi(const DpiScope& scope);

// How a window is scaled, as the system tells it.
struct WindowScale {
    int32_t windowDpi;  // the dots per inch the window draws at
    int32_t systemDpi;  // the screen's
    int32_t awareness;  // 0 unaware, 1 system aware, 2 per-monitor aware
};

// false where the system has no DPI awareness of windows (before Windows 10
// version 1607) or the window is gone.
bool ReadWindowScale(HWND window, WindowScale* scale);
