// The inspector on the guide's example window in this process (so that the
// window paints itself for it): what it reads for a point, and its window
// read back field by field as the mouse moves and the freeze key is pressed.
// At 144 dots per inch (the cases labelled dpi144, run in a test bed of
// their own), the window's own pixel under the pointer whatever the
// awareness of the inspector and of the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "imaging/win32_owners.h"
#include "imaging/window_capture.h"
#include "imaging/window_dpi.h"
#include "tests/support/copied_call.h"
#include "tests/support/dpi_awareness.h"
#include "tests/support/fixture_window.h"
#include "tests/support/hex_text.h"
#include "tests/support/plugin_under_test.h"
#include "tools/example/example_window.h"
#include "tools/host/rgb_image.h"
#include "tools/host/window_readability.h"
#include "tools/spy/picture_looks.h"
#include "tools/spy/point_readout.h"
#include "tools/spy/spy_reader.h"
#include "tools/spy/spy_window.h"

namespace {

// The readout each point should give, in the example window's client coordinates.
struct Expected {
    const char* what;
    POINT client;
    const char* picture;  // the window's own colour there
    bool covered;         // the screen shows the overlay there
    bool frame;           // the screen shows the frame as the system draws it
    const char* found;    // FindColor over the whole client area for that colour
};

const Expected kPoints[] = {
    {"the nearly blue square under the overlay", {125, 75}, "F01818", true, false, "120|70"},
    {"the caption", {120, -10}, "C08040", false, true, "-1|-1"},
    {"the blue square in sight", {205, 25}, "FF0000", false, false, "200|20"},
};

std::string ClientText(POINT client) {
    return std::to_string(client.x) + "," + std::to_string(client.y);
}

// Puts the pointer on the window's client point as the window's own
// awareness places it, and waits until it is there (Wine moves it a moment
// later). false when it does not get there.
bool PointAt(HWND window, POINT client) {
    const ScopedDpiAwareness dpi = WindowDpiAwareness(window);
    POINT screen = client, now = {};
    bool there = ClientToScreen(window, &screen) && SetCursorPos(screen.x, screen.y);
    for (int tries = 0; there && tries < 200; ++tries) {
        if (GetCursorPos(&now) && now.x == screen.x && now.y == screen.y) break;
        Sleep(10);
    }
    return there && now.x == screen.x && now.y == screen.y;
}

// The screen's colour under the pointer, read per-monitor aware: in the
// screen's own pixels.
int32_t ScreenColorAtPointer() {
    POINT pointer = {};
    {
        const ScopedDpiAwareness dpi(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);
        GetCursorPos(&pointer);
    }
    return ScreenColor(pointer.x, pointer.y);
}

// Whether the picture field says why the window gave no picture, as the
// console's check says it, and when the inspector asks again.
bool ShowsNoPicture(const std::string& field, CaptureFault fault) {
    const std::string start = std::string("none: ") + CaptureFaultText(fault) + "; looks again in ";
    return field.compare(0, start.size(), start) == 0 && field.size() > start.size() + 2 &&
           field.compare(field.size() - 2, 2, " s") == 0;
}

// At 144 DPI, pattern windows 200 x 150 of each awareness Wine shows as
// Windows does. Wine shows an unaware window at its own size, unscaled, yet
// tells an unaware thread the pointer's position scaled by 2/3, so that the
// window's own awareness maps the pointer to another pixel than the one
// shown (Windows shows such a window enlarged by 3/2, under the scaled
// pointer): no unaware window here.
const Awareness kScaledWindows[] = {kSystemAware, kPerMonitorAware};

// A framed pattern window, client area 200 x 150, made in the awareness.
HWND CreatePatternWindow(FixtureThread& ui, const Awareness& awareness) {
    FixtureWindowSpec wanted{100, 100, 200, 150};
    wanted.dpiAwareness = awareness.context;
    return ui.Create(wanted);
}

// Points of its client area, the far corner where a scaled reading strays most.
const POINT kPatternPoints[] = {{10, 20}, {190, 140}};

// A framed pattern window at (300, 600), client area 200 x 100, that paints
// its pictures as `print` says.
HWND CreatePrintingWindow(FixtureThread& ui, PrintStyle print) {
    FixtureWindowSpec wanted{300, 600, 200, 100};
    wanted.print = print;
    return ui.Create(wanted);
}

// When a window was asked for its picture while the pointer moved over it,
// a readout every kPointerPollMs for `ms` on a clock of the test's own from
// `start`, each look taking `cpuMs` on the processor and finding no
// picture for `reason` (empty: finding one).
std::vector<DWORD> AskedWhileMoving(DWORD start, DWORD ms, DWORD cpuMs, const std::string& reason) {
    const HWND window = reinterpret_cast<HWND>(0x1234);
    NoPictureLooks looks;
    std::vector<DWORD> asked;
    for (DWORD t = 0; t < ms; t += kPointerPollMs) {
        if (RecentNoPicture(looks, window, start + t) != nullptr) continue;
        asked.push_back(t);
        NoteLook(&looks, window, start + t, cpuMs, reason);
    }
    return asked;
}

TEST(PictureLooksTest, AWindowWithoutAPictureIsAskedEveryIntervalOrLongerWhenLooksCostMore) {
    struct Case {
        const char* what;
        DWORD start;
        DWORD cpuMs;
        const char* reason;
        DWORD every;  // the ms between two looks
    };
    const DWORD costly = kLookAgainMs / kLookCostFactor + 50;
    const Case cases[] = {
        {"a look that costs little", 1000, 10, "painted nothing", kLookAgainMs},
        {"a costly look", 1000, costly, "painted nothing", costly * kLookCostFactor},
        {"the tick count wrapping meanwhile", 0xFFFFF000u, 10, "minimised", kLookAgainMs},
        {"a window that gives a picture", 1000, costly, "", kPointerPollMs},
    };
    constexpr DWORD kMs = 10000;
    for (const Case& c : cases) {
        std::vector<DWORD> expected;
        for (DWORD t = 0; t < kMs; t += c.every) expected.push_back(t);
        EXPECT_EQ(expected, AskedWhileMoving(c.start, kMs, c.cpuMs, c.reason)) << c.what;
    }
}

TEST(PictureLooksTest, EachWindowWaitsOnItsOwnAndAPictureEndsItsWait) {
    const HWND first = reinterpret_cast<HWND>(0x10), second = reinterpret_cast<HWND>(0x20);
    NoPictureLooks looks;
    NoteLook(&looks, first, 5000, 0, "painted nothing");
    EXPECT_EQ(nullptr, RecentNoPicture(looks, second, 5100)) << "a new window is asked at once";
    NoteLook(&looks, second, 5100, 0, "minimised");
    const NoPictureLook* back = RecentNoPicture(looks, first, 6500);
    ASSERT_NE(nullptr, back) << "back on the first window within its interval";
    EXPECT_EQ("painted nothing", back->reason);
    EXPECT_EQ(500u, LookAgainIn(*back, 6500));
    NoteLook(&looks, second, 6600, 0, "");
    EXPECT_EQ(nullptr, RecentNoPicture(looks, second, 6700)) << "the second gave a picture";
    NoteLook(&looks, first, 7000, 0, "painted nothing");
    ASSERT_EQ(1u, looks.size()) << "one look a window, none kept for a picture";
    EXPECT_EQ(7000u, looks[0].at);
}

TEST(PictureLooksTest, TheTextKeepsTheReasonAndRoundsTheWaitUp) {
    const struct {
        DWORD ms;
        const char* seconds;
    } cases[] = {{2000, "2"}, {1001, "2"}, {1000, "1"}, {1, "1"}, {16000, "16"}};
    for (const auto& c : cases) {
        EXPECT_EQ(std::string("minimised: it has nothing; looks again in ") + c.seconds + " s",
                  NoPictureText("minimised: it has nothing", c.ms))
            << c.ms;
    }
}

class SpyTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ui_ = new FixtureThread;
        scene_ = CreateExampleScene(*ui_);
        Sleep(200);  // lets the display show the overlay
    }
    static void TearDownTestSuite() {
        delete ui_;
        ui_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(plugin_.loaded()) << plugin_.error(); }

    static POINT OnScreen(POINT client) {
        ClientToScreen(scene_.window, &client);
        return client;
    }
    static std::string H() { return HandleText(scene_.window); }
    static std::string ScreenText(POINT screen) {
        return ColorText(ScreenColor(screen.x, screen.y));
    }

    static FixtureThread* ui_;
    static ExampleScene scene_;
    PluginUnderTest plugin_;
};

