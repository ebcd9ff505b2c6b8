#include "tools/example/fixture_window.h"

#include <algorithm>
#include <vector>

#include "imaging/color_scan.h"
#include "imaging/window_dpi.h"

namespace {

constexpr UINT kRunWork = WM_APP + 1;
constexpr UINT kBlock = WM_APP + 2;
const char kWindowClass[] = "PixaloomFixtureWindow";
const char kControlClass[] = "PixaloomFixtureControl";

COLORREF ToColorRef(int32_t bbggrr) { return static_cast<COLORREF>(bbggrr); }

struct ClientPicture {
    int32_t width;
    int32_t height;
    std::vector<uint32_t> pixels;  // top-down rows, 0x00RRGGBB
    PrintStyle print;
    int32_t paintedColumns;  // -1: all
    int32_t prints;          // WM_PRINTs answered so far
};

// The client picture, or as much of it as is painted, at the context's origin.
void PaintClient(HDC dc, const ClientPicture& picture) {
    const int32_t columns = picture.paintedColumns < 0
                                ? picture.width
                                : std::min(picture.paintedColumns, picture.width);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = picture.width;
    info.bmiHeader.biHeight = -picture.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, 0, 0, columns, picture.height, 0, 0, 0, picture.height,
                      picture.pixels.data(), &info, DIB_RGB_COLORS);
}

// As Windows' own WM_PRINT does: frame first, then the client area at its
// offset, so that window-bitmap coordinates mean what they mean on Windows;
// the client black instead when `blackClient`. In the window's own DPI
// awareness, in which its rectangle is its picture's size.
void PrintWhole(HWND window, HDC dc, LPARAM flags, const ClientPicture& picture,
                bool blackClient) {
    const DpiScope dpi = EnterWindowDpi(window);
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
        const RECT bands[] = {{0, 0, w, top}, {0, bottom, w, h}, {0, top, left, bottom},
                              {right, top, w, bottom}};
        SetDCBrushColor(dc, ToColorRef(kFrameColor));
        for (const RECT& band : bands)
            FillRect(dc, &band, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    }
    if (flags & PRF_CLIENT) {
        POINT previous;
        SetViewportOrgEx(dc, offset.x, offset.y, &previous);
        if (blackClient) {
            const RECT client = {0, 0, picture.width, picture.height};
            FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        } else {
            PaintClient(dc, picture);
        }
        SetViewportOrgEx(dc, previous.x, previous.y, nullptr);
    }
    LeaveDpi(dpi);
}

