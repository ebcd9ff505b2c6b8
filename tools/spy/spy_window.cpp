#include "tools/spy/spy_window.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "tools/spy/picture_looks.h"
#include "tools/spy/point_readout.h"
#include "tools/spy/spy_reader.h"

namespace {

const char kClassName[] = "PixaloomSpy";
constexpr UINT kReadoutMessage = WM_APP + 1;
constexpr int kFreezeHotKey = 1;

// Layout, in pixels of the client area.
constexpr int kMargin = 8, kLabelWidth = 110, kFieldWidth = 340, kRowHeight = 22;
constexpr int kSwatchWidth = 22;
constexpr int kZoomScale = 8;
constexpr int kZoomSide = (2 * kZoomRadius + 1) * kZoomScale;
constexpr int kZoomLeft = kMargin + kLabelWidth + kFieldWidth + kSwatchWidth + 3 * kMargin;
constexpr int kClientWidth = kZoomLeft + kZoomSide + kMargin;
constexpr int kRows = kFieldEnd - kFieldHandle;
constexpr int kClientHeight = kMargin + kRows * kRowHeight + kMargin;

const char* const kLabels[kRows] = {
    "Window handle", "Class",        "Title",          "Program",      "Window rectangle",
    "Client size",   "Screen point", "Window point",   "Client point", "Window picture",
    "Screen",        "Colours",      "Call",           "Whole client", "Child window",
    "Child point",   "Child call",   "Child's client", "Readout",
};

// The texts the fields show, kept so that a readout sets only those that
// changed (a selection in a field survives) without asking each field for
// its text.
struct FieldTexts {
    HWND window;
    std::string shown[kRows];
};

struct SpyState {
    SpyReader reader;
    FieldTexts fields;
    SpyUpdate shown;
    int32_t readoutsShown;
    bool frozen;
    bool hotKey;  // the freeze key is ours
};

SpyState* StateOf(HWND window) {
    return reinterpret_cast<SpyState*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

int RowTop(int field) { return kMargin + (field - kFieldHandle) * kRowHeight; }

void SetField(FieldTexts* fields, int field, const std::string& text) {
    std::string& shown = fields->shown[field - kFieldHandle];
    if (text == shown) return;
    SetDlgItemTextA(fields->window, field, text.c_str());
    shown = text;
}

void ShowState(HWND window, SpyState* state) {
    const char* key = state->hotKey ? "Ctrl+Alt+F" : "the Freeze button (Ctrl+Alt+F is taken)";
    SetField(&state->fields, kFieldState,
             std::string(state->frozen ? "Frozen: " : "Following the mouse: ") + key +
                 (state->frozen ? " follows it again" : " freezes"));
    SetDlgItemTextA(window, kButtonFreeze, state->frozen ? "Follow" : "Freeze");
}

std::string PointText(POINT at) { return std::to_string(at.x) + "," + std::to_string(at.y); }

// What the comparison of the two colours says.
const char* ComparisonText(const PointReadout& r) {
    if (!r.noPicture.empty()) return "not compared: the window gave no picture";
    if (!r.compared) return "not compared: the screen's colour can't be read";
    return r.differs ? "differs: the screen shows another colour" : "same";
}

void ShowChild(FieldTexts* fields, const ChildReadout& c) {
    SetField(fields, kFieldChild,
             c.handle == nullptr ? "none" : c.handleText + ", class " + c.className);
    SetField(fields, kFieldChildPoint, c.handle == nullptr ? "" : PointText(c.client));
    SetField(fields, kFieldChildGetPixelCall, c.getPixelCall);
    SetField(fields, kFieldChildFindColorCall, c.findColorCall);
}

void ShowReadout(FieldTexts* fields, const PointReadout& r, DWORD lookAgainMs) {
    const RECT& b = r.window.bounds;
    const bool pictured = r.noPicture.empty();
    SetField(fields, kFieldHandle, r.handleText);
    SetField(fields, kFieldClass, r.window.className);
    SetField(fields, kFieldTitle, r.window.title);
    const std::string process = "process " + std::to_string(r.processId);
    SetField(fields, kFieldProgram,
             r.programName.empty() ? process : r.programName + ", " + process);
    SetField(fields, kFieldWindowRect,
             std::to_string(b.left) + "," + std::to_string(b.top) + "," + std::to_string(b.right) +
                 "," + std::to_string(b.bottom));
    SetField(
        fields, kFieldClientSize,
        std::to_string(r.window.clientSize.cx) + " x " + std::to_string(r.window.clientSize.cy));
    SetField(fields, kFieldScreenPoint, PointText(r.screen));
    SetField(fields, kFieldWindowPoint, PointText(r.windowPoint));
    SetField(fields, kFieldClientPoint, PointText(r.client));
    SetField(fields, kFieldPicture,
             pictured ? r.pictureColor : "none: " + NoPictureText(r.noPicture, lookAgainMs));
    SetField(fields, kFieldScreen, r.screenColor);
    SetField(fields, kFieldDiffers, ComparisonText(r));
    SetField(fields, kFieldGetPixelCall, r.getPixelCall);
    SetField(fields, kFieldFindColorCall,
             !pictured || !r.findColorCall.empty() ? r.findColorCall
                                                   : "(searched once the pointer rests)");
    ShowChild(fields, r.child);
}

// Over no window every field but the handle's is empty: nothing of the
// last window stays.
void ShowUpdate(HWND window, FieldTexts* fields, const SpyUpdate& update) {
    if (update.overWindow) {
        ShowReadout(fields, update.readout, update.lookAgainMs);
    } else {
        for (int field = kFieldHandle; field < kFieldState; ++field) SetField(fields, field, "");
        SetField(fields, kFieldHandle, "no window");
    }
    const RECT graphics = {kMargin + kLabelWidth + kFieldWidth, 0, kClientWidth, kClientHeight};
    InvalidateRect(window, &graphics, FALSE);
}

void TakeReadout(HWND window, SpyState* state) {
    // A readout under way when the freeze came is not shown.
    if (state->frozen) return;
    state->shown = TakeSpyUpdate(&state->reader);
    ++state->readoutsShown;
    ShowUpdate(window, &state->fields, state->shown);
}

void CopyCalls(HWND window, const SpyState& state) {
    if (!state.shown.overWindow) return;
    const std::string text = CallLines(state.shown.readout);
    if (text.empty() || !OpenClipboard(window)) return;
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (memory != nullptr) {
        std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
        GlobalUnlock(memory);
        // The clipboard owns the memory once it takes it.
        if (SetClipboardData(CF_TEXT, memory) == nullptr) GlobalFree(memory);
    }
    CloseClipboard();
}

// 0xBBGGRR text to a colour; false for "False" and empty texts.
bool ParseColor(const std::string& text, COLORREF* color) {
    if (text.size() != 6) return false;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str(), &end, 16);
    *color = static_cast<COLORREF>(value);
    return *end == '\0';
}

void FillSolid(HDC dc, const RECT& rect, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void PaintSwatch(HDC dc, int field, const std::string& text) {
    const int left = kMargin + kLabelWidth + kFieldWidth + kMargin;
    const RECT swatch = {left, RowTop(field) + 1, left + kSwatchWidth, RowTop(field) + kRowHeight - 3};
    COLORREF color;
    FillSolid(dc, swatch, GetSysColor(COLOR_BTNFACE));
    if (!ParseColor(text, &color)) return;
    FrameRect(dc, &swatch, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const RECT inside = {swatch.left + 1, swatch.top + 1, swatch.right - 1, swatch.bottom - 1};
    FillSolid(dc, inside, color);
}

// The zoomed pixels, each kZoomScale wide, the pointed one ringed black and white.
void PaintZoom(HDC dc, const RgbImage& zoom) {
    const RECT area = {kZoomLeft, kMargin, kZoomLeft + kZoomSide, kMargin + kZoomSide};
    if (zoom.width != 2 * kZoomRadius + 1 || zoom.height != 2 * kZoomRadius + 1) {
        FillSolid(dc, area, GetSysColor(COLOR_BTNFACE));
        return;
    }
    for (int32_t y = 0; y < zoom.height; ++y) {
        for (int32_t x = 0; x < zoom.width; ++x) {
            const uint8_t* rgb = zoom.rgb.data() + (static_cast<size_t>(y) * zoom.width + x) * 3;
            const RECT cell = {area.left + x * kZoomScale, area.top + y * kZoomScale,
                               area.left + (x + 1) * kZoomScale, area.top + (y + 1) * kZoomScale};
            FillSolid(dc, cell, RGB(rgb[0], rgb[1], rgb[2]));
        }
    }
    const int at = kZoomRadius * kZoomScale;
    RECT ring = {area.left + at - 2, area.top + at - 2, area.left + at + kZoomScale + 2,
                 area.top + at + kZoomScale + 2};
    FrameRect(dc, &ring, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    InflateRect(&ring, -1, -1);
    FrameRect(dc, &ring, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

void Paint(HWND window, const SpyState& state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    const bool shown = state.shown.overWindow;
    PaintSwatch(dc, kFieldPicture, shown ? state.shown.readout.pictureColor : "");
    PaintSwatch(dc, kFieldScreen, shown ? state.shown.readout.screenColor : "");
    PaintZoom(dc, shown ? state.shown.readout.zoom : RgbImage{});
    EndPaint(window, &paint);
}

HWND AddControl(HWND parent, const char* className, const char* text, DWORD style, int id,
                const RECT& at) {
    HWND control = CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, at.left, at.top,
                                   at.right - at.left, at.bottom - at.top, parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   GetModuleHandleA(nullptr), nullptr);
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
    return control;
}

void AddControls(HWND window) {
    for (int field = kFieldHandle; field < kFieldEnd; ++field) {
        const int top = RowTop(field);
        const int left = kMargin + kLabelWidth;
        AddControl(window, "STATIC", kLabels[field - kFieldHandle], SS_LEFT, -1,
                   {kMargin, top + 3, left, top + kRowHeight});
        AddControl(window, "EDIT", "", ES_READONLY | ES_AUTOHSCROLL | WS_TABSTOP, field,
                   {left, top, left + kFieldWidth, top + kRowHeight - 2});
    }
    const int top = kMargin + kZoomSide + kMargin;
    AddControl(window, "BUTTON", "Freeze", BS_PUSHBUTTON | WS_TABSTOP, kButtonFreeze,
               {kZoomLeft, top, kZoomLeft + kZoomSide, top + 26});
    AddControl(window, "BUTTON", "Copy calls", BS_PUSHBUTTON | WS_TABSTOP, kButtonCopy,
               {kZoomLeft, top + 32, kZoomLeft + kZoomSide, top + 58});
}

LRESULT CALLBACK SpyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    SpyState* state = StateOf(window);
    switch (message) {
        case WM_NCCREATE: {
            const auto* plugin = static_cast<const PluginExports*>(
                reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
            // Given back at WM_NCDESTROY, which every window that got here receives.
            state = new (std::nothrow) SpyState{};
            if (state == nullptr) return FALSE;  // no window then
            state->reader.plugin = plugin;
            SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
            break;
        }
        case WM_CREATE:
            AddControls(window);
            state->fields.window = window;
            state->hotKey = RegisterHotKey(window, kFreezeHotKey, kFreezeModifiers | MOD_NOREPEAT,
                                           kFreezeKey) != FALSE;
            ShowState(window, state);
            // No window without its reader (WM_DESTROY follows).
            return StartSpyReader(&state->reader, *state->reader.plugin, window, kReadoutMessage)
                       ? 0
                       : -1;
        case kReadoutMessage:
            if (state) {
                try {
                    TakeReadout(window, state);
                } catch (const std::bad_alloc&) {
                    // No memory to copy this readout; the next one comes soon.
                }
            }
            return 0;
        case kSpyReadoutsShown:
            return state ? state->readoutsShown : 0;
        case WM_HOTKEY:
        case WM_COMMAND:
            if (!state) break;
            if (message == WM_COMMAND && LOWORD(wParam) == kButtonCopy) {
                CopyCalls(window, *state);
            } else if ((message == WM_HOTKEY && wParam == kFreezeHotKey) ||
                       (message == WM_COMMAND && LOWORD(wParam) == kButtonFreeze)) {
                state->frozen = !state->frozen;
                state->reader.frozen = state->frozen;
                ShowState(window, state);
            }
            return 0;
        case WM_PAINT:
            if (!state) break;
            Paint(window, *state);
            return 0;
        case WM_DESTROY:
            if (state) StopSpyReader(&state->reader);
            if (state && state->hotKey) UnregisterHotKey(window, kFreezeHotKey);
            return 0;
        case WM_NCDESTROY:
            delete state;
            SetWindowLongPtrA(window, GWLP_USERDATA, 0);
            break;
    }
    // The state lives on in the window's data, which the analyser does not follow.
    // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks)
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

HWND CreateSpyWindow(const PluginExports& plugin, int left, int top) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = SpyProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    RegisterClassA(&windowClass);  // a second registration fails harmlessly

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    // Topmost: it stays in sight over the windows it inspects.
    const DWORD exStyle = WS_EX_TOPMOST;
    RECT bounds = {0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&bounds, style, FALSE, exStyle);
    HWND window = CreateWindowExA(exStyle, kClassName, "Pixaloom inspector", style, left, top,
                                  bounds.right - bounds.left, bounds.bottom - bounds.top, nullptr,
                                  nullptr, GetModuleHandleA(nullptr),
                                  const_cast<PluginExports*>(&plugin));
    if (window == nullptr) return nullptr;
    ShowWindow(window, SW_SHOWNOACTIVATE);
    UpdateWindow(window);
    return window;
}
