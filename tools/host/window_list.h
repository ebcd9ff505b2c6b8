// The windows a user can pick a handle from.
#pragma once

#include <string>
#include <vector>

#include "imaging/win32.h"

struct WindowRow {
    HWND handle;
    RECT bounds;        // window rectangle, screen coordinates
    POINT clientOffset; // client origin within the window rectangle
    std::string className;
    std::string title;
};

// Visible top-level windows, in the system's Z order (topmost first).
std::vector<WindowRow> VisibleTopLevelWindows();

// A header line, then one line a window: decimal handle (as scripts pass
// it), window rectangle left,top,right,bottom, client offset dx,dy, class
// and the title in double quotes.
std::string WindowListText(const std::vector<WindowRow>& rows);
