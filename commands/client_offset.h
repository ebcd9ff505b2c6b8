// Where a window's client area starts within its own picture.
#pragma once

#include <cstdint>

#include "imaging/win32.h"

// Client coordinates plus this offset are window-bitmap coordinates.
struct ClientOffset {
    int32_t dx;
    int32_t dy;
};

// false when the window is gone.
bool GetClientOffset(HWND window, ClientOffset* offset);

// The offset and the size of the window's picture, from one look at it.
struct WindowGeometry {
    ClientOffset offset;
    int64_t width;
    int64_t height;
};
bool GetWindowGeometry(HWND window, WindowGeometry* geometry);

// 32-bit wrap-around addition, as coordinates are defined, without the
// undefined behaviour of signed overflow.
inline int32_t AddWrapping(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
