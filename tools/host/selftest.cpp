#include "tools/host/selftest.h"

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "commands/conversions.h"
#include "imaging/pixel_buffer.h"
#include "imaging/window_dpi.h"
#include "tools/example/painted_window.h"
#include "tools/example/ui_thread.h"
#include "tools/host/console_numbers.h"
#include "tools/host/exit_codes.h"
#include "tools/host/picture_file.h"
#include "tools/host/screen_picture.h"
#include "tools/host/window_warnings.h"

namespace {

// Where the windows are opened, on the screen, one at a time.
constexpr int kLeft = 40, kTop = 40;
constexpr int kClientWidth = 240, kClientHeight = 120;
// Bands a quarter of the client area wide, 0xBBGGRR, and what lies behind
// them; no two alike, none a system colour.
constexpr COLORREF kBands[] = {0x2040C0, 0x30B040, 0xC05020, 0x707070};
constexpr int kBandWidth = kClientWidth / 4;
constexpr COLORREF kBackground = 0x40A0A0;

const char kPaintsClass[] = "PixaloomSelftestWindow";
const char kScreenOnlyClass[] = "PixaloomSelftestScreenOnly";

// What Wine is known to paint otherwise than Windows into a window's picture.
enum class WineGap {
    None,
    Children,    // child windows left out of the parent's picture
    Frame,       // the default picture: no frame, the client area at its corner
    ScreenOnly,  // nothing of what a window paints only on the screen (WM_PAINT)
    Unscaled,    // a DPI-unaware window shown at its own size on a scaled screen
};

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

struct Sample {
    const char* what;
    HWND window;   // whose handle the call names
    POINT client;  // in its client coordinates
    WineGap gap;   // what Wine makes of this point
    // FindImage of the screen's kTemplateSide square centred here, in place
    // of GetPixelColor.
    bool image = false;
};

// The template FindImage searches for: the screen's pixels across a band's
// edge, found in a strip as high as itself, so at one place alone.
constexpr int kTemplateSide = 12, kStripHalfWidth = 30;

struct Kind {
    std::string name;
    HWND top;  // destroyed once sampled; null when it could not be opened
    std::vector<Sample> samples;
    bool offered = true;  // false: the system has no such window
};

void PaintBands(HDC dc) {
    for (int band = 0; band < 4; ++band) {
        const RECT part = {band * kBandWidth, 0, (band + 1) * kBandWidth, kClientHeight};
        HBRUSH brush = CreateSolidBrush(kBands[band]);
        FillRect(dc, &part, brush);
        DeleteObject(brush);
    }
}

// Paints its bands on the screen only, as most programs' windows, which
// Windows' PrintWindow still paints.
LRESULT CALLBACK ScreenOnlyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        PaintBands(dc);
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Paints them into pictures too, as windows that answer WM_PRINTCLIENT do.
LRESULT CALLBACK PaintsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PRINTCLIENT) {
        PaintBands(reinterpret_cast<HDC>(wParam));
        return 0;
    }
    return ScreenOnlyProc(window, message, wParam, lParam);
}

struct BandsClass {
    const char* name;
    WNDPROC procedure;
};
const BandsClass kClasses[] = {{kPaintsClass, PaintsProc}, {kScreenOnlyClass, ScreenOnlyProc}};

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
    for (const BandsClass& c : kClasses) UnregisterClassA(c.name, GetModuleHandleA(nullptr));
}

// A top-level window of a client area kClientWidth x kClientHeight at
// (kLeft, kTop), topmost, not yet shown.
HWND OpenWindow(const char* className, DWORD style, DWORD exStyle, HMENU menu) {
    RECT bounds = {0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&bounds, style, menu != nullptr, exStyle);
    return CreateWindowExA(exStyle | WS_EX_TOPMOST, className, "Pixaloom selftest", style, kLeft,
                           kTop, bounds.right - bounds.left, bounds.bottom - bounds.top, nullptr,
                           menu, GetModuleHandleA(nullptr), nullptr);
}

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
    for (int band = 0; band < 4; ++band)
        samples->push_back({names[band], window, {band * kBandWidth + kBandWidth / 2, 90}, gap});
}

// Across the edge of the first two bands, for a window of AddBands.
void AddBandEdge(std::vector<Sample>* samples, HWND window, WineGap gap) {
    samples->push_back({"bands 1 and 2, their edge", window, {kBandWidth, 90}, gap, true});
}

