// The windows a user can pick a handle from.
#pragma once

#include <string>
#include <vector>

#include "platform/windows_api.h"

// Read in the window's own DPI awareness (window_dpi.h): on a scaled screen
// the client offset and size are the window's own pixels, what the
// commands' coordinates mean, whatever the reader's awareness.
struct WindowRow {
    HWND handle;
    RECT bounds;         // window rectangle, screen coordinates
    POINT clientOffset;  // client origin within the window rectangle
    SIZE clientSize;     // what a search of the whole client area spans
    std::string className;
    std::string title;
};

// The row of one window; false when it is gone.
bool ReadWindowRow(HWND window, WindowRow* row);

// Visible top-level windows, in the system's Z order (topmost first), whose
// title contains `titlePart` (letters A to Z in either case; every window
// when it is empty).
std::vector<WindowRow> VisibleTopLevelWindows(const std::string& titlePart = "");

// A header line, then one line a window: handle in unsigned decimal (as
// scripts pass it), window rectangle left,top,right,bottom, client offset
// dx,dy, client size W x H, class and the title in double quotes.
std::string WindowListText(const std::vector<WindowRow>& rows);

// Whether `title` contains `part`, letters A to Z in either case.
bool TitleContains(const std::string& title, const std::string& part);
