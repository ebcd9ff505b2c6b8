#include "bench/section_floor.h"

#include <cstdio>

#include "imaging/color_scan.h"

void SectionFloor(HWND window, bool blackTest) {
    RECT bounds;
    GetWindowRect(window, &bounds);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = bounds.right - bounds.left;
    info.bmiHeader.biHeight = -(bounds.bottom - bounds.top);  // top-down, as the calls make it
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC windowDc = GetWindowDC(window);
    HDC memoryDc = CreateCompatibleDC(windowDc);
    void* bits = nullptr;
    HBITMAP picture = CreateDIBSection(windowDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ displaced = SelectObject(memoryDc, picture);
    PrintWindow(window, memoryDc, 0);
    SelectObject(memoryDc, displaced);
    DeleteDC(memoryDc);
    ReleaseDC(window, windowDc);
    if (blackTest) {
        GdiFlush();
        const int32_t width = info.bmiHeader.biWidth, height = -info.bmiHeader.biHeight;
        if (EveryPixelIs({static_cast<const uint8_t*>(bits), width, height, 4 * width, 4},
                         0x000000))
            std::fprintf(stderr, "the test window is black\n");
    }
    DeleteObject(picture);
}