// A child's rectangle in its parent's client coordinates.
RECT RectInParent(HWND child) {
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

Kind PlainWindow() {
    Kind kind = {"plain window, drawn in WM_PAINT and WM_PRINTCLIENT", nullptr, {}};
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
    const int caption = GetSystemMetrics(SM_CYCAPTION), menuBar = GetSystemMetrics(SM_CYMENU);
    kind.samples.push_back(
        {"caption", kind.top, {kClientWidth - 80, -menuBar - caption / 2}, WineGap::Frame});
    kind.samples.push_back({"menu bar, right of the items",
                            kind.top,
                            {kClientWidth - 20, -menuBar / 2},
                            WineGap::Frame});
    AddBands(&kind.samples, kind.top, WineGap::ScreenOnly);
    AddBandEdge(&kind.samples, kind.top, WineGap::ScreenOnly);
    return kind;
}

// A plain window holding one child control over its left half; samples of
// the child's own handle and of the parent's over the child.
Kind WithChild(const char* name, const char* className, const char* text, DWORD style,
               HWND* child) {
    Kind kind = {name, OpenWindow(kPaintsClass, WS_POPUP, 0, nullptr), {}};
    *child = AddChild(kind.top, className, text, style, {10, 10, 110, 70});
    return kind;
}

Kind BorderedEdit() {
    HWND edit = nullptr;
    Kind kind = WithChild("plain window holding a bordered EDIT", "EDIT", "Pixaloom",
                          WS_BORDER | ES_LEFT, &edit);
    RECT client;
    GetClientRect(edit, &client);
    kind.samples.push_back({"EDIT's handle, right of its text",
                            edit,
                            {client.right - 10, client.bottom / 2},
                            WineGap::Frame});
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
    Kind kind = WithChild("plain window holding a LISTBOX", "LISTBOX", "",
                          WS_BORDER | LBS_NOINTEGRALHEIGHT, &list);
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

INT_PTR CALLBACK DialogProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// A dialog template in memory: caption, and buttons OK and Cancel.
std::vector<WORD> DialogTemplate() {
    std::vector<WORD> t;
    auto dword = [&t](DWORD value) {
        t.push_back(LOWORD(value));
        t.push_back(HIWORD(value));
    };
    auto text = [&t](const char* s) {
        while (*s) t.push_back(static_cast<WORD>(*s++));
        t.push_back(0);
    };
    dword(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT);
    dword(0);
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
        t.push_back(0xFFFF);
        t.push_back(0x0080);  // BUTTON
        text(b.title);
        t.push_back(0);  // no creation data
    }
    return t;
}

Kind DialogWithButtons() {
    Kind kind = {"dialog with OK and Cancel buttons", nullptr, {}};
    const std::vector<WORD> layout = DialogTemplate();
    kind.top = CreateDialogIndirectParamA(GetModuleHandleA(nullptr),
                                          reinterpret_cast<const DLGTEMPLATE*>(layout.data()),
                                          nullptr, DialogProc, 0);
    if (kind.top == nullptr) return kind;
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
    SetLayeredWindowAttributes(kind.top, 0, 255, LWA_ALPHA);
    AddBands(&kind.samples, kind.top, WineGap::None);
    AddBandEdge(&kind.samples, kind.top, WineGap::None);
    return kind;
}

struct AwarenessKind {
    const char* name;
    DPI_AWARENESS_CONTEXT context;
};
const AwarenessKind kAwarenesses[] = {
    {"DPI-unaware", DPI_AWARENESS_CONTEXT_UNAWARE},
    {"system DPI-aware", DPI_AWARENESS_CONTEXT_SYSTEM_AWARE},
    {"per-monitor DPI-aware", DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE},
    {"per-monitor DPI-aware (version 2)", DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2},
};

// A plain window made in the awareness; no window where the system does not
// offer it.
Kind AwareWindow(const AwarenessKind& awareness) {
    Kind kind = {std::string("plain window, ") + awareness.name, nullptr, {}};
    {
        const ScopedDpiAwareness dpi(awareness.context);
        kind.offered = dpi.taken();
        if (!kind.offered) return kind;
        kind.top = OpenWindow(kPaintsClass, WS_POPUP, 0, nullptr);
    }
    WindowScale scale;
    const bool scaled = ReadWindowScale(kind.top, &scale) && scale.windowDpi != scale.systemDpi;
    AddBands(&kind.samples, kind.top, scaled ? WineGap::Unscaled : WineGap::None);
    return kind;
}

struct Tally {
    int matched = 0, wineGaps = 0, differed = 0, uncompared = 0;
};

// The sample point on the screen, in the screen's own pixels, and whether
// the screen shows the sampled window there, or one of its children.
bool OnScreen(const Sample& s, POINT* screen) {
    const ScopedDpiAwareness dpi(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);
    *screen = s.client;
    const bool mapped = ClientToScreen(s.window, screen) != FALSE;
    HWND shown = mapped ? WindowFromPoint(*screen) : nullptr;
    return shown == s.window || IsChild(s.window, shown);
}

// The screen's kTemplateSide square centred on `screen` into a picture file.
bool WriteScreenTemplate(POINT screen, const std::string& path) {
    const RECT square = {screen.x - kTemplateSide / 2, screen.y - kTemplateSide / 2,
                         screen.x + kTemplateSide / 2, screen.y + kTemplateSide / 2};
    PixelBuffer shown;
    return ExtractPixelBuffer(CopyScreenRect(square, 0).get(), &shown) == CaptureFault::None &&
           WritePictureFile(path, ImageFromSpan(PixelSpanOf(shown)));
}

// The call of a sample, its answer, and what the screen shows in its place.
struct Reading {
    std::string call, answer, seen;
};

Reading ReadSample(const PluginModules& plugins, const Sample& s, POINT screen,
                   const std::string& templatePath) {
    const std::string handle =
        DecimalHandleText(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(s.window)));
    if (!s.image) {
        const std::string arguments =
            handle + "," + std::to_string(s.client.x) + "," + std::to_string(s.client.y);
        const HostCommand* command = FindCommand(plugins, "GetPixelColor");
        return {
            "GetPixelColor(" + arguments + ")",
            command == nullptr ? "(none)" : CallHandler(command->handler, arguments.c_str()).text,
            ColorText(ScreenColor(screen.x, screen.y))};
    }
    const int left = s.client.x - kTemplateSide / 2, top = s.client.y - kTemplateSide / 2;
    const std::string strip =
        std::to_string(s.client.x - kStripHalfWidth) + "," + std::to_string(top) + "," +
        std::to_string(s.client.x + kStripHalfWidth) + "," + std::to_string(top + kTemplateSide);
    const size_t slash = templatePath.find_last_of('\\');
    const std::string shownCall = "FindImage(" + handle + "," + strip + "," +
                                  templatePath.substr(slash == std::string::npos ? 0 : slash + 1) +
                                  ")";
    const HostCommand* command = FindCommand(plugins, "FindImage");
    if (!WriteScreenTemplate(screen, templatePath)) return {shownCall, "(no file)", "------"};
    const std::string arguments = handle + "," + strip + ",\"" + templatePath + "\"";
    const std::string answer =
        command == nullptr ? "(none)" : CallHandler(command->handler, arguments.c_str()).text;
    return {shownCall, answer, std::to_string(left) + "|" + std::to_string(top)};
}