// WM_PRINT as the window's print style asks; true when the system's default
// WM_PRINT is to answer it.
bool Print(HWND window, HDC dc, LPARAM flags, ClientPicture* picture) {
    const int32_t print = picture->prints++;
    switch (picture->print) {
        case PrintStyle::Whole:
            PrintWhole(window, dc, flags, *picture, false);
            return false;
        case PrintStyle::BlackClient:
            PrintWhole(window, dc, flags, *picture, true);
            return false;
        case PrintStyle::BlackThenWhole:
            PrintWhole(window, dc, flags, *picture, print % 2 == 0);
            return false;
        case PrintStyle::Vanishes:
            DestroyWindow(window);
            return false;
        case PrintStyle::LeftToSystem:
            return true;
        case PrintStyle::Nothing:
            break;
    }
    return false;
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* picture = reinterpret_cast<ClientPicture*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            if (picture) PaintClient(dc, *picture);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_PRINTCLIENT:
            if (picture) PaintClient(reinterpret_cast<HDC>(wParam), *picture);
            return 0;
        case WM_PRINT:
            if (picture && !Print(window, reinterpret_cast<HDC>(wParam), lParam, picture)) return 0;
            break;
        case WM_NCDESTROY:
            delete picture;
            SetWindowLongPtrA(window, GWLP_USERDATA, 0);
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

struct BlockRequest {
    HANDLE release;
    HANDLE entered;  // set once the thread waits
};

LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kRunWork) {
        (*reinterpret_cast<const std::function<void()>*>(lParam))();
        return 0;
    }
    if (message == kBlock) {
        const BlockRequest request = *reinterpret_cast<const BlockRequest*>(lParam);
        SetEvent(request.entered);
        WaitForSingleObject(request.release, INFINITE);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

BOOL CALLBACK DestroyEach(HWND window, LPARAM) {
    DestroyWindow(window);
    return TRUE;
}

void RegisterClasses() {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassA(&windowClass);  // a second registration fails harmlessly
    WNDCLASSA controlClass = {};
    controlClass.lpfnWndProc = ControlProc;
    controlClass.hInstance = GetModuleHandleA(nullptr);
    controlClass.lpszClassName = kControlClass;
    RegisterClassA(&controlClass);
}

// Created, shown and painted, on the UI thread.
HWND MakeWindow(const FixtureWindowSpec& wanted) {
    const DWORD style = wanted.framed ? WS_OVERLAPPEDWINDOW : WS_POPUP;
    const DWORD exStyle = (wanted.topmost ? WS_EX_TOPMOST : 0) |
                          (wanted.clickThrough ? WS_EX_LAYERED | WS_EX_TRANSPARENT : 0);
    RECT bounds = {0, 0, wanted.clientWidth, wanted.clientHeight};
    AdjustWindowRectEx(&bounds, style, FALSE, exStyle);
    HWND window = CreateWindowExA(exStyle, kWindowClass, "Pixaloom fixture", style, wanted.left,
                                  wanted.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (window == nullptr) return nullptr;
    // A layered window shows nothing until it is given its opacity.
    if (wanted.clickThrough) SetLayeredWindowAttributes(window, 0, 255, LWA_ALPHA);
    auto* picture = new ClientPicture{
        wanted.clientWidth, wanted.clientHeight, {}, wanted.print, wanted.paintedColumns, 0};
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

int32_t PatternColor(int32_t x, int32_t y) {
    const int32_t blue = 0x10 + (((x >> 8) & 7) << 3) + ((y >> 8) & 7);
    return (blue << 16) | ((y & 0xFF) << 8) | (x & 0xFF);
}

POINT ClientOffsetOf(HWND window) {
    RECT bounds = {};
    POINT origin = {0, 0};
    GetWindowRect(window, &bounds);
    ClientToScreen(window, &origin);
    return {origin.x - bounds.left, origin.y - bounds.top};
}

int32_t ScreenColor(int32_t x, int32_t y) {
    HDC screen = GetDC(nullptr);
    const COLORREF color = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return static_cast<int32_t>(color & 0xFFFFFF);
}

FixtureThread::FixtureThread() : release_(CreateEventA(nullptr, TRUE, TRUE, nullptr)) {
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    thread_ = std::thread([this, ready] { Loop(ready); });
    WaitForSingleObject(ready, INFINITE);
    CloseHandle(ready);
}

FixtureThread::~FixtureThread() {
    SetEvent(release_);
    PostMessageA(control_, WM_CLOSE, 0, 0);
    thread_.join();
    CloseHandle(release_);
}

void FixtureThread::Loop(HANDLE ready) {
    RegisterClasses();
    control_ = CreateWindowExA(0, kControlClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    SetEvent(ready);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (message.hwnd == control_ && message.message == WM_CLOSE) break;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    // Every window of this thread goes with it.
    EnumThreadWindows(GetCurrentThreadId(), DestroyEach, 0);
    DestroyWindow(control_);
}

void FixtureThread::Run(const std::function<void()>& work) {
    SendMessageA(control_, kRunWork, 0, reinterpret_cast<LPARAM>(&work));
}

void FixtureThread::Block() {
    ResetEvent(release_);
    // Posted, not sent, so that this thread goes on; waited for, since the
    // thread takes messages sent to it meanwhile before any posted one.
    BlockRequest request = {release_, CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    PostMessageA(control_, kBlock, 0, reinterpret_cast<LPARAM>(&request));
    WaitForSingleObject(request.entered, INFINITE);
    CloseHandle(request.entered);
}

void FixtureThread::Unblock() {
    SetEvent(release_);
    Run([] {});
}

HWND FixtureThread::Create(const FixtureWindowSpec& wanted) {
    HWND window = nullptr;
    Run([&] {
        // The window takes the awareness of the thread that creates it, and
        // is sized and placed in it.
        const DpiScope dpi = EnterDpiAwareness(wanted.dpiAwareness);
        window = MakeWindow(wanted);
        LeaveDpi(dpi);
    });
    return window;
}

void FixtureThread::Destroy(HWND window) {
    Run([&] { DestroyWindow(window); });
}

void FixtureThread::SetClientPixel(HWND window, int32_t x, int32_t y, int32_t color) {
    Run([&] {
        auto* picture = reinterpret_cast<ClientPicture*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (picture == nullptr || x < 0 || y < 0 || x >= picture->width || y >= picture->height)
            return;
        picture->pixels[static_cast<size_t>(y) * picture->width + x] = DibPixel(color);
        InvalidateRect(window, nullptr, FALSE);
    });
}

int32_t FixtureThread::PrintCount(HWND window) {
    int32_t prints = -1;
    Run([&] {
        auto* picture = reinterpret_cast<ClientPicture*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (picture != nullptr) prints = picture->prints;
    });
    return prints;
}
