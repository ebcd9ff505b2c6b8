#include "tools/example/painted_window.h"

#include <algorithm>

#include "imaging/color_scan.h"
#include "imaging/win32_owners.h"
#include "imaging/window_dpi.h"

namespace {

const char kWindowClass[] = "PixaloomPaintedWindow";

COLORREF ToColorRef(int32_t bbggrr) { return static_cast<COLORREF>(bbggrr); }

// As Windows' own WM_PRINT does: with PRF_NONCLIENT the frame first, then
// the client area at its offset, so that window-bitmap coordinates mean what
// they mean on Windows; without it (PrintWindow's PW_CLIENTONLY) the client
// area alone at the context's origin. Both from the origin the context has,
// which a capture of a part moves. In the window's own DPI awareness, in
// which its rectangle is its picture's size.
void PrintWhole(HWND window, HDC dc, LPARAM flags) {
    const ScopedDpiAwareness dpi = WindowDpiAwareness(window);
    const POINT offset = ClientOffsetOf(window);
    if (flags & PRF_NONCLIENT) {
        RECT bounds, client;
        GetWindowRect(window, &bounds);
        GetClientRect(window, &client);
        // The frame alone, in four bands around the client area, so that
        // what the client picture leaves unpainted stays as the bitmap was;
        // with the context's own brush, so that no GDI object is made and
        // the frame is painted even when the process has no slot left.
        const LONG w = bounds.right - bounds.left, h = bounds.bottom - bounds.top;
        const LONG left = offset.x, top = offset.y;
        const LONG right = left + client.right, bottom = top + client.bottom;
        const RECT bands[] = {
            {0, 0, w, top}, {0, bottom, w, h}, {0, top, left, bottom}, {right, top, w, bottom}};
        SetDCBrushColor(dc, ToColorRef(kFrameColor));
        for (const RECT& band : bands)
            FillRect(dc, &band, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    }
    if (flags & PRF_CLIENT) {
        const POINT moved = flags & PRF_NONCLIENT ? offset : POINT{0, 0};
        POINT previous;
        OffsetViewportOrgEx(dc, moved.x, moved.y, &previous);
        SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        SetViewportOrgEx(dc, previous.x, previous.y, nullptr);
    }
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ClientPicture* picture = ClientPictureOf(window);
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            if (picture) PaintClientPicture(dc, *picture, picture->width);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_PRINTCLIENT:
            if (picture)
                PaintClientPicture(reinterpret_cast<HDC>(wParam), *picture, picture->width);
            return 0;
        case WM_PRINT:
            if (picture == nullptr) break;
            PrintWhole(window, reinterpret_cast<HDC>(wParam), lParam);
            return 0;
        case WM_NCDESTROY:
            delete picture;
            SetWindowLongPtrA(window, GWLP_USERDATA, 0);
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Created, shown and painted, in the thread's present DPI awareness.
HWND MakeWindow(const PaintedWindowSpec& wanted) {
    RegisterWindowClass(kWindowClass, WindowProc);
    const DWORD style = wanted.framed ? WS_OVERLAPPEDWINDOW : WS_POPUP;
    const DWORD exStyle = (wanted.topmost ? WS_EX_TOPMOST : 0) |
                          (wanted.clickThrough ? WS_EX_LAYERED | WS_EX_TRANSPARENT : 0);
    RECT bounds = {0, 0, wanted.clientWidth, wanted.clientHeight};
    AdjustWindowRectEx(&bounds, style, FALSE, exStyle);
    HWND window =
        CreateWindowExA(exStyle, kWindowClass, "Pixaloom window", style, wanted.left, wanted.top,
                        bounds.right - bounds.left, bounds.bottom - bounds.top, nullptr, nullptr,
                        GetModuleHandleA(nullptr), nullptr);
    if (window == nullptr) return nullptr;
    // A layered window shows nothing until it is given its opacity.
    if (wanted.clickThrough) SetLayeredWindowAttributes(window, 0, 255, LWA_ALPHA);
    auto* picture = new ClientPicture{wanted.clientWidth, wanted.clientHeight, {}};
    picture->pixels.resize(static_cast<size_t>(wanted.clientWidth) * wanted.clientHeight);
    for (int32_t y = 0; y < wanted.clientHeight; ++y) {
        for (int32_t x = 0; x < wanted.clientWidth; ++x) {
            const int32_t color = wanted.solidColor >= 0 ? wanted.solidColor : PatternColor(x, y);
            picture->pixels[static_cast<size_t>(y) * wanted.clientWidth + x] = DibPixel(color);
        }
    }
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(picture));
    // Placed where asked even when that is partly off the screen.
    SetWindowPos(window, wanted.topmost ? HWND_TOPMOST : HWND_TOP, wanted.left, wanted.top, 0, 0,
                 SWP_NOSIZE | SWP_SHOWWINDOW);
    UpdateWindow(window);
    return window;
}

}  // namespace

void RegisterWindowClass(const char* name, WNDPROC procedure) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    RegisterClassA(&windowClass);  // a second registration fails harmlessly
}

int32_t PatternColor(int32_t x, int32_t y) {
    const int32_t blue = 0x10 + (((x >> 8) & 7) << 3) + ((y >> 8) & 7);
    return (blue << 16) | ((y & 0xFF) << 8) | (x & 0xFF);
}

HWND CreatePaintedWindow(const PaintedWindowSpec& wanted) {
    // The window takes the awareness of the thread that creates it, and is
    // sized and placed in it.
    const ScopedDpiAwareness dpi(wanted.dpiAwareness);
    return MakeWindow(wanted);
}

ClientPicture* ClientPictureOf(HWND window) {
    return reinterpret_cast<ClientPicture*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

void PaintClientPicture(HDC dc, const ClientPicture& picture, int32_t columns) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = picture.width;
    info.bmiHeader.biHeight = -picture.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, 0, 0, std::min(columns, picture.width), picture.height, 0, 0, 0,
                      picture.height, picture.pixels.data(), &info, DIB_RGB_COLORS);
}

void FillClientRect(HWND window, const RECT& area, int32_t color) {
    ClientPicture* picture = ClientPictureOf(window);
    if (picture == nullptr) return;
    const LONG right = std::min<LONG>(area.right, picture->width);
    const LONG bottom = std::min<LONG>(area.bottom, picture->height);
    for (LONG y = std::max<LONG>(area.top, 0); y < bottom; ++y) {
        for (LONG x = std::max<LONG>(area.left, 0); x < right; ++x)
            picture->pixels[static_cast<size_t>(y) * picture->width + x] = DibPixel(color);
    }
    InvalidateRect(window, nullptr, FALSE);
}

POINT ClientOffsetOf(HWND window) {
    RECT bounds = {};
    POINT origin = {0, 0};
    GetWindowRect(window, &bounds);
    ClientToScreen(window, &origin);
    return {origin.x - bounds.left, origin.y - bounds.top};
}

int32_t ScreenColor(int32_t x, int32_t y) {
    const WindowDc screen(nullptr);
    return static_cast<int32_t>(GetPixel(screen.get(), x, y) & 0xFFFFFF);
}
