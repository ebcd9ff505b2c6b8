#include "tools/host/screen_picture.h"

HBITMAP CopyScreenRect(const RECT& bounds, COLORREF fill) {
    const int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP picture = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ displaced = SelectObject(memory, picture);

    const RECT whole = {0, 0, width, height};
    HBRUSH brush = CreateSolidBrush(fill);
    FillRect(memory, &whole, brush);
    DeleteObject(brush);
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const RECT desktop = {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                          top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    RECT shown;
    if (IntersectRect(&shown, &bounds, &desktop)) {
        BitBlt(memory, shown.left - bounds.left, shown.top - bounds.top, shown.right - shown.left,
               shown.bottom - shown.top, screen, shown.left, shown.top, SRCCOPY);
    }

    SelectObject(memory, displaced);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return picture;
}
