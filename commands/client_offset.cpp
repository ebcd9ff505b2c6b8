#include "commands/client_offset.h"

namespace {

int32_t SubtractWrapping(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

}  // namespace

bool GetClientOffset(HWND window, ClientOffset* offset) {
    RECT bounds;
    POINT origin = {0, 0};
    if (!GetWindowRect(window, &bounds) || !ClientToScreen(window, &origin)) return false;
    *offset = {SubtractWrapping(origin.x, bounds.left), SubtractWrapping(origin.y, bounds.top)};
    return true;
}