void PrintRow(const PluginModules& plugins, const Sample& s, bool wine,
              const std::string& templatePath, std::ostream& out, Tally* tally) {
    // Without the image module, no image rows.
    if (s.image && FindCommand(plugins, "FindImage") == nullptr) return;
    POINT screen;
    const bool shown = OnScreen(s, &screen);
    const Reading read = ReadSample(plugins, s, screen, templatePath);
    const std::string& answer = read.answer;
    const std::string& seen = read.seen;
    std::string verdict;
    if (!shown) {
        verdict = "not compared: another window is shown there";
        ++tally->uncompared;
    } else if (answer == seen) {
        verdict = "match";
        ++tally->matched;
    } else if (wine && s.gap != WineGap::None) {
        verdict = std::string("differs, as Wine does: ") + GapText(s.gap);
        ++tally->wineGaps;
    } else {
        verdict = "differs";
        ++tally->differed;
    }
    char line[200];
    std::snprintf(line, sizeof(line), "  %-36s %s = %-7s screen %s  ", s.what, read.call.c_str(),
                  answer.c_str(), shown ? seen.c_str() : "------");
    out << line << verdict << "\n";
}

// A file of the selftest's own in the temporary folder, made new under a name
// no file had (PixaloomSelftest-PROCESS-N.bmp), so that a user's file is
// never written over, and removed when the owner goes.
class TemplateFile {
public:
    TemplateFile() {
        char temp[MAX_PATH + 1];
        const DWORD length = GetTempPathA(sizeof(temp), temp);
        const std::string folder(temp, length < sizeof(temp) ? length : 0);
        const std::string stem =
            folder + "PixaloomSelftest-" + std::to_string(GetCurrentProcessId());
        for (int n = 1; n <= 100 && path_.empty(); ++n) {
            const std::string path = stem + "-" + std::to_string(n) + ".bmp";
            HANDLE made = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_TEMPORARY, nullptr);
            if (made != INVALID_HANDLE_VALUE) {
                CloseHandle(made);
                path_ = path;
            } else if (GetLastError() != ERROR_FILE_EXISTS) {
                break;
            }
        }
    }
    ~TemplateFile() {
        if (!path_.empty()) DeleteFileA(path_.c_str());
    }
    TemplateFile(const TemplateFile&) = delete;
    TemplateFile& operator=(const TemplateFile&) = delete;

    // Empty when no file could be made.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

