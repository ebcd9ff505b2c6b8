/*
 * Opens the windows to be sampled and notes for each the client points to read and how Wine may
 * differ there. RegisterClasses has to run before a window with bands is opened, since those are
 * created by class name, and UnregisterClasses after they are gone. A function for one kind
 * creates its top-level window first, because the samples copy its handle, then takes the points
 * from the fixed band geometry or from rectangles read back from the controls. The returned Kind
 * leaves showing and destroying the window to the caller.
 */
#include "tools/host/verbs/selftest_windows.h"

#include "imaging/win32_owners.h"
#include "imaging/window_dpi.h"

namespace selftest {

// The switch has no default, so a compiler that warns of unhandled enumerators points at a gap
// added without a text. None gives an empty string; the results are literals and need no freeing.
const char* GapText(WineGap gap) {
    switch (gap) {
        case WineGap::Children:
            return "child windows are left out of a parent's picture";
        case WineGap::Frame:
            return "the picture has no frame and the client area at its corner";
        case WineGap::ScreenOnly:
            return "what a window paints only on the screen (WM_PAINT) is not in its picture";
        case WineGap::Unscaled:
            return "a DPI-unaware window is not enlarged on a scaled screen";
        case WineGap::None:
            break;
    }
    return "";
}

namespace {

// Where the windows are opened, on the screen, one at a time.
constexpr int kLeft = 40, kTop = 40;
constexpr int kClientWidth = 240, kClientHeight = 120;
// Bands a quarter of the client area wide, 0xBBGGRR, and what lies behind
// them; no two alike, none a system colour.
constexpr COLORREF kBands[] = {0x2040C0, 0x30B040, 0xC05020, 0x707070};
// 240 / 4 = 60, so the bands start at x 0, 60, 120 and 180. A client width not divisible by 4
// would leave a strip of background at the right.
constexpr int kBandWidth = kClientWidth / 4;

const char kPaintsClass[] = "PixaloomSelftestWindow";
const char kScreenOnlyClass[] = "PixaloomSelftestScreenOnly";

void PaintBands(HDC dc) {
    for (int band = 0; band < 4; ++band) {
        // FillRect leaves out the right and bottom edges, so band 0 ends at x 59 and band 1 begins
        // at 60, with neither gap nor overlap.
        const RECT part = {band * kBandWidth, 0, (band + 1) * kBandWidth, kClientHeight};
        const OwnedBrush brush(CreateSolidBrush(kBands[band]));
        FillRect(dc, &part, brush.get());
    }
}

// Paints its bands on the screen only, as most programs' windows, which
// Windows' PrintWindow still paints.
LRESULT CALLBACK ScreenOnlyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // BeginPaint also marks the window as painted; without the BeginPaint and EndPaint pair
    // Windows would go on sending WM_PAINT.
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        PaintBands(dc);
        EndPaint(window, &paint);
        return 0;
    }
    // WM_PRINTCLIENT ends here too for kScreenOnlyClass, and the default handling knows nothing of
    // the bands.
    return DefWindowProcA(window, message, wParam, lParam);
}

// Paints them into pictures too, as windows that answer WM_PRINTCLIENT do.
LRESULT CALLBACK PaintsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The sender passes its own DC in wParam, so there is no BeginPaint here and the DC is not
    // released.
    if (message == WM_PRINTCLIENT) {
        PaintBands(reinterpret_cast<HDC>(wParam));
        return 0;
    }
    // WM_PAINT takes the same path as in the other class, so windows of both look alike on the
    // screen and differ in their pictures alone.
    return ScreenOnlyProc(window, message, wParam, lParam);
}

struct BandsClass {
    const char* name;
    WNDPROC procedure;
};
// Registering and unregistering both walk this table, so a class added here is covered by both.
const BandsClass kClasses[] = {{kPaintsClass, PaintsProc}, {kScreenOnlyClass, ScreenOnlyProc}};

}  // namespace

// Both classes, erasing with `background`, which outlives them.
void RegisterClasses(HBRUSH background) {
    for (const BandsClass& c : kClasses) {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = c.procedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        windowClass.hbrBackground = background;
        windowClass.lpszClassName = c.name;
        RegisterClassA(&windowClass);
    }
}

void UnregisterClasses() {
    // Windows refuses to unregister a class while a window of it exists, so the windows have to be
    // destroyed first.
    for (const BandsClass& c : kClasses) UnregisterClassA(c.name, GetModuleHandleA(nullptr));
}

