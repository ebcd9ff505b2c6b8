#include "tools/spy/spy_window.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "imaging/win32_owners.h"
#include "tools/spy/point_readout.h"
#include "tools/spy/readout_texts.h"
#include "tools/spy/spy_reader.h"
#include "tools/spy/template_save.h"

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
constexpr int kButtonHeight = 26, kButtonStep = 32;
constexpr int kButtonsTop = kMargin + kZoomSide + kMargin;
constexpr int kButtonsBottom = kButtonsTop + 2 * kButtonStep + kButtonHeight;

const char* const kLabels[kRows] = {
    "Window handle", "Class",        "Title",          "Program",      "Window rectangle",
    "Client size",   "Screen point", "Window point",   "Client point", "Window picture",
    "Screen",        "Colours",      "Call",           "Whole client", "Child window",
    "Child point",   "Child call",   "Child's client", "Readout",      "Template call",
};

// The texts the fields show, kept so that a readout sets only those that
// changed (a selection in a field survives) without asking each field for
// its text.
struct FieldTexts {
    HWND window;
    std::string shown[kRows];
    int lines[kRows];  // the lines each field's text wraps to
    int tops[kRows];   // each row's top in the client area
    int lineHeight;    // of the fields' font
    bool grown;        // some field's lines changed since the rows were laid out
};

struct SpyState {
    SpyReader reader;
    FieldTexts fields;
    SpyUpdate shown;
    std::string templateFolder;
    std::string templateCall;  // the saved template's, for Copy calls
    int32_t readoutsShown;
    bool frozen;
    bool hotKey;  // the freeze key is ours
};

// What CreateSpyWindow hands its window, for its state.
struct SpyCreation {
    const PluginExports& plugin;
    const std::string& templateFolder;
};