FixtureThread* SpyTest::ui_ = nullptr;
ExampleScene SpyTest::scene_;

TEST_F(SpyTest, ReadsTheWindowUnderAnOverlayAndItsFrame) {
    RECT bounds;
    GetWindowRect(scene_.window, &bounds);
    for (const Expected& e : kPoints) {
        ASSERT_TRUE(PointAt(scene_.window, e.client)) << e.what;
        const POINT screen = OnScreen(e.client);
        ASSERT_EQ(scene_.window, TopLevelWindowAtPointer()) << e.what;
        PointReadout r;
        ASSERT_TRUE(
            ReadAtPointer(plugin_.exports(), scene_.window, ClientSearch::Make, nullptr, &r))
            << e.what;
        EXPECT_EQ(screen.x, r.screen.x) << e.what;
        EXPECT_EQ(screen.y, r.screen.y) << e.what;
        EXPECT_EQ(H(), r.handleText) << e.what;
        EXPECT_EQ("PixaloomPaintedWindow", r.window.className);
        EXPECT_EQ("Pixaloom example", r.window.title);
        EXPECT_TRUE(EqualRect(&bounds, &r.window.bounds)) << e.what;
        EXPECT_EQ(example::kClientWidth, r.window.clientSize.cx);
        EXPECT_EQ(example::kClientHeight, r.window.clientSize.cy);
        EXPECT_EQ(e.client.x, r.client.x) << e.what;
        EXPECT_EQ(e.client.y, r.client.y) << e.what;
        EXPECT_EQ(screen.x - bounds.left, r.windowPoint.x) << e.what;
        EXPECT_EQ(screen.y - bounds.top, r.windowPoint.y) << e.what;
        EXPECT_EQ(GetCurrentProcessId(), r.processId);
        EXPECT_EQ("spy_tests.exe", r.programName);
        EXPECT_EQ(nullptr, r.child.handle) << e.what;
        EXPECT_EQ("", r.noPicture) << e.what;
        EXPECT_EQ(e.picture, r.pictureColor) << e.what;
        EXPECT_EQ(ScreenText(screen), r.screenColor) << e.what;
        if (e.covered) {
            EXPECT_EQ(ColorText(kCoverColor), r.screenColor) << e.what;
        }
        EXPECT_TRUE(r.compared) << e.what;
        EXPECT_EQ(e.covered || e.frame, r.differs) << e.what << ": screen " << r.screenColor;
        const std::string point = ClientText(e.client);
        EXPECT_EQ("GetPixelColor(" + H() + "," + point + ") = " + e.picture, r.getPixelCall);
        EXPECT_EQ("FindColor(" + H() + ",0,0,240,160," + e.picture + ") = " + e.found,
                  r.findColorCall);
        EXPECT_EQ(r.getPixelCall + "\r\n" + r.findColorCall + "\r\n", CallLines(r));

        // The zoom is the window's picture around the point, the point in its middle.
        ASSERT_EQ(2 * kZoomRadius + 1, r.zoom.width) << e.what;
        ASSERT_EQ(2 * kZoomRadius + 1, r.zoom.height) << e.what;
        for (const POINT step :
             {POINT{0, 0}, POINT{-kZoomRadius, -kZoomRadius}, POINT{kZoomRadius, 3}}) {
            const uint8_t* rgb = r.zoom.rgb.data() +
                                 ((kZoomRadius + step.y) * r.zoom.width + kZoomRadius + step.x) * 3;
            const int32_t shown = (rgb[2] << 16) | (rgb[1] << 8) | rgb[0];
            const std::string there =
                std::to_string(e.client.x + step.x) + "," + std::to_string(e.client.y + step.y);
            EXPECT_EQ(plugin_.Call("GetPixelColor", H() + "," + there).text, ColorText(shown))
                << e.what << ", zoom at client " << there;
        }
    }
}

