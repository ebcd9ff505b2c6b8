// A window painted by itself (PrintWindow) into a new bitmap, never copied
// from the screen, so covered and off-screen parts come out as the window
// draws them.
#pragma once

#include "imaging/win32.h"

// The whole window rectangle, frame and caption included; pixel (0, 0) is the
// rectangle's top-left corner. Null when the window's rectangle or device
// context can't be had, a context or bitmap of the capture can't be made, or
// the window is gone before it painted itself: never a bitmap the window did
// not paint. The caller owns the bitmap (DeleteObject); it is selected into no
// device context.
HBITMAP CaptureWindow(HWND window);

// One rectangle of that picture, in window-bitmap coordinates, right and
// bottom exclusive. It may reach beyond the window on any side; such pixels
// are black. Null for an empty or over-large rectangle, for every reason
// CaptureWindow gives, and when the copy of the rectangle fails.
HBITMAP CaptureWindowRegion(HWND window, const RECT* region);