SpyState* StateOf(HWND window) {
    return reinterpret_cast<SpyState*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

int RowTop(const FieldTexts& fields, int field) { return fields.tops[field - kFieldHandle]; }

// A row holds its field's every line.
int RowHeight(const FieldTexts& fields, int row) {
    return std::max(kRowHeight, fields.lines[row] * fields.lineHeight + 4);
}

// Lays the rows out one under another, each as high as its field's lines
// need, and sizes the window to hold them and the buttons.
void LayOutRows(FieldTexts* fields) {
    int top = kMargin;
    for (int row = 0; row < kRows; ++row) {
        const int height = RowHeight(*fields, row);
        fields->tops[row] = top;
        const int field = kFieldHandle + row;
        MoveWindow(GetDlgItem(fields->window, kFieldLabel + field), kMargin, top + 3, kLabelWidth,
                   height - 3, FALSE);
        MoveWindow(GetDlgItem(fields->window, field), kMargin + kLabelWidth, top, kFieldWidth,
                   height - 2, FALSE);
        top += height;
    }
    RECT bounds = {0, 0, kClientWidth, std::max(top, kButtonsBottom) + kMargin};
    AdjustWindowRectEx(&bounds, GetWindowLongA(fields->window, GWL_STYLE), FALSE,
                       GetWindowLongA(fields->window, GWL_EXSTYLE));
    SetWindowPos(fields->window, nullptr, 0, 0, bounds.right - bounds.left,
                 bounds.bottom - bounds.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(fields->window, nullptr, TRUE);
    fields->grown = false;
}

void SetField(FieldTexts* fields, int field, const std::string& text) {
    const int row = field - kFieldHandle;
    std::string& shown = fields->shown[row];
    if (text == shown) return;
    SetDlgItemTextA(fields->window, field, text.c_str());
    shown = text;
    const int lines = std::max<int>(
        1, static_cast<int>(SendDlgItemMessageA(fields->window, field, EM_GETLINECOUNT, 0, 0)));
    if (lines != fields->lines[row]) fields->grown = true;
    fields->lines[row] = lines;
}

// The rows laid out again when a field's text took more or fewer lines.
void FitRows(FieldTexts* fields) {
    if (fields->grown) LayOutRows(fields);
}

void ShowState(HWND window, SpyState* state) {
    const char* key = state->hotKey ? "Ctrl+Alt+F" : "the Freeze button (Ctrl+Alt+F is taken)";
    SetField(&state->fields, kFieldState,
             std::string(state->frozen ? "Frozen: " : "Following the mouse: ") + key +
                 (state->frozen ? " follows it again" : " freezes"));
    SetDlgItemTextA(window, kButtonFreeze, state->frozen ? "Follow" : "Freeze");
    FitRows(&state->fields);
}

void ShowUpdate(HWND window, FieldTexts* fields, const SpyUpdate& update) {
    const ReadoutTexts texts = TextsOf(update);
    for (int field = kFieldHandle; field < kFieldState; ++field)
        SetField(fields, field, texts[field - kFieldHandle]);
    RECT client;
    GetClientRect(window, &client);
    const RECT graphics = {kMargin + kLabelWidth + kFieldWidth, 0, kClientWidth, client.bottom};
    InvalidateRect(window, &graphics, FALSE);
    FitRows(fields);
}

void TakeReadout(HWND window, SpyState* state) {
    // A readout under way when the freeze came is not shown.
    if (state->frozen) return;
    state->shown = TakeSpyUpdate(&state->reader);
    ++state->readoutsShown;
    ShowUpdate(window, &state->fields, state->shown);
}

// Puts `size` bytes on the open clipboard as `format`.
void PutOnClipboard(UINT format, const void* bytes, size_t size) {
    LockedMemory block(size);
    if (block.bytes() == nullptr) return;
    std::memcpy(block.bytes(), bytes, size);
    // The clipboard owns the block once it takes it.
    if (SetClipboardData(format, block.handle()) != nullptr) block.Release();
}

// The calls as ANSI and as UTF-16 text: other programs, and Wine's export
// to X (UTF8_STRING, STRING), read the one they take.
void CopyCalls(HWND window, const SpyState& state) {
    const std::string text =
        (state.shown.overWindow ? CallLines(state.shown.readout) : std::string()) +
        (state.templateCall.empty() ? "" : state.templateCall + "\r\n");
    if (text.empty() || !OpenClipboard(window)) return;
    EmptyClipboard();
    PutOnClipboard(CF_TEXT, text.c_str(), text.size() + 1);
    const int wide = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    if (wide > 0) {
        std::wstring unicode(static_cast<size_t>(wide), L'\0');
        MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &unicode[0], wide);
        PutOnClipboard(CF_UNICODETEXT, unicode.c_str(), unicode.size() * sizeof(wchar_t));
    }
    CloseClipboard();
}

// Asks the reading thread to save the pixels around the readout's point.
void AskForTemplate(SpyState* state) {
    if (!state->shown.overWindow || !state->shown.readout.noPicture.empty()) {
        SetField(&state->fields, kFieldTemplate,
                 "nothing saved: the pointer is on no window that gives a picture");
        FitRows(&state->fields);
        return;
    }
    const PointReadout& r = state->shown.readout;
    const PixelRect rect = TemplateRect(r.client, r.window.clientSize);
    AskToSaveTemplate(&state->reader, {r.window.handle, r.handleText, r.window.clientSize, rect,
                                       TemplatePath(state->templateFolder, r.handleText, rect)});
}

void ShowTemplate(SpyState* state) {
    const SavedTemplate saved = TakeSavedTemplate(&state->reader);
    state->templateCall = saved.call;
    SetField(&state->fields, kFieldTemplate,
             saved.problem.empty() ? saved.call : "nothing saved: " + saved.problem);
    FitRows(&state->fields);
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
    const OwnedBrush brush(CreateSolidBrush(color));
    FillRect(dc, &rect, brush.get());
}

void PaintSwatch(HDC dc, const FieldTexts& fields, int field, const std::string& text) {
    const int left = kMargin + kLabelWidth + kFieldWidth + kMargin;
    const int top = RowTop(fields, field);
    const RECT swatch = {left, top + 1, left + kSwatchWidth, top + kRowHeight - 3};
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
    PaintSwatch(dc, state.fields, kFieldPicture, shown ? state.shown.readout.pictureColor : "");
    PaintSwatch(dc, state.fields, kFieldScreen, shown ? state.shown.readout.screenColor : "");
    PaintZoom(dc, shown ? state.shown.readout.zoom : RgbImage{});
    EndPaint(window, &paint);
}

HWND AddControl(HWND parent, const char* className, const char* text, DWORD style, int id,
                const RECT& at) {
    HWND control = CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, at.left,
                                   at.top, at.right - at.left, at.bottom - at.top, parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   GetModuleHandleA(nullptr), nullptr);
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 0);
    return control;
}

