// The inspector's window over the guide's example window in this process,
// read back field by field as the mouse moves and the freeze key is
// pressed, and what it copies and saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "imaging/win32_owners.h"
#include "spy_test_fixture.h"
#include "tests/support/copied_call.h"
#include "tools/host/pictures/rgb_image.h"
#include "tools/spy/picture_looks.h"
#include "tools/spy/spy_reader.h"
#include "tools/spy/spy_window.h"

namespace {

class SpyWindowTest : public SpyTest {
protected:
    void TearDown() override { CloseSpy(); }
    // Made in the DPI awareness given (null: the thread's own), which the
    // system then gives the thread whenever it runs the window's messages.
    void OpenSpy(DPI_AWARENESS_CONTEXT awareness = nullptr) {
        spyThread_.Run([&] {
            const ScopedDpiAwareness dpi(awareness);
            spy_ = CreateSpyWindow(plugin_.exports(), 600, 60);
        });
        ASSERT_NE(nullptr, spy_);
    }
    void CloseSpy() {
        spyThread_.Run([&] { DestroyWindow(spy_); });
        spy_ = nullptr;
    }
    std::string Field(int field) const {
        char text[512] = "";
        GetDlgItemTextA(spy_, field, text, sizeof(text));
        return text;
    }
    // Waits until the field shows `text`, as the inspector's timer gets to it.
    bool WaitForField(int field, const std::string& text) const {
        for (int tries = 0; tries < 100; ++tries) {
            if (Field(field) == text) return true;
            Sleep(50);
        }
        return false;
    }
    static void PressFreezeKey() {
        INPUT keys[6] = {};
        const WORD codes[3] = {VK_CONTROL, VK_MENU, kFreezeKey};
        for (int i = 0; i < 3; ++i) {
            keys[i].type = keys[5 - i].type = INPUT_KEYBOARD;
            keys[i].ki.wVk = keys[5 - i].ki.wVk = codes[i];
            keys[5 - i].ki.dwFlags = KEYEVENTF_KEYUP;
        }
        ASSERT_EQ(6u, SendInput(6, keys, sizeof(INPUT)));
    }
    static void SetClipboardText(const std::string& text) {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        LockedMemory memory(text.size() + 1);
        ASSERT_NE(nullptr, memory.bytes());
        std::memcpy(memory.bytes(), text.c_str(), text.size() + 1);
        if (SetClipboardData(CF_TEXT, memory.handle()) != nullptr) memory.Release();
        CloseClipboard();
    }
    // The clipboard after a click of Copy over what it held before.
    std::string CopiedOver(const std::string& before) const {
        SetClipboardText(before);
        SendDlgItemMessageA(spy_, kButtonCopy, BM_CLICK, 0, 0);
        return ClipboardText();
    }
    static std::string ClipboardText() {
        std::string text;
        if (!OpenClipboard(nullptr)) return "(clipboard busy)";
        HANDLE data = GetClipboardData(CF_TEXT);
        if (data != nullptr) {
            text = static_cast<const char*>(GlobalLock(data));
            GlobalUnlock(data);
        }
        CloseClipboard();
        return text;
    }
    // Every field as the readout of `e` should fill it, once the pointer
    // rested and the whole client area was searched.
    void ExpectFields(const Expected& e) const {
        RECT b;
        GetWindowRect(scene_.window, &b);
        const std::string point = ClientText(e.client);
        const POINT screen = OnScreen(e.client);
        const std::string find =
            "FindColor(" + H() + ",0,0,240,160," + e.picture + ") = " + e.found;
        EXPECT_TRUE(WaitForField(kFieldFindColorCall, find))
            << e.what << ": " << Field(kFieldFindColorCall);
        EXPECT_EQ(H(), Field(kFieldHandle)) << e.what;
        EXPECT_EQ("PixaloomPaintedWindow", Field(kFieldClass));
        EXPECT_EQ("Pixaloom example", Field(kFieldTitle));
        EXPECT_EQ("spy_tests.exe, process " + std::to_string(GetCurrentProcessId()),
                  Field(kFieldProgram));
        EXPECT_EQ(ClientText(screen), Field(kFieldScreenPoint)) << e.what;
        EXPECT_EQ(ClientText({screen.x - b.left, screen.y - b.top}), Field(kFieldWindowPoint))
            << e.what;
        EXPECT_EQ(std::to_string(b.left) + "," + std::to_string(b.top) + "," +
                      std::to_string(b.right) + "," + std::to_string(b.bottom),
                  Field(kFieldWindowRect));
        EXPECT_EQ("240 x 160", Field(kFieldClientSize));
        EXPECT_EQ(point, Field(kFieldClientPoint)) << e.what;
        EXPECT_EQ(e.picture, Field(kFieldPicture)) << e.what;
        EXPECT_EQ(ScreenText(OnScreen(e.client)), Field(kFieldScreen)) << e.what;
        EXPECT_EQ(e.covered || e.frame ? "differs: the screen shows another colour" : "same",
                  Field(kFieldDiffers))
            << e.what;
        EXPECT_EQ("GetPixelColor(" + H() + "," + point + ") = " + e.picture,
                  Field(kFieldGetPixelCall));
        EXPECT_EQ("none", Field(kFieldChild));
        EXPECT_EQ("", Field(kFieldChildPoint) + Field(kFieldChildGetPixelCall));
    }
    bool WaitForFieldStart(int field, const std::string& start) const {
        for (int tries = 0; tries < 100; ++tries) {
            if (Field(field).compare(0, start.size(), start) == 0) return true;
            Sleep(50);
        }
        return false;
    }
    // The template's path in the call its field shows.
    std::string SavedPath() const {
        const std::string call = Field(kFieldTemplate);
        const size_t end = call.rfind(") = ");
        const size_t start = call.rfind(',', end) + 1;
        return end == std::string::npos ? "" : call.substr(start, end - start);
    }
    // Until the field shows `handle`; then whether every other field but the
    // state is empty.
    bool OnlyHandleShown(const std::string& handle) const {
        if (!WaitForField(kFieldHandle, handle)) return false;
        for (int field = kFieldHandle + 1; field < kFieldState; ++field) {
            if (!Field(field).empty()) return false;
        }
        return true;
    }

