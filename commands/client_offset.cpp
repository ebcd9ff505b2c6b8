#include "commands/client_offset.h"

namespace {

int32_t SubtractWrapping(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

}  // namespace

bool GetWindowGeometry(HWND window, WindowGeometry* geometry) {
    RECT bounds;
    POINT origin = {0, 0};
    if (!GetWindowRect(window, &bounds) || !ClientToScreen(window, &origin)) return false;
    geometry->offset = {SubtractWrapping(origin.x, bounds.left),
                        SubtractWrapping(origin.y, bounds.top)};
    geometry->width = static_cast<int64_t>(bounds.right) - bounds.left;
    geometry->height = static_cast<int64_t>(bounds.bottom) - bounds.top;
    return true;
}

bool GetClientOffset(HWND window, ClientOffset* offset) {
    WindowGeometry geometry;
    if (!GetWindowGeometry(window, &geometry)) return false;
    *offset = geometry.offset;
    return true;
}
