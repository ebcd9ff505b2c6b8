// Windows that paint a known picture of themselves, a pattern or one colour:
// the scripting guide's example window, the benchmarks' and the tests'
// windows. They answer WM_PRINT as Windows does: the frame first, then the
// client area at its offset inside the window (Wine's default paints the
// client area at the picture's corner, with no frame). Made and used on a UI
// thread (tools/example/ui_thread.h).
//
// Their procedure answers WM_PAINT and WM_PRINTCLIENT with the client
// picture at the context's origin, and WM_PRINT with the frame for
// PRF_NONCLIENT, then for PRF_CLIENT a WM_PRINTCLIENT sent to the window with
// the context's origin moved to the client area when the frame was painted
// (left where it is without PRF_NONCLIENT: the client area at the corner). A subclass (GWLP_WNDPROC)
// paints otherwise by answering these itself and passing on what it leaves.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/windows_api.h"

// Colours are 0xBBGGRR, the way the commands write them.
constexpr int32_t kFrameColor = 0xC08040;  // the whole non-client area
constexpr int32_t kCoverColor = 0xE020E0;  // solid windows laid over others

// The client picture of a pattern window: red = x mod 256, green = y mod 256,
// blue 0x10 to 0x4F from the high bits, so every pixel of a window up to
// 2048 x 2048 is unique and none equals the frame or cover colour.
int32_t PatternColor(int32_t x, int32_t y);

struct PaintedWindowSpec {
    int32_t left = 100;
    int32_t top = 100;
    int32_t clientWidth = 300;
    int32_t clientHeight = 200;
    int32_t solidColor = -1;  // -1: the pattern; otherwise this colour all over
    bool framed = true;       // caption and sizing frame, or a bare popup
    bool topmost = false;
    // Shown on the screen but passed through by the mouse, as overlays are:
    // the window under the pointer is the one below it.
    bool clickThrough = false;
    // Created in this DPI awareness (DPI_AWARENESS_CONTEXT_UNAWARE and so on;
    // null: the thread's own), which the window keeps.
    DPI_AWARENESS_CONTEXT dpiAwareness = nullptr;
};

// A window class of the program's own module named `name`, answered by
// `procedure`, with the arrow cursor; registered again, it stays as it was.
void RegisterWindowClass(const char* name, WNDPROC procedure);

// Created, shown where asked (even partly off the screen) and painted, on
// the calling thread, whose messages it takes until it is destroyed.
HWND CreatePaintedWindow(const PaintedWindowSpec& wanted);

// What a painted window paints of its client area, kept with the window;
// only its thread uses it.
struct ClientPicture {
    int32_t width;
    int32_t height;
    std::vector<uint32_t> pixels;  // top-down rows, 0x00RRGGBB
};

// The picture of a window made by CreatePaintedWindow; null once it is gone.
ClientPicture* ClientPictureOf(HWND window);
// Columns 0 to columns - 1 of the picture at the context's origin; what
// lies beyond them is left as it was.
void PaintClientPicture(HDC dc, const ClientPicture& picture, int32_t columns);
// Paints the part of `area` (client coordinates) within the picture in
// `color`, and has the window shown again; on the window's thread.
void FillClientRect(HWND window, const RECT& area, int32_t color);

// The screen's colour at a screen point, 0xBBGGRR.
int32_t ScreenColor(int32_t x, int32_t y);

// The client origin's offset within the window rectangle.
POINT ClientOffsetOf(HWND window);