TEST_F(SpyTest, NoReadoutOverTheDesktopNorOfAGoneWindow) {
    // The bottom right corner of the screen, where no test window lies.
    ASSERT_TRUE(PointAt(GetDesktopWindow(),
                        {GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1}));
    EXPECT_EQ(nullptr, TopLevelWindowAtPointer());
    PointReadout r;
    r.handleText = "kept";
    EXPECT_FALSE(ReadAtPointer(plugin_.exports(), nullptr, ClientSearch::Make, nullptr, &r));
    HWND gone = ui_->Create({700, 700, 10, 10});
    ui_->Destroy(gone);
    EXPECT_FALSE(ReadAtPointer(plugin_.exports(), gone, ClientSearch::Make, nullptr, &r));
    EXPECT_EQ("kept", r.handleText);
}

// Windows that give no picture: the reason, as the console's check says
// it, and no call, comparison or zoom; on the pointer's next window nothing
// of theirs stays. The blocked window's reason takes the 2 s bound. A
// readout given the reason of the window's last look asks it for nothing,
// and reads the rest as ever.
TEST_F(SpyTest, NoPictureGivesTheReasonAndNoCalls) {
    struct Case {
        const char* what;
        PrintStyle print;
        bool blocked;
        bool known;  // the readout is given the fault's text as the last look's
        CaptureFault fault;
    };
    const Case cases[] = {
        {"painting nothing", PrintStyle::Nothing, false, false, CaptureFault::PaintedNothing},
        {"blocked", PrintStyle::Whole, true, false, CaptureFault::NotAnswering},
        {"known to paint nothing", PrintStyle::Whole, false, true, CaptureFault::PaintedNothing},
    };
    for (const Case& c : cases) {
        FixtureThread ui;
        HWND window = CreatePrintingWindow(ui, c.print);
        ASSERT_TRUE(PointAt(window, {50, 40})) << c.what;
        if (c.blocked) ui.Block();
        const std::string last = CaptureFaultText(c.fault);
        const int32_t prints = c.known ? ui.PrintCount(window) : 0;
        PointReadout r;
        ASSERT_TRUE(ReadAtPointer(plugin_.exports(), window, ClientSearch::Make,
                                  c.known ? &last : nullptr, &r))
            << c.what;
        if (c.blocked) ui.Unblock();
        if (c.known) {
            EXPECT_EQ(prints, ui.PrintCount(window)) << c.what;
            EXPECT_EQ(ColorText(ScreenColorAtPointer()), r.screenColor) << c.what;
        }
        EXPECT_EQ(CaptureFaultText(c.fault), r.noPicture) << c.what;
        EXPECT_EQ("50,40", ClientText(r.client)) << c.what;
        EXPECT_EQ(HandleText(window), r.handleText) << c.what;
        EXPECT_EQ("", r.pictureColor) << c.what;
        EXPECT_FALSE(r.compared) << c.what;
        EXPECT_FALSE(r.differs) << c.what;
        EXPECT_EQ("", r.getPixelCall + r.findColorCall) << c.what;
        EXPECT_EQ("", CallLines(r)) << c.what;
        EXPECT_EQ(0, r.zoom.width) << c.what;
    }
}

