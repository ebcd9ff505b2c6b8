// Every answer is what the window shows, or "False", through the real DLL:
// "False" for a window that is blocked (after the bound of the answer
// check), hung (at once), minimised, of another process or painting nothing,
// and right again once it can paint; what the window shows for windows that
// paint black, half of themselves, or black once before their content. At
// 144 dots per inch (the cases labelled dpi144, run in a test bed of their
// own), the window's own pixels whatever the awareness of the calling thread
// and of the window.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "imaging/window_dpi.h"
#include "tests/support/dpi_awareness.h"
#include "tests/support/fixture_window.h"
#include "tests/support/hex_text.h"
#include "tests/support/plugin_under_test.h"
#include "tests/support/window_process.h"
#include "tools/host/verbs/console_verbs.h"
#include "tools/host/windows/window_readability.h"

namespace {

struct Expected {
    const char* command;
    std::string arguments;
    std::string result;
};

// One call of each command on a framed pattern window with a client area
// of 200 x 150, and what each answers when the window paints.
std::vector<Expected> CallsOn(HWND window) {
    const std::string h = HandleText(window);
    const std::string square = ColorText(PatternColor(120, 30));
    return {
        {"GetPixelColor", h + ",10,20", "10140A"},
        {"FindColor", h + ",0,0,200,150," + square, "120|30"},
        {"FindCenterColor", h + ",0,0,200,150," + square, "120|30"},
        {"FindColorEx", h + ",0,0,200,150," + square + ",1,1", "120|30"},
    };
}

const FixtureWindowSpec kPatternWindow{100, 100, 200, 150};

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Answer {
    std::string text;
    double seconds;
};

class WindowStatesTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(plugin_.loaded()) << plugin_.error(); }

    Answer Timed(const Expected& call) const {
        const auto start = std::chrono::steady_clock::now();
        const std::string text = plugin_.Call(call.command, call.arguments).text;
        return {text, SecondsSince(start)};
    }

    void ExpectRight(const std::vector<Expected>& calls, const char* when) const {
        for (const Expected& c : calls)
            EXPECT_EQ(c.result, plugin_.Call(c.command, c.arguments).text)
                << c.command << "(" << c.arguments << ") " << when;
    }

    void ExpectFalse(const std::vector<Expected>& calls, const char* when) const {
        for (const Expected& c : calls)
            EXPECT_EQ("False", plugin_.Call(c.command, c.arguments).text)
                << c.command << "(" << c.arguments << ") " << when;
    }

    PluginUnderTest plugin_;
};

// Each command from a thread of its own, at once, so that the waits overlap
// (and none lasts long enough for the system to count the window as hung).
TEST_F(WindowStatesTest, BlockedWindowIsFalseAfterTheBoundThenRightAgain) {
    FixtureThread ui;
    const std::vector<Expected> calls = CallsOn(ui.Create(kPatternWindow));
    ui.Block();
    std::vector<Answer> answers(calls.size());
    std::vector<std::thread> hosts;
    for (size_t i = 0; i < calls.size(); ++i)
        hosts.emplace_back([&, i] { answers[i] = Timed(calls[i]); });
    for (std::thread& host : hosts) host.join();
    ui.Unblock();
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ("False", answers[i].text) << calls[i].command;
        EXPECT_GT(answers[i].seconds, 1.5) << calls[i].command;
        EXPECT_LT(answers[i].seconds, 3.0) << calls[i].command;
    }
    ExpectRight(calls, "once the window runs again");
}

TEST_F(WindowStatesTest, HungWindowIsFalseAtOnceThenRightAgain) {
    FixtureThread ui;
    HWND window = ui.Create(kPatternWindow);
    const std::vector<Expected> calls = CallsOn(window);
    ui.Block();
    // About 5 s without taking messages, and the system counts it as hung.
    for (int i = 0; i < 150 && !IsHungAppWindow(window); ++i) Sleep(100);
    ASSERT_TRUE(IsHungAppWindow(window));
    for (const Expected& c : calls) {
        const Answer answer = Timed(c);
        EXPECT_EQ("False", answer.text) << c.command;
        EXPECT_LT(answer.seconds, 0.5) << c.command;
    }
    ui.Unblock();
    // The system counts it as hung until its thread takes a message again,
    // a moment after the block ends; till then "False" is still right.
    for (int i = 0; i < 100 && IsHungAppWindow(window); ++i) Sleep(10);
    ASSERT_FALSE(IsHungAppWindow(window));
    ExpectRight(calls, "once the window runs again");
}

TEST_F(WindowStatesTest, MinimisedIsFalseRestoredRight) {
    FixtureThread ui;
    HWND window = ui.Create(kPatternWindow);
    const std::vector<Expected> calls = CallsOn(window);
    ui.Run([&] { ShowWindow(window, SW_MINIMIZE); });
    ASSERT_TRUE(IsIconic(window));
    ExpectFalse(calls, "minimised");
    ui.Run([&] { ShowWindow(window, SW_RESTORE); });
    ExpectRight(calls, "restored");
}

// Under Wine PrintWindow paints nothing for a window of another process.
TEST_F(WindowStatesTest, UnderWineAWindowOfAnotherProcessIsFalse) {
    WindowProcess other;
    ASSERT_TRUE(IsWindow(other.window()));
    ExpectFalse(CallsOn(other.window()), "of another process");
}