    FixtureThread spyThread_;
    HWND spy_ = nullptr;
};

TEST_F(SpyWindowTest, FieldsFollowTheMouseUntilFrozen) {
    OpenSpy();
    const Expected& covered = kPoints[0];
    const Expected& caption = kPoints[1];
    const Expected& inSight = kPoints[2];
    for (const Expected* e : {&covered, &caption}) {
        ASSERT_TRUE(PointAt(scene_.window, e->client)) << e->what;
        ASSERT_TRUE(WaitForField(kFieldClientPoint, ClientText(e->client)))
            << e->what << ": " << Field(kFieldClientPoint);
        ExpectFields(*e);
    }

    // Frozen, the caption's readout stays while the mouse goes elsewhere.
    EXPECT_EQ(0u, Field(kFieldState).find("Following the mouse: Ctrl+Alt+F freezes"));
    PressFreezeKey();
    ASSERT_TRUE(WaitForField(kFieldState, "Frozen: Ctrl+Alt+F follows it again"));
    ASSERT_TRUE(PointAt(scene_.window, inSight.client));
    Sleep(600);  // six of the inspector's rounds
    ExpectFields(caption);

    PressFreezeKey();
    ASSERT_TRUE(WaitForField(kFieldClientPoint, "205,25")) << Field(kFieldClientPoint);
    ExpectFields(inSight);

    // Over the inspector itself the readout stays, for the copy button.
    RECT own;
    GetWindowRect(spy_, &own);
    SetCursorPos(own.left + 20, own.top + 40);
    Sleep(300);
    ExpectFields(inSight);
    EXPECT_EQ(Field(kFieldGetPixelCall) + "\r\n" + Field(kFieldFindColorCall) + "\r\n",
              CopiedOver("before"));
}

// At rest the inspector reads once with the search, then only every quiet
// interval, which shows what changed under the pointer meanwhile.
TEST_F(SpyWindowTest, ReadsAgainOnlyWhenThePointerMovesOrAfterAQuietInterval) {
    FixtureThread ui;
    HWND window = ui.Create({300, 600, 200, 100});
    OpenSpy();
    ASSERT_TRUE(PointAt(window, {50, 40}));
    ASSERT_TRUE(
        WaitForField(kFieldFindColorCall, "FindColor(" + HandleText(window) + ",0,0,200,100," +
                                              ColorText(PatternColor(50, 40)) + ") = 50|40"))
        << Field(kFieldFindColorCall);
    const LRESULT rested = SendMessageA(spy_, kSpyReadoutsShown, 0, 0);
    Sleep(kQuietMs - 500);
    EXPECT_LE(SendMessageA(spy_, kSpyReadoutsShown, 0, 0) - rested, 1)
        << "readouts within " << kQuietMs - 500 << " ms at rest";
    ui.SetClientPixel(window, 50, 40, 0x123456);
    EXPECT_TRUE(WaitForField(kFieldPicture, "123456")) << Field(kFieldPicture);
}

// Over the bare desktop: "no window", nothing of the last window, and
// nothing to copy.
TEST_F(SpyWindowTest, OverTheBareDesktopNoWindowAndNothingStale) {
    OpenSpy();
    ASSERT_TRUE(PointAt(scene_.window, kPoints[2].client));
    ASSERT_TRUE(WaitForField(kFieldHandle, H()));
    ASSERT_TRUE(PointAt(GetDesktopWindow(),
                        {GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1}));
    EXPECT_TRUE(OnlyHandleShown("no window")) << Field(kFieldClientPoint);
    EXPECT_EQ("before", CopiedOver("before"));
}

// A window that paints nothing: the reason, no comparison, no calls, and
// nothing to copy.
TEST_F(SpyWindowTest, NoPictureShowsTheReasonAndNoComparison) {
    FixtureThread ui;
    HWND window = CreatePrintingWindow(ui, PrintStyle::Nothing);
    OpenSpy();
    ASSERT_TRUE(PointAt(window, {50, 40}));
    ASSERT_TRUE(WaitForField(kFieldClientPoint, "50,40")) << Field(kFieldClientPoint);
    EXPECT_EQ(HandleText(window), Field(kFieldHandle));
    EXPECT_TRUE(ShowsNoPicture(Field(kFieldPicture), CaptureFault::PaintedNothing))
        << Field(kFieldPicture);
    EXPECT_EQ("not compared: the window gave no picture", Field(kFieldDiffers));
    Sleep(2 * kRestMs);  // a readout once the pointer rests searches nothing either
    EXPECT_EQ("", Field(kFieldGetPixelCall) + Field(kFieldFindColorCall));
    EXPECT_EQ("before", CopiedOver("before"));
}

// While the pointer moves over a window that gives no picture, the readouts
// that have it paint come at most every kLookAgainMs, the others saying why
// and when it is asked again, while the points follow the pointer; over a
// window that gives one, every readout has it paint.
TEST_F(SpyWindowTest, AWindowWithoutAPictureIsAskedOnlyEveryIntervalWhileThePointerMoves) {
    const struct {
        const char* what;
        PrintStyle print;
        bool pictured;
    } cases[] = {{"painting nothing", PrintStyle::Nothing, false},
                 {"painting", PrintStyle::Whole, true}};
    for (const auto& c : cases) {
        FixtureThread ui;
        HWND window = CreatePrintingWindow(ui, c.print);
        // The paintings of one readout of the moving pointer, the zoom in the client area.
        ASSERT_TRUE(PointAt(window, {10, 10})) << c.what;
        int32_t prints = ui.PrintCount(window);
        PointReadout r;
        ASSERT_TRUE(ReadAtPointer(plugin_.exports(), window, ClientSearch::Skip, nullptr, &r));
        ASSERT_EQ(c.pictured, r.noPicture.empty()) << c.what;
        const int32_t perReadout = ui.PrintCount(window) - prints;
        ASSERT_GT(perReadout, 0) << c.what;

        prints = ui.PrintCount(window);
        const DWORD start = GetTickCount();
        OpenSpy();
        POINT at = {};
        for (int step = 0; GetTickCount() - start < 3000; ++step) {
            at = {20 + step * 7 % 160, 20 + step * 3 % 60};
            ASSERT_TRUE(PointAt(window, at)) << c.what;
            Sleep(30);
        }
        ASSERT_TRUE(WaitForField(kFieldClientPoint, ClientText(at))) << c.what;
        const DWORD intervals = (GetTickCount() - start) / kLookAgainMs;
        const int32_t looks = (ui.PrintCount(window) - prints) / perReadout;
        const LRESULT shown = SendMessageA(spy_, kSpyReadoutsShown, 0, 0);
        if (c.pictured) {
            EXPECT_GE(looks, shown - 1) << c.what;
            EXPECT_GT(shown, static_cast<LRESULT>(intervals + 1)) << c.what;
            EXPECT_EQ(ColorText(PatternColor(at.x, at.y)), Field(kFieldPicture)) << c.what;
        } else {
            EXPECT_LE(looks, static_cast<int32_t>(intervals + 1)) << c.what;
            EXPECT_GT(shown, looks) << c.what;
            EXPECT_TRUE(ShowsNoPicture(Field(kFieldPicture), CaptureFault::PaintedNothing))
                << c.what << ": " << Field(kFieldPicture);
        }
        CloseSpy();
    }
}

// Over a window whose thread is blocked the inspector's own window answers
// WM_NULL within 100 ms throughout, while its reading waits out the 2 s
// bound and then says why.
TEST_F(SpyWindowTest, StaysResponsiveOverABlockedWindowAndSaysWhy) {
    FixtureThread ui;
    HWND window = ui.Create({300, 600, 200, 100});
    OpenSpy();
    ASSERT_TRUE(PointAt(window, {50, 40}));
    ASSERT_TRUE(WaitForField(kFieldClientPoint, "50,40"));
    ui.Block();
    ASSERT_TRUE(PointAt(window, {60, 45}));  // a new readout, which waits on the window
    DWORD slowest = 0;
    const DWORD start = GetTickCount();
    // A readout of the old point under way may come first, and wait as long.
    while (GetTickCount() - start < 6500 && Field(kFieldClientPoint) != "60,45") {
        const DWORD sent = GetTickCount();
        DWORD_PTR answer = 0;
        ASSERT_NE(0, SendMessageTimeoutA(spy_, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &answer));
        slowest = std::max(slowest, GetTickCount() - sent);
        Sleep(20);
    }
    ui.Unblock();
    EXPECT_LT(slowest, 100u) << "ms for WM_NULL";
    EXPECT_TRUE(ShowsNoPicture(Field(kFieldPicture), CaptureFault::NotAnswering))
        << Field(kFieldPicture);
    EXPECT_EQ("60,45", Field(kFieldClientPoint));
    EXPECT_GE(GetTickCount() - start, 1900u) << "ms: the reading waited out the bound";
}

// Inspectors of each awareness, their windows made in it (PixaloomSpy has no
// DPI manifest: unaware on Windows), over windows of each awareness Wine
// shows as Windows does: the fields a script copies are the window's own.
TEST_F(SpyWindowTest, DpiFieldsAreTheWindowsOwnPixelsWhateverTheInspectorsAwareness) {
    ASSERT_EQ(144, SystemDpi()) << "runs in a test bed of 144 dots per inch";
    FixtureThread ui;
    for (const Awareness& tool : kAwarenesses) {
        OpenSpy(tool.context);
        for (const Awareness& window : kScaledWindows) {
            HWND handle = CreatePatternWindow(ui, window);
            const std::string h = HandleText(handle);
            const std::string case_ =
                std::string("inspector ") + tool.name + ", window " + window.name;
            for (const POINT at : kPatternPoints) {
                const std::string color = ColorText(PatternColor(at.x, at.y));
                ASSERT_TRUE(PointAt(handle, at)) << case_;
                ASSERT_TRUE(WaitForField(kFieldClientPoint, ClientText(at)))
                    << case_ << ": " << Field(kFieldClientPoint);
                ASSERT_TRUE(WaitForField(kFieldHandle, h)) << case_;
                EXPECT_EQ("200 x 150", Field(kFieldClientSize)) << case_;
                EXPECT_EQ(color, Field(kFieldPicture)) << case_;
                EXPECT_EQ(color, Field(kFieldScreen)) << case_;
                EXPECT_EQ("GetPixelColor(" + h + "," + ClientText(at) + ") = " + color,
                          Field(kFieldGetPixelCall))
                    << case_;
            }
            ui.Destroy(handle);
        }
        CloseSpy();
    }
}

// Whether every field's and label's text shows whole: each line of it
// within its control's width, all its lines within its height, and each
// control within the inspector's client area. `what` says which case.
void ExpectEveryTextShowsWhole(HWND spy, const std::string& what) {
    RECT client;
    GetClientRect(spy, &client);
    for (int field = kFieldHandle; field < kFieldEnd; ++field) {
        for (const int id : {field, kFieldLabel + field}) {
            HWND control = GetDlgItem(spy, id);
            char text[1024] = "";
            GetWindowTextA(control, text, sizeof(text));
            const std::string where = what + ", \"" + text + "\"";
            RECT box;
            GetClientRect(control, &box);
            if (id == field) SendMessageA(control, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&box));
            std::vector<std::string> lines;
            if (id == field) {
                const int count = static_cast<int>(SendMessageA(control, EM_GETLINECOUNT, 0, 0));
                for (int i = 0; i < count; ++i) {
                    char line[1024] = "";
                    *reinterpret_cast<WORD*>(line) = sizeof(line) - 1;
                    const LRESULT length =
                        SendMessageA(control, EM_GETLINE, i, reinterpret_cast<LPARAM>(line));
                    lines.emplace_back(line, static_cast<size_t>(length));
                }
            } else {
                lines.emplace_back(text);
            }
            const WindowDc dc(control);
            const Selection font(
                dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageA(control, WM_GETFONT, 0, 0)));
            TEXTMETRICA metrics = {};
            GetTextMetricsA(dc.get(), &metrics);
            EXPECT_LE(static_cast<LONG>(lines.size()) * metrics.tmHeight, box.bottom - box.top)
                << where;
            for (const std::string& line : lines) {
                SIZE size = {};
                GetTextExtentPoint32A(dc.get(), line.c_str(), static_cast<int>(line.size()), &size);
                EXPECT_LE(size.cx, box.right - box.left) << where << ": line \"" << line << "\"";
            }
            RECT at;
            GetWindowRect(control, &at);
            MapWindowPoints(nullptr, spy, reinterpret_cast<POINT*>(&at), 2);
            EXPECT_TRUE(at.left >= 0 && at.top >= 0 && at.right <= client.right &&
                        at.bottom <= client.bottom)
                << where << ": beyond the client area";
        }
    }
}

