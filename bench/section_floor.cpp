/*
 * Paints part of a window into a fresh DIB section and releases everything again, as a cost to
 * compare calls with. The whole-client overload passes its rectangle to the other.
 */
#include "bench/section_floor.h"

#include <cstdio>

#include "imaging/color_scan.h"

void SectionFloor(HWND window, const RECT& part, bool blackTest) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = part.right - part.left;
    info.bmiHeader.biHeight = -(part.bottom - part.top);  // top-down, as the calls make it
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC windowDc = GetWindowDC(window);
    HDC memoryDc = CreateCompatibleDC(windowDc);
    void* bits = nullptr;
    HBITMAP picture = CreateDIBSection(windowDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ displaced = SelectObject(memoryDc, picture);
    // Shifts the drawing so that the part's corner lands on the bitmap's first pixel: with left
    // 910, client x 910 goes to 0.
    SetViewportOrgEx(memoryDc, -part.left, -part.top, nullptr);
    PrintWindow(window, memoryDc, PW_CLIENTONLY);
    SelectObject(memoryDc, displaced);
    DeleteDC(memoryDc);
    ReleaseDC(window, windowDc);
    if (blackTest) {
        // GDI may batch drawing, so it is flushed before the bits are read directly.
        GdiFlush();
        const int32_t width = info.bmiHeader.biWidth, height = -info.bmiHeader.biHeight;
        if (EveryPixelIs({static_cast<const uint8_t*>(bits), width, height, 4 * width, 4},
                         0x000000))
            std::fprintf(stderr, "the test window is black\n");
    }
    // The bitmap owns `bits`, so it goes only after the test.
    DeleteObject(picture);
}

void SectionFloor(HWND window, bool blackTest) {
    RECT client;
    GetClientRect(window, &client);
    SectionFloor(window, client, blackTest);
}