int RunSelftest(const PluginModules& plugins, std::ostream& out) {
    const bool wine = UnderWine();
    const TemplateFile templateFile;
    const std::string& templatePath = templateFile.path();
    out << "Pixaloom selftest" << (wine ? " under Wine" : "")
        << ": the plug-in's GetPixelColor beside the screen, window by window, each on top "
           "and uncovered\n";
    if (FindCommand(plugins, "FindImage") != nullptr)
        out << "and FindImage of the screen's " << kTemplateSide << " x " << kTemplateSide
            << " pixels around a point, written to " << templatePath << "\n";
    std::vector<Kind (*)()> kinds = {PlainWindow, FramedWindowWithMenu, BorderedEdit,
                                     ListBox,     DialogWithButtons,    LayeredWindow};
    HBRUSH background = CreateSolidBrush(kBackground);
    UiThread ui;
    ui.Run([background] { RegisterClasses(background); });
    Tally tally;
    int opened = 0;
    const size_t count = kinds.size() + std::size(kAwarenesses);
    for (size_t k = 0; k < count; ++k) {
        Kind kind;
        ui.Run([&] {
            kind = k < kinds.size() ? kinds[k]() : AwareWindow(kAwarenesses[k - kinds.size()]);
            if (kind.top == nullptr) return;
            ShowWindow(kind.top, SW_SHOWNOACTIVATE);
            RedrawWindow(kind.top, nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        });
        out << "\n" << kind.name << "\n";
        if (kind.top == nullptr) {
            out << (kind.offered ? "  could not be opened\n" : "  not offered by this system\n");
            continue;
        }
        ++opened;
        Sleep(150);  // lets the display show it
        for (const Sample& s : kind.samples) PrintRow(plugins, s, wine, templatePath, out, &tally);
        ui.Run([&] { DestroyWindow(kind.top); });
    }
    ui.Run(UnregisterClasses);
    DeleteObject(background);
    const int compared = tally.matched + tally.wineGaps + tally.differed;
    // One sentence: what was read, then what was left out.
    out << "\nverdict: ";
    int code = kOk;
    if (opened == 0) {
        out << "no window could be opened, so nothing was compared";
        code = kCaptureFailed;
    } else if (tally.differed > 0) {
        out << "the plug-in read otherwise than the screen shows at " << tally.differed << " of "
            << compared << " points compared (the rows marked differs)";
        code = kDiffersFromScreen;
    } else if (tally.wineGaps > 0) {
        out << "the plug-in read what the screen shows at " << tally.matched << " of " << compared
            << " points compared, and the other " << tally.wineGaps
            << " differ where Wine is known to draw pictures otherwise";
    } else {
        out << "the plug-in read what the screen shows at all " << compared << " points compared";
    }
    if (tally.uncompared > 0)
        out << "; " << tally.uncompared << " more were under another window and not compared";
    out << ".\n";
    return code;
}