// The longest texts the inspector shows, each measured against its column:
// a window's reason for giving no picture, a long title without a space to
// break at, the state when the freeze key is another program's, and a
// template's call with its path.
TEST_F(SpyWindowTest, EveryTextShowsWholeInItsColumn) {
    FixtureThread ui;
    HWND blank = CreatePrintingWindow(ui, PrintStyle::Nothing);
    OpenSpy();
    ASSERT_TRUE(PointAt(blank, {50, 40}));
    ASSERT_TRUE(WaitForField(kFieldClientPoint, "50,40"));
    ASSERT_TRUE(ShowsNoPicture(Field(kFieldPicture), CaptureFault::PaintedNothing));
    ExpectEveryTextShowsWhole(spy_, "a window that paints nothing");
    CloseSpy();

    // Taken by this thread, the freeze key is not the inspector's.
    ASSERT_TRUE(RegisterHotKey(nullptr, 7, kFreezeModifiers | MOD_NOREPEAT, kFreezeKey));
    HWND titled = ui.Create({300, 600, 200, 100});
    const std::string title = "Title" + std::string(150, 'W') + "End";
    ui.Run([&] { SetWindowTextA(titled, title.c_str()); });
    OpenSpy();
    ASSERT_TRUE(PointAt(titled, {50, 40}));
    ASSERT_TRUE(WaitForField(kFieldTitle, title));
    EXPECT_EQ("Following the mouse: the Freeze button (Ctrl+Alt+F is taken) freezes",
              Field(kFieldState));
    ExpectEveryTextShowsWhole(spy_, "a long title, the freeze key taken");
    CloseSpy();
    UnregisterHotKey(nullptr, 7);

    OpenSpy();
    ASSERT_TRUE(PointAt(scene_.window, kPoints[0].client));
    ASSERT_TRUE(WaitForField(kFieldClientPoint, ClientText(kPoints[0].client)));
    SendDlgItemMessageA(spy_, kButtonSaveTemplate, BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitForFieldStart(kFieldTemplate, "FindImage(")) << Field(kFieldTemplate);
    ExpectEveryTextShowsWhole(spy_, "a template saved");
    DeleteFileA(SavedPath().c_str());
}