TEST_F(WindowStatesTest, AnswersAreWhatTheWindowPainted) {
    FixtureThread ui;
    FixtureWindowSpec nothing = kPatternWindow, half = kPatternWindow,
                      blackThenContent = kPatternWindow, blackClient = kPatternWindow;
    nothing.print = PrintStyle::Nothing;
    half.paintedColumns = 100;
    blackThenContent.print = PrintStyle::BlackThenWhole;
    blackClient.print = PrintStyle::BlackClient;
    const std::string n = HandleText(ui.Create(nothing));
    const std::string b = HandleText(ui.Create({100, 100, 200, 150, 0x000000, false}));
    const std::string h = HandleText(ui.Create(half));
    const std::string g = HandleText(ui.Create(blackClient));
    HWND twice = ui.Create(blackThenContent);
    const std::string c = HandleText(twice);
    const Expected cases[] = {
        // Painting nothing: no picture.
        {"GetPixelColor", n + ",10,20", "False"},
        {"FindColor", n + ",0,0,200,150,000000", "False"},
        {"FindCenterColor", n + ",0,0,200,150,000000", "False"},
        {"FindColorEx", n + ",0,0,200,150,000000,0,0", "False"},
        // ... read in its frame alone too, where no client pixel is.
        {"GetPixelColor", n + ",-2,-2", "False"},
        {"FindColor", n + ",-3,-3,-1,-1,000000", "False"},
        // Black all over: black.
        {"GetPixelColor", b + ",10,20", "000000"},
        {"FindColor", b + ",0,0,200,150,000000", "0|0"},
        {"FindCenterColor", b + ",0,0,200,150,000000", "99|74"},
        {"FindColorEx", b + ",0,0,200,150,000000,0,1", "0|0"},
        // The left half painted: right there, black in the other half.
        {"GetPixelColor", h + ",10,20", "10140A"},
        {"GetPixelColor", h + ",150,20", "000000"},
        {"FindColor", h + ",0,0,200,150,000000", "100|0"},
        {"FindCenterColor", h + ",0,0,200,150," + ColorText(PatternColor(120, 30)), "-1|-1"},
        {"FindCenterColor", h + ",0,0,200,150," + ColorText(PatternColor(80, 30)), "80|30"},
        // Black client area whenever asked (PW_RENDERFULLCONTENT does
        // nothing under Wine): what the picture holds.
        {"GetPixelColor", g + ",10,20", "000000"},
        {"GetPixelColor", g + ",-1,-1", ColorText(kFrameColor)},
    };
    for (const Expected& e : cases)
        EXPECT_EQ(e.result, plugin_.Call(e.command, e.arguments).text)
            << e.command << "(" << e.arguments << ")";
    // Black first, then its content: every call answers from the content.
    for (int round = 0; round < 2; ++round) ExpectRight(CallsOn(twice), "black, then content");
}

// Without taking the window's awareness, an unaware thread reads an aware
// window's rectangle shrunk (100909 for 10140A) and a system-aware thread an
// unaware window's enlarged (118|18 for 120|30); `windows` listed the
// client size such a thread is told (133 x 100, 300 x 225 for 200 x 150).
TEST_F(WindowStatesTest, DpiEveryAwarenessOfThreadAndWindow) {
    ASSERT_EQ(144, SystemDpi()) << "runs in a test bed of 144 dots per inch";
    FixtureThread ui;
    for (const Awareness& window : kAwarenesses) {
        FixtureWindowSpec wanted = kPatternWindow;
        wanted.dpiAwareness = window.context;
        HWND handle = ui.Create(wanted);
        WindowScale scale = {};
        ASSERT_TRUE(ReadWindowScale(handle, &scale));
        EXPECT_EQ(window.awareness == 0 ? 96 : 144, scale.windowDpi) << window.name;
        EXPECT_EQ(144, scale.systemDpi) << window.name;
        EXPECT_EQ(window.awareness, scale.awareness) << window.name;
        // What check says of the window's scale, whatever the console's own.
        std::ostringstream report;
        CheckWindow(handle, "h", report);
        const std::string scaleLine =
            window.awareness == 0
                ? "scale: 96 dots per inch (100 %), DPI-unaware; the screen has 144, at which "
                  "Windows shows the window at 150 %; client coordinates are the window's own "
                  "pixels\n"
                : std::string("scale: 144 dots per inch (150 %), ") +
                      (window.awareness == 1 ? "system" : "per-monitor") +
                      " DPI-aware, as the screen; client coordinates are the window's own pixels\n";
        EXPECT_NE(std::string::npos, report.str().find(scaleLine)) << report.str();
        // The client offset and size the commands' capture uses, as `windows`
        // lists them: "dx,dy" and "W x H" between spaces.
        WindowPicture picture;
        ASSERT_EQ(CaptureFault::None,
                  CaptureWindowPicture(handle, PathRequest::ByScreenDepth, &picture));
        const std::string offset =
            " " + std::to_string(picture.offset.dx) + "," + std::to_string(picture.offset.dy) + " ";
        for (const Awareness& thread : kAwarenesses) {
            const ScopedDpiAwareness calling(thread.context);
            for (const Expected& e : CallsOn(handle)) {
                EXPECT_EQ(e.result, plugin_.Call(e.command, e.arguments).text)
                    << e.command << ": window " << window.name << ", thread " << thread.name;
            }
            std::ostringstream listed;
            ListWindows("Pixaloom window", listed);
            const std::string text = listed.str();
            const size_t row = text.find("\n" + HandleText(handle) + " ");
            ASSERT_NE(std::string::npos, row) << text;
            const std::string line = text.substr(row + 1, text.find('\n', row + 1) - row - 1);
            EXPECT_NE(std::string::npos, line.find(offset))
                << line << ": window " << window.name << ", thread " << thread.name;
            EXPECT_NE(std::string::npos, line.find(" 200 x 150 "))
                << line << ": window " << window.name << ", thread " << thread.name;
            EXPECT_EQ(thread.awareness, ThreadAwareness()) << "the thread keeps its awareness";
        }
        ui.Destroy(handle);
    }
}

}  // namespace