// The child window under the pointer: its handle, class and own client
// point, and the calls for its handle, as the plug-in answers them; a
// readout that skips the search makes none.
TEST_F(SpyTest, NamesTheChildUnderThePointerWithItsCalls) {
    FixtureThread ui;
    HWND parent = ui.Create({300, 600, 200, 100});
    HWND button = nullptr;
    ui.Run([&] {
        button = CreateWindowExA(0, "BUTTON", "Child", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 20,
                                 30, 80, 40, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
        UpdateWindow(button);
    });
    ASSERT_NE(nullptr, button);
    ASSERT_TRUE(PointAt(parent, {30, 35}));
    const std::string b = HandleText(button);
    for (const ClientSearch search : {ClientSearch::Make, ClientSearch::Skip}) {
        PointReadout r;
        ASSERT_TRUE(ReadAtPointer(plugin_.exports(), parent, search, nullptr, &r));
        EXPECT_EQ(HandleText(parent), r.handleText);
        EXPECT_EQ("30,35", ClientText(r.client));
        EXPECT_EQ(button, r.child.handle);
        EXPECT_EQ(b, r.child.handleText);
        EXPECT_EQ(0, _stricmp("Button", r.child.className.c_str())) << r.child.className;
        EXPECT_EQ("10,5", ClientText(r.child.client));
        const std::string answer = plugin_.Call("GetPixelColor", b + ",10,5").text;
        EXPECT_EQ("GetPixelColor(" + b + ",10,5) = " + answer, r.child.getPixelCall);
        if (search == ClientSearch::Skip || answer.size() != 6) {
            EXPECT_EQ("", r.child.findColorCall + r.findColorCall);
            EXPECT_EQ(r.getPixelCall + "\r\n" + r.child.getPixelCall + "\r\n", CallLines(r));
            continue;
        }
        const std::string find = b + ",0,0,80,40," + answer;
        EXPECT_EQ("FindColor(" + find + ") = " + plugin_.Call("FindColor", find).text,
                  r.child.findColorCall);
        EXPECT_EQ(r.getPixelCall + "\r\n" + r.findColorCall + "\r\n" + r.child.getPixelCall +
                      "\r\n" + r.child.findColorCall + "\r\n",
                  CallLines(r));
    }
}

// An unaware inspector was told the pointer and a system-aware window's
// client area both scaled by 2/3: client 33,26 and 133 x 100 for the pixel
// 50,40 of 200 x 150.
TEST_F(SpyTest, DpiReadsTheWindowsOwnPixelWhateverTheInspectorsAwareness) {
    ASSERT_EQ(144, SystemDpi()) << "runs in a test bed of 144 dots per inch";
    FixtureThread ui;
    for (const Awareness& window : kScaledWindows) {
        HWND handle = CreatePatternWindow(ui, window);
        WindowPicture picture;
        ASSERT_EQ(CaptureFault::None,
                  CaptureWindowPicture(handle, PathRequest::ByScreenDepth, &picture));
        const POINT offset = {picture.offset.dx, picture.offset.dy};
        const std::string h = HandleText(handle);
        for (const POINT at : kPatternPoints) {
            const std::string color = ColorText(PatternColor(at.x, at.y));
            const std::string where =
                std::string("window ") + window.name + ", client " + ClientText(at);
            ASSERT_TRUE(PointAt(handle, at)) << where;
            ASSERT_EQ(color, ColorText(ScreenColorAtPointer())) << where << ": the pixel shown";
            for (const Awareness& tool : kAwarenesses) {
                HWND under = nullptr;
                PointReadout r;
                bool read = false;
                {
                    const ScopedDpiAwareness inspector(tool.context);
                    under = TopLevelWindowAtPointer();
                    read =
                        ReadAtPointer(plugin_.exports(), handle, ClientSearch::Make, nullptr, &r);
                    EXPECT_EQ(tool.awareness, ThreadAwareness())
                        << "the thread keeps its awareness";
                }
                const std::string case_ = where + ", inspector " + tool.name;
                EXPECT_EQ(handle, under) << case_;
                ASSERT_TRUE(read) << case_;
                EXPECT_EQ(ClientText(at), ClientText(r.client)) << case_;
                EXPECT_EQ(color, r.pictureColor) << case_;
                EXPECT_EQ(color, r.screenColor) << case_;
                EXPECT_FALSE(r.differs) << case_;
                EXPECT_EQ(200, r.window.clientSize.cx) << case_;
                EXPECT_EQ(150, r.window.clientSize.cy) << case_;
                EXPECT_EQ(ClientText(offset), ClientText(r.window.clientOffset)) << case_;
                EXPECT_EQ(
                    "FindColor(" + h + ",0,0,200,150," + color + ") = " + PointText(at.x, at.y),
                    r.findColorCall)
                    << case_;
            }
        }
        ui.Destroy(handle);
    }
}

// The inspector's window on a UI thread of its own, read back through its fields.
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
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
        std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
        GlobalUnlock(memory);
        SetClipboardData(CF_TEXT, memory);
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