// Frozen on a point, the inspector saves the template there, wherever the
// mouse went: its call, shown and copied after the others, answers the
// saved place when PixaloomImage.dll runs it. Over the bare desktop nothing is saved, and the field says so.
TEST_F(SpyWindowTest, SavesTheTemplateAtTheFrozenPointAndCopiesItsCall) {
    OpenSpy();
    const Expected& inSight = kPoints[2];
    ASSERT_TRUE(PointAt(scene_.window, inSight.client));
    ASSERT_TRUE(WaitForField(kFieldFindColorCall, "FindColor(" + H() + ",0,0,240,160," +
                                                      inSight.picture + ") = " + inSight.found));
    PressFreezeKey();
    ASSERT_TRUE(WaitForFieldStart(kFieldState, "Frozen"));
    ASSERT_TRUE(PointAt(GetDesktopWindow(),
                        {GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1}));
    SendDlgItemMessageA(spy_, kButtonSaveTemplate, BM_CLICK, 0, 0);
    // 17 x 17 pixels of the pattern around (205, 25), unique in the window.
    ASSERT_TRUE(WaitForFieldStart(kFieldTemplate, "FindImage(")) << Field(kFieldTemplate);
    const std::string path = SavedPath();
    EXPECT_EQ("FindImage(" + H() + ",0,0,240,160," + path + ") = 197|17", Field(kFieldTemplate));
    EXPECT_NE(std::string::npos, path.find("\\template-" + H() + "-197-17.png")) << path;
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(path.c_str())) << path;
    const std::string copied = CopiedOver("before");
    EXPECT_EQ(Field(kFieldGetPixelCall) + "\r\n" + Field(kFieldFindColorCall) + "\r\n" +
                  Field(kFieldTemplate) + "\r\n",
              copied);
    const size_t last = copied.rfind("\r\n", copied.size() - 3) + 2;
    const PluginUnderTest image(ProgramFolder() + "PixaloomImage.dll");
    ASSERT_TRUE(image.loaded()) << image.error();
    EXPECT_EQ("197|17", RunCopiedCall(image, copied.substr(last, copied.size() - 2 - last)));
    DeleteFileA(path.c_str());

    PressFreezeKey();
    EXPECT_TRUE(OnlyHandleShown("no window"));
    SendDlgItemMessageA(spy_, kButtonSaveTemplate, BM_CLICK, 0, 0);
    EXPECT_EQ("nothing saved: the pointer is on no window that gives a picture",
              Field(kFieldTemplate));
}

}  // namespace
