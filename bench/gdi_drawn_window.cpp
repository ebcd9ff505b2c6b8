/*
 * Registers and shows a popup whose window procedure redraws its entire grid of cells on each
 * paint or print request. CreateGdiDrawnWindow makes the window, WindowProc hands the device
 * context to DrawCells, and DrawCells takes its fills from GdiCellColor, so callers can work out
 * the expected pixels from the same function.
 */
#include "bench/gdi_drawn_window.h"

#include <string>

#include "imaging/win32_owners.h"
#include "tools/example/painted_window.h"

namespace {

const char kWindowClass[] = "PixaloomGdiDrawnWindow";

// Per cell a fill, a label clipped to its upper half and two lines along its
// lower and right edges, in black, which no fill dims to near kCoverColor.
void DrawCells(HWND window, HDC dc) {
    RECT client;
    GetClientRect(window, &client);
    const SavedDcState state(dc);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    SelectObject(dc, GetStockObject(BLACK_PEN));
    // The stock DC brush paints in whatever colour SetDCBrushColor last set, so no brush is
    // created or deleted per cell.
    const auto brush = static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
    int32_t index = 0;
    for (LONG y = 0; y < client.bottom; y += kGdiCell) {
        for (LONG x = 0; x < client.right; x += kGdiCell, ++index) {
            SetDCBrushColor(dc, static_cast<COLORREF>(GdiCellColor(x, y)));
            const RECT cell = {x, y, x + kGdiCell, y + kGdiCell};
            FillRect(dc, &cell, brush);
            const std::string label = std::to_string(index % 100);
            const RECT labelArea = {x + 2, y + 2, x + kGdiCell - 2, y + kGdiCell / 2};
            ExtTextOutA(dc, x + 2, y + 2, ETO_CLIPPED, &labelArea, label.data(),
                        static_cast<UINT>(label.size()), nullptr);
            MoveToEx(dc, x + 2, y + kGdiCell - 3, nullptr);
            // LineTo leaves out its end point, so in a 32-pixel cell the two lines cover offsets 2
            // to 29.
            LineTo(dc, x + kGdiCell - 2, y + kGdiCell - 3);
            MoveToEx(dc, x + kGdiCell - 3, y + 2, nullptr);
            LineTo(dc, x + kGdiCell - 3, y + kGdiCell - 2);
        }
    }
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            DrawCells(window, dc);
            EndPaint(window, &paint);
            return 0;
        }
        // Nonzero tells Windows the background is dealt with; the fills cover the whole client
        // area anyway.
        case WM_ERASEBKGND:
            return 1;
        case WM_PRINTCLIENT:
            DrawCells(window, reinterpret_cast<HDC>(wParam));
            return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int32_t GdiCellColor(int32_t x, int32_t y) {
    const int32_t column = x / kGdiCell, row = y / kGdiCell;
    // Green is at least 0x80, so no fill is black. Point 70,40 is in column 2, row 1: red 0x4A,
    // green 0x97, blue 0x21, giving 0x21974A.
    const int32_t red = (column * 37) & 0x7F;
    const int32_t green = 0x80 + ((row * 23) & 0x7F);
    const int32_t blue = ((column + row) * 11) & 0x7F;
    return (blue << 16) | (green << 8) | red;
}

HWND CreateGdiDrawnWindow(int32_t width, int32_t height) {
    RegisterWindowClass(kWindowClass, WindowProc);
    HWND window =
        CreateWindowExA(0, kWindowClass, "Pixaloom GDI-drawn window", WS_POPUP, 0, 0, width, height,
                        nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (window == nullptr) return nullptr;
    ShowWindow(window, SW_SHOWNOACTIVATE);
    // Sends WM_PAINT straight to WindowProc, so the cells are drawn before any message loop runs.
    UpdateWindow(window);
    return window;
}
