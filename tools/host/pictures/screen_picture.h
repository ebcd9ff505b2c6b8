// What the screen shows, for setting beside what a window paints of itself.
#pragma once

#include "imaging/win32_owners.h"
#include "platform/windows_api.h"

// A new bitmap of the screen rectangle `bounds` as the screen shows it,
// selected into no context. Only the part on the screen can be copied; the
// rest is `fill`. Null when no bitmap could be made.
OwnedBitmap CopyScreenRect(const RECT& bounds, COLORREF fill);
