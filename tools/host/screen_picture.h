// What the screen shows, for setting beside what a window paints of itself.
#pragma once

#include "platform/windows_api.h"

// A new bitmap of the screen rectangle `bounds` as the screen shows it. Only
// the part on the screen can be copied; the rest is `fill`. The caller
// deletes the bitmap; it is selected into no device context.
HBITMAP CopyScreenRect(const RECT& bounds, COLORREF fill);