// A field's procedure: the edit's own, whose multiline edits ask for every
// key; these are read-only, and leave Tab and Enter to the dialog's keys.
LRESULT CALLBACK FieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto edit = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(field, GWLP_USERDATA));
    const LRESULT result = CallWindowProcA(edit, field, message, wParam, lParam);
    return message == WM_GETDLGCODE ? result & ~(DLGC_WANTALLKEYS | DLGC_WANTTAB) : result;
}

// The labels and fields, laid out by LayOutRows; the fields wrap their texts.
void AddControls(HWND window, FieldTexts* fields) {
    for (int field = kFieldHandle; field < kFieldEnd; ++field) {
        AddControl(window, "STATIC", kLabels[field - kFieldHandle], SS_LEFT, kFieldLabel + field,
                   {0, 0, kLabelWidth, kRowHeight});
        HWND edit = AddControl(window, "EDIT", "", ES_READONLY | ES_MULTILINE | WS_TABSTOP, field,
                               {0, 0, kFieldWidth, kRowHeight});
        SetWindowLongPtrA(edit, GWLP_USERDATA, GetWindowLongPtrA(edit, GWLP_WNDPROC));
        SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FieldProc));
        fields->lines[field - kFieldHandle] = 1;
    }
    const char* const buttons[] = {"Freeze", "Copy calls", "Save template"};
    for (int i = 0; i < 3; ++i) {
        const int top = kButtonsTop + i * kButtonStep;
        AddControl(window, "BUTTON", buttons[i], BS_PUSHBUTTON | WS_TABSTOP, kButtonFreeze + i,
                   {kZoomLeft, top, kZoomLeft + kZoomSide, top + kButtonHeight});
    }
    const WindowDc dc(window);
    const Selection font(dc.get(), GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc.get(), &metrics);
    fields->window = window;
    fields->lineHeight = metrics.tmHeight;
    LayOutRows(fields);
}

LRESULT CALLBACK SpyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    SpyState* state = StateOf(window);
    switch (message) {
        case WM_NCCREATE: {
            const auto* create = static_cast<const SpyCreation*>(
                reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
            // Given back at WM_NCDESTROY, which every window that got here receives.
            state = new (std::nothrow) SpyState{};
            if (state == nullptr) return FALSE;  // no window then
            state->reader.plugin = &create->plugin;
            state->templateFolder = create->templateFolder;
            SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
            break;
        }
        case WM_CREATE:
            AddControls(window, &state->fields);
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
                    if (wParam == kTemplateSaved) {
                        ShowTemplate(state);
                    } else {
                        TakeReadout(window, state);
                    }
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
            try {
                if (message == WM_COMMAND && LOWORD(wParam) == kButtonCopy) {
                    CopyCalls(window, *state);
                } else if (message == WM_COMMAND && LOWORD(wParam) == kButtonSaveTemplate) {
                    AskForTemplate(state);
                } else if ((message == WM_HOTKEY && wParam == kFreezeHotKey) ||
                           (message == WM_COMMAND && LOWORD(wParam) == kButtonFreeze)) {
                    state->frozen = !state->frozen;
                    state->reader.frozen = state->frozen;
                    ShowState(window, state);
                }
            } catch (const std::bad_alloc&) {
                // No memory for the texts: the click does nothing, as no
                // exception may leave a window procedure.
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

HWND CreateSpyWindow(const PluginExports& plugin, int left, int top,
                     const std::string& templateFolder) {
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
    // Sized by its rows once they are made.
    SpyCreation creation = {plugin, templateFolder};
    HWND window =
        CreateWindowExA(exStyle, kClassName, "Pixaloom inspector", style, left, top, kClientWidth,
                        kButtonsBottom, nullptr, nullptr, GetModuleHandleA(nullptr), &creation);
    if (window == nullptr) return nullptr;
    ShowWindow(window, SW_SHOWNOACTIVATE);
    UpdateWindow(window);
    return window;
}
