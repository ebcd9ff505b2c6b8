#include "tools/host/pictures/screen_picture.h"

OwnedBitmap CopyScreenRect(const RECT& bounds, COLORREF fill) {
    const int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
    const WindowDc screen(nullptr);
    if (screen.get() == nullptr) return OwnedBitmap();
    OwnedBitmap picture(CreateCompatibleBitmap(screen.get(), width, height));
    const OwnedMemoryDc memory(CreateCompatibleDC(screen.get()));
    if (!picture || !memory) return OwnedBitmap();
    const Selection selected(memory.get(), picture.get());
    const RECT whole = {0, 0, width, height};
    const OwnedBrush brush(CreateSolidBrush(fill));
    FillRect(memory.get(), &whole, brush.get());
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const RECT desktop = {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                          top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    RECT shown;
    if (IntersectRect(&shown, &bounds, &desktop)) {
        BitBlt(memory.get(), shown.left - bounds.left, shown.top - bounds.top,
               shown.right - shown.left, shown.bottom - shown.top, screen.get(), shown.left,
               shown.top, SRCCOPY);
    }
    return picture;
}
