// The inspector on the guide's example window in this process (so that the
// window paints itself for it): what it reads for a point, and when it asks
// a window without a picture again (its window: spy_window_test.cpp). At
// 144 dots per inch (the cases labelled dpi144, run in a test bed of
// their own), the window's own pixel under the pointer whatever the
// awareness of the inspector and of the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imaging/win32_owners.h"
#include "imaging/window_capture.h"
#include "imaging/window_dpi.h"
#include "spy_test_fixture.h"
#include "tests/support/dpi_awareness.h"
#include "tests/support/fixture_window.h"
#include "tests/support/hex_text.h"
#include "tests/support/plugin_under_test.h"
#include "tools/example/example_window.h"
#include "tools/spy/picture_looks.h"
#include "tools/spy/point_readout.h"
#include "tools/spy/spy_reader.h"

FixtureThread* SpyTest::ui_ = nullptr;
ExampleScene SpyTest::scene_;

namespace {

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
}  // namespace