namespace {

// A top-level window of a client area kClientWidth x kClientHeight at
// (kLeft, kTop), topmost, not yet shown.
HWND OpenWindow(const char* className, DWORD style, DWORD exStyle, HMENU menu) {
    // Starts as the wanted client area and grows by frame, caption and menu bar. Its left and top
    // may turn negative, so just its width and height are used, and (kLeft, kTop) is the outer
    // corner of the window. A bare WS_POPUP gains nothing and stays 240 x 120.
    RECT bounds = {0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&bounds, style, menu != nullptr, exStyle);
    return CreateWindowExA(exStyle | WS_EX_TOPMOST, className, "Pixaloom selftest", style, kLeft,
                           kTop, bounds.right - bounds.left, bounds.bottom - bounds.top, nullptr,
                           menu, GetModuleHandleA(nullptr), nullptr);
}

// `at` is in the parent's client coordinates. The child is destroyed with its parent, and although
// it is WS_VISIBLE it appears only once the parent is shown.
HWND AddChild(HWND parent, const char* className, const char* text, DWORD style, const RECT& at) {
    return CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, at.left, at.top,
                           at.right - at.left, at.bottom - at.top, parent, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The middle of each band, for a window of kPaintsClass or kScreenOnlyClass.
void AddBands(std::vector<Sample>* samples, HWND window, WineGap gap) {
    static const char* const names[] = {"band 1 (red)", "band 2 (green)", "band 3 (blue)",
                                        "band 4 (grey)"};
    // The points are x 30, 90, 150 and 210 at y 90: 30 pixels from the nearest band edge, and
    // below the controls that WithChild places.
    for (int band = 0; band < 4; ++band)
        samples->push_back({names[band], window, {band * kBandWidth + kBandWidth / 2, 90}, gap});
}

// Across the edge of the first two bands, for a window of AddBands.
void AddBandEdge(std::vector<Sample>* samples, HWND window, WineGap gap) {
    // x 60 is the first column of band 2, so a square centred there holds two colours. One wholly
    // inside a band would be a single colour and would be found at many places. The last argument
    // sets `image`, which selects FindImage.
    samples->push_back({"bands 1 and 2, their edge", window, {kBandWidth, 90}, gap, true});
}

// A child's rectangle in its parent's client coordinates.
RECT RectInParent(HWND child) {
    RECT r;
    GetWindowRect(child, &r);
    // A RECT is passed as its two corner points, hence the count of 2. The source is the outer
    // rectangle, so the result includes the child's border.
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

}  // namespace

Kind PlainWindow() {
    Kind kind = {"plain window, drawn in WM_PAINT and WM_PRINTCLIENT", nullptr, {}};
    // A popup without a frame has its client area at the window's own corner, so no Frame gap
    // arises here.
    kind.top = OpenWindow(kPaintsClass, WS_POPUP, 0, nullptr);
    AddBands(&kind.samples, kind.top, WineGap::None);
    AddBandEdge(&kind.samples, kind.top, WineGap::None);
    return kind;
}

Kind FramedWindowWithMenu() {
    Kind kind = {
        "framed window with a caption and a menu, drawn in WM_PAINT alone, as most "
        "programs draw",
        nullptr,
        {}};
    HMENU menu = CreateMenu();  // destroyed with the window
    AppendMenuA(menu, MF_STRING, 1, "&File");
    AppendMenuA(menu, MF_STRING, 2, "&Edit");
    kind.top = OpenWindow(kScreenOnlyClass, WS_OVERLAPPEDWINDOW, 0, menu);
    // Caption and menu bar lie above the client area, so their points have negative y. With a
    // caption of 22 and a menu bar of 20 pixels the caption is sampled at y -20 - 11 = -31 and the
    // menu bar at y -10.
    const int caption = GetSystemMetrics(SM_CYCAPTION), menuBar = GetSystemMetrics(SM_CYMENU);
    kind.samples.push_back(
        {"caption", kind.top, {kClientWidth - 80, -menuBar - caption / 2}, WineGap::Frame});
    kind.samples.push_back({"menu bar, right of the items",
                            kind.top,
                            {kClientWidth - 20, -menuBar / 2},
                            WineGap::Frame});
    // This class does not answer WM_PRINTCLIENT, so the bands that match in PlainWindow may be
    // absent from Wine's picture here.
    AddBands(&kind.samples, kind.top, WineGap::ScreenOnly);
    AddBandEdge(&kind.samples, kind.top, WineGap::ScreenOnly);
    return kind;
}

namespace {

// A plain window holding one child control over its left half; samples of
// the child's own handle and of the parent's over the child.
Kind WithChild(const char* name, const char* className, const char* text, DWORD style,
               HWND* child) {
    // The control placed below covers x 10 to 109 and y 10 to 69, over parts of bands 1 and 2. The
    // point (200, 90), which the callers sample as beside the control, stays in band 3.
    Kind kind = {name, OpenWindow(kPaintsClass, WS_POPUP, 0, nullptr), {}};
    *child = AddChild(kind.top, className, text, style, {10, 10, 110, 70});
    return kind;
}

}  // namespace

Kind BorderedEdit() {
    HWND edit = nullptr;
    Kind kind = WithChild("plain window holding a bordered EDIT", "EDIT", "Pixaloom",
                          WS_BORDER | ES_LEFT, &edit);
    RECT client;
    // The client area excludes the border, so the point is counted from the inner edge: with
    // one-pixel borders 100 x 60 becomes 98 x 58, and the sample lies at (88, 29).
    GetClientRect(edit, &client);
    kind.samples.push_back({"EDIT's handle, right of its text",
                            edit,
                            {client.right - 10, client.bottom / 2},
                            WineGap::Frame});
    // The rectangle is 10,10 to 110,70, which gives the point (100, 40). Band 2 lies beneath it,
    // so a picture without the child shows green there instead of the EDIT's background.
    const RECT inParent = RectInParent(edit);
    kind.samples.push_back({"parent's handle, on the EDIT",
                            kind.top,
                            {inParent.right - 10, Centre(inParent).y},
                            WineGap::Children});
    kind.samples.push_back(
        {"parent's handle, beside the EDIT", kind.top, {200, 90}, WineGap::None});
    return kind;
}

Kind ListBox() {
    HWND list = nullptr;
    // LBS_NOINTEGRALHEIGHT keeps the height asked for; otherwise the list box would shrink to a
    // whole number of items and its lower edge would depend on the font.
    Kind kind = WithChild("plain window holding a LISTBOX", "LISTBOX", "",
                          WS_BORDER | LBS_NOINTEGRALHEIGHT, &list);
    // The items are added before sampling and fill the list from the top, so the points near its
    // bottom edge meet plain background.
    for (const char* item : {"first", "second"})
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    RECT client;
    GetClientRect(list, &client);
    kind.samples.push_back({"LISTBOX's handle, below its items",
                            list,
                            {client.right / 2, client.bottom - 6},
                            WineGap::Frame});
    const RECT inParent = RectInParent(list);
    kind.samples.push_back({"parent's handle, on the LISTBOX",
                            kind.top,
                            {Centre(inParent).x, inParent.bottom - 6},
                            WineGap::Children});
    kind.samples.push_back(
        {"parent's handle, beside the LISTBOX", kind.top, {200, 90}, WineGap::None});
    return kind;
}

namespace {

// TRUE for WM_INITDIALOG lets Windows set the default focus; FALSE leaves other messages to the
// dialog manager. Button clicks therefore have no effect.
INT_PTR CALLBACK DialogProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// A dialog template in memory: caption, and buttons OK and Cancel.
std::vector<WORD> DialogTemplate() {
    std::vector<WORD> t;
    // The low word goes first, as a DWORD lies in memory on Windows.
    auto dword = [&t](DWORD value) {
        t.push_back(LOWORD(value));
        t.push_back(HIWORD(value));
    };
    // Template strings are UTF-16 even for the A function. Widening char by char is right for
    // ASCII, so the texts here have to stay ASCII.
    auto text = [&t](const char* s) {
        while (*s) t.push_back(static_cast<WORD>(*s++));
        t.push_back(0);
    };
    // DS_SETFONT obliges the template to carry a point size and a font name right after the title;
    // without the flag those words would be read as the first item.
    dword(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT);
    dword(0);
    // The leading 2 is the number of items and has to agree with the `buttons` array. Positions
    // and sizes are in dialog units, which scale with the font, not in pixels.
    for (const WORD w : {2, 0, 0, 160, 80}) t.push_back(w);  // items, x, y, cx, cy
    t.push_back(0);                                          // no menu
    t.push_back(0);                                          // the dialog class
    text("Pixaloom selftest dialog");
    t.push_back(8);  // point size
    text("MS Shell Dlg");
    const struct {
        const char* title;
        WORD id, x;
    } buttons[] = {{"OK", IDOK, 30}, {"Cancel", IDCANCEL, 90}};
    for (const auto& b : buttons) {
        if (t.size() % 2 != 0) t.push_back(0);  // each item on a DWORD boundary
        dword(WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON);
        dword(0);
        for (const WORD w : {b.x, WORD{50}, WORD{45}, WORD{16}, b.id}) t.push_back(w);
        // Announces that the class follows as a predefined number instead of a name.
        t.push_back(0xFFFF);
        t.push_back(0x0080);  // BUTTON
        text(b.title);
        t.push_back(0);  // no creation data
    }
    return t;
}

}  // namespace

Kind DialogWithButtons() {
    Kind kind = {"dialog with OK and Cancel buttons", nullptr, {}};
    // Needed only until the creating call returns; the dialog does not refer to it afterwards.
    const std::vector<WORD> layout = DialogTemplate();
    kind.top = CreateDialogIndirectParamA(GetModuleHandleA(nullptr),
                                          reinterpret_cast<const DLGTEMPLATE*>(layout.data()),
                                          nullptr, DialogProc, 0);
    if (kind.top == nullptr) return kind;
    // The template asks for neither topmost nor this position, so both are set here; SWP_NOSIZE
    // makes the two zero sizes ignored.
    SetWindowPos(kind.top, HWND_TOPMOST, kLeft, kTop, 0, 0, SWP_NOSIZE);
    HWND ok = GetDlgItem(kind.top, IDOK);
    RECT client, button;
    GetClientRect(kind.top, &client);
    GetClientRect(ok, &button);
    kind.samples.push_back({"caption",
                            kind.top,
                            {client.right / 2, -GetSystemMetrics(SM_CYCAPTION) / 2},
                            WineGap::Frame});
    kind.samples.push_back(
        {"dialog's handle, above the buttons", kind.top, {client.right / 2, 12}, WineGap::Frame});
    kind.samples.push_back(
        {"OK button's handle, inside its edge", ok, {6, button.bottom / 2}, WineGap::Frame});
    const RECT inParent = RectInParent(ok);
    kind.samples.push_back({"dialog's handle, on the OK button",
                            kind.top,
                            {inParent.left + 6, Centre(inParent).y},
                            WineGap::Children});
    return kind;
}

Kind LayeredWindow() {
    Kind kind = {
        "layered window, opaque", OpenWindow(kPaintsClass, WS_POPUP, WS_EX_LAYERED, nullptr), {}};
    // A layered window stays invisible until its attributes are set. Alpha 255 leaves the band
    // colours unblended, and the colour key of 0 is ignored without LWA_COLORKEY.
    SetLayeredWindowAttributes(kind.top, 0, 255, LWA_ALPHA);
    AddBands(&kind.samples, kind.top, WineGap::None);
    AddBandEdge(&kind.samples, kind.top, WineGap::None);
    return kind;
}

const AwarenessKind kAwarenesses[4] = {
    {"DPI-unaware", DPI_AWARENESS_CONTEXT_UNAWARE},
    {"system DPI-aware", DPI_AWARENESS_CONTEXT_SYSTEM_AWARE},
    {"per-monitor DPI-aware", DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE},
    {"per-monitor DPI-aware (version 2)", DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2},
};

Kind AwareWindow(const AwarenessKind& awareness) {
    Kind kind = {std::string("plain window, ") + awareness.name, nullptr, {}};
    {
        // A window takes the awareness its thread has when it is created, so the scope has to
        // enclose OpenWindow and can end right after it. A refused context leaves `offered` false,
        // which tells a missing kind from a failed creation.
        const ScopedDpiAwareness dpi(awareness.context);
        kind.offered = dpi.taken();
        if (!kind.offered) return kind;
        kind.top = OpenWindow(kPaintsClass, WS_POPUP, 0, nullptr);
    }
    WindowScale scale;
    // For example, a window at 96 on a system at 144 is tagged Unscaled. Where the scale cannot be
    // read, `scale` is not looked at and no gap is expected.
    const bool scaled = ReadWindowScale(kind.top, &scale) && scale.windowDpi != scale.systemDpi;
    AddBands(&kind.samples, kind.top, scaled ? WineGap::Unscaled : WineGap::None);
    return kind;
}

}  // namespace selftest
