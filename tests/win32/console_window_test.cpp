// PixaloomConsole's verbs of windows, run in this process, where fixture
// windows paint themselves: windows, snapshot and check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "console_test_fixture.h"
#include "tests/support/console_here.h"
#include "tests/support/fixture_window.h"
#include "tests/support/hex_text.h"
#include "tests/support/plugin_under_test.h"
#include "tools/host/scripts/text_file.h"
#include "tools/host/verbs/console_numbers.h"
#include "tools/host/windows/window_list.h"

namespace {

TEST_F(ConsoleTest, WindowsFilteredByTitleShowTheClientSize) {
    ui_->Run([&] { SetWindowTextA(pattern_, "Console test pattern 7Q"); });
    const std::string header =
        "handle     window rectangle         client offset client size class \"title\"\n";
    Outcome outcome = Console({"windows", "--title", "TEST PATTERN 7q"});
    EXPECT_EQ(0, outcome.code);
    char row[200];
    std::snprintf(row, sizeof(row), "%-10s %-24s %-13s %-11s %s\n", HandleText(pattern_).c_str(),
                  "60,80,360,280", "0,0", "300 x 200",
                  "PixaloomPaintedWindow \"Console test pattern 7Q\"");
    EXPECT_EQ(header + row, outcome.out);
    outcome = Console({"windows", "--title", "no window is called so 9z"});
    EXPECT_EQ(header, outcome.out);
    ui_->Run([&] { SetWindowTextA(pattern_, "Pixaloom window"); });
}

// A handle above 0x7FFFFFFF, as Windows hands out: `windows` prints it
// unsigned, and snapshot reads that and the signed spelling alike.
TEST_F(ConsoleTest, HandlesAboveTheSignedRangeInBothSpellings) {
    const WindowRow row = {
        reinterpret_cast<HWND>(0x81930052u), {0, 0, 10, 10}, {0, 0}, {10, 10}, "C", "T"};
    const std::string listed = WindowListText({row});
    const std::string printed = listed.substr(listed.find('\n') + 1, 10);
    EXPECT_EQ("2173894738", printed);
    for (const std::string& spelling : {printed, std::string("-2121072558")}) {
        uint32_t handle = 0;
        EXPECT_TRUE(ParseHandleText(spelling, &handle)) << spelling;
        EXPECT_EQ(0x81930052u, handle) << spelling;
    }
    // A real window under such a handle: the system takes a handle whose
    // upper 16 bits are all ones for the window of its lower 16 bits.
    const uint32_t alias = 0xFFFF0000u | LOWORD(reinterpret_cast<uintptr_t>(pattern_));
    ASSERT_TRUE(IsWindow(reinterpret_cast<HWND>(static_cast<uintptr_t>(alias))));
    const std::string spellings[] = {std::to_string(alias),
                                     std::to_string(static_cast<int32_t>(alias))};
    for (const std::string& spelling : spellings) {
        const Outcome outcome = Console({"snapshot", spelling, "snapshot-alias.png"});
        EXPECT_EQ(0, outcome.code) << spelling << ": " << outcome.err;
        EXPECT_EQ("snapshot-alias.png: 300 x 200 pixels of window " + spelling + "\n", outcome.out);
    }
}

// Read back by a standard decoder (check_snapshots.py), which knows what
// each file must show.
TEST_F(ConsoleTest, SnapshotFilesForTheDecoder) {
    const std::string h = HandleText(pattern_), f = HandleText(framed_);
    HWND large = ui_->Create({0, 0, 1920, 1080, -1, false});
    RECT bounds;
    ASSERT_TRUE(GetWindowRect(large, &bounds));
    ASSERT_EQ(1920, bounds.right - bounds.left);
    ASSERT_EQ(1080, bounds.bottom - bounds.top);
    const std::string l = HandleText(large);
    const struct {
        std::vector<std::string> arguments;
        std::string out;
    } snapshots[] = {
        {{h, "snapshot-pattern.png"}, "300 x 200 pixels of window " + h},
        {{h, "snapshot-pattern.BMP"}, "300 x 200 pixels of window " + h},
        {{l, "snapshot-large.png"}, "1920 x 1080 pixels of window " + l},
        {{"--client", f, "snapshot-client.png"},
         "120 x 90 pixels of client rectangle 0,0,120,90 of window " + f},
        {{f, "--mark", "5,4", "snapshot-rect-mark.png", "--rect", "-3,-3,20,10"},
         "23 x 13 pixels of client rectangle -3,-3,20,10 of window " + f},
    };
    for (const auto& snapshot : snapshots) {
        std::vector<std::string> arguments = {"snapshot"};
        arguments.insert(arguments.end(), snapshot.arguments.begin(), snapshot.arguments.end());
        const std::string file =
            *std::find_if(arguments.begin(), arguments.end(), [](const std::string& a) {
                return a.find(".png") != std::string::npos || a.find(".BMP") != std::string::npos;
            });
        std::remove(file.c_str());
        const Outcome outcome = Console(arguments);
        EXPECT_EQ(0, outcome.code) << outcome.err;
        EXPECT_EQ(file + ": " + snapshot.out + "\n", outcome.out);
    }
    ui_->Destroy(large);
}

// What snapshot --rect writes is a template that FindImage, in the module
// beside the plug-in, finds at the rectangle's own place: the pixels as the
// commands see them, in PNG and in BMP, of a bare and of a framed window.
TEST_F(ConsoleTest, SnapshotRectIsATemplateFoundAtItsPlace) {
    const struct {
        HWND window;
        std::string rect, file, searched, place;
    } cases[] = {
        {pattern_, "40,30,56,42", "template-pattern.png", "0,0,300,200", "40|30"},
        {pattern_, "270,150,290,170", "template-pattern.bmp", "0,0,300,200", "270|150"},
        {framed_, "100,70,120,90", "template-framed.png", "0,0,120,90", "100|70"},
    };
    for (const auto& c : cases) {
        const std::string h = HandleText(c.window);
        std::remove(c.file.c_str());
        const Outcome written = Console({"snapshot", h, c.file, "--rect", c.rect});
        EXPECT_EQ(0, written.code) << c.file << ": " << written.err;
        const std::string arguments = h + "," + c.searched + "," + c.file;
        const Outcome found = Console({"call", "FindImage", arguments});
        EXPECT_EQ(0, found.code) << c.file;
        EXPECT_EQ("FindImage(" + arguments + ") = " + c.place + "\n", found.out);
        EXPECT_EQ("", found.err);
    }
}

// A rectangle whose right edge, moved by the frame into the picture's
// coordinates, lies beyond 2^31: cut as any rectangle beyond the window,
// black, never wrapped around to the other end of the range.
TEST_F(ConsoleTest, SnapshotRectNearTheLargestCoordinate) {
    const POINT offset = ClientOffsetOf(framed_);
    ASSERT_GT(offset.x, 0);
    const int32_t right = 2147483647, left = right - offset.x - 5;
    const std::string rect = std::to_string(left) + ",0," + std::to_string(right) + ",10";
    const std::string f = HandleText(framed_);
    const Outcome outcome =
        Console({"snapshot", f, "snapshot-far.bmp", "--rect", rect, "--mark", "2147483646,5"});
    std::remove("snapshot-far.bmp");
    EXPECT_EQ(0, outcome.code) << outcome.err;
    EXPECT_EQ("snapshot-far.bmp: " + std::to_string(offset.x + 5) +
                  " x 10 pixels of client rectangle " + rect + " of window " + f + "\n",
              outcome.out);
    EXPECT_EQ(0u, outcome.err.find("warning: the picture is all black")) << outcome.err;
}

// An all-black picture is written, with a warning.
TEST_F(ConsoleTest, SnapshotWarnsOfAnAllBlackPicture) {
    HWND black = ui_->Create({600, 400, 40, 30, 0x000000, false});
    const std::string b = HandleText(black);
    Outcome outcome = Console({"snapshot", b, "snapshot-black.png"});
    EXPECT_EQ(0, outcome.code);
    EXPECT_EQ("snapshot-black.png: 40 x 30 pixels of window " + b + "\n", outcome.out);
    EXPECT_EQ(
        "warning: the picture is all black: the window paints black there, or is drawn by "
        "the GPU (PixaloomConsole check " +
            b + " tells which)\n",
        outcome.err);
    outcome = Console({"snapshot", HandleText(pattern_), "snapshot-rect.png", "--rect", "0,0,5,5"});
    EXPECT_EQ("", outcome.err);
    ui_->Destroy(black);
    std::remove("snapshot-black.png");
    std::remove("snapshot-rect.png");
}

// The verdicts that the commands' own checks give, before any comparison
// with the screen: each a window that shows it, its exit code, and the
// finding it ends with.
TEST_F(ConsoleTest, CheckSaysWhyAWindowCannotBeRead) {
    FixtureThread stuckThread;
    HWND gone = ui_->Create({600, 400, 200, 150});
    ui_->Destroy(gone);
    HWND minimised = ui_->Create({600, 400, 200, 150});
    ui_->Run([&] { ShowWindow(minimised, SW_MINIMIZE); });
    FixtureWindowSpec nothing{600, 400, 200, 150};
    nothing.print = PrintStyle::Nothing;
    HWND paintsNothing = ui_->Create(nothing);
    HWND stuck = stuckThread.Create({600, 400, 200, 150});
    stuckThread.Block();
    const struct {
        HWND window;
        int code;
        std::string last;
    } cases[] = {
        {gone, 10, "not readable: no such window"},
        {minimised, 11,
         "not readable: minimised: it has nothing to paint (restored, it may stay covered or off "
         "the screen)"},
        {stuck, 12,
         "not readable: not answering: its thread took no message within 2 s (hung or busy)"},
        {paintsNothing, 13,
         "not readable: painted nothing into its picture (under Wine, as every window of another "
         "process)"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Console({"check", HandleText(c.window)});
        EXPECT_EQ(c.code, outcome.code) << c.last;
        EXPECT_EQ("", outcome.err);
        const std::string& out = outcome.out;
        const size_t lastStart = out.rfind('\n', out.size() - 2) + 1;
        EXPECT_EQ(c.last + "\n", out.substr(out.empty() ? 0 : lastStart)) << out;
    }
    stuckThread.Unblock();
    // Before the verdict: the window, and its scale.
    const Outcome outcome = Console({"check", HandleText(paintsNothing)});
    EXPECT_EQ("window " + HandleText(paintsNothing) +
                  ": PixaloomPaintedWindow \"Pixaloom window\", client area 200 x 150\n"
                  "scale: 96 dots per inch (100 %), per-monitor DPI-aware, as the screen; client "
                  "coordinates are the window's own pixels\n"
                  "not readable: painted nothing into its picture (under Wine, as every window of "
                  "another process)\n",
              outcome.out);
    ui_->Destroy(minimised);
    ui_->Destroy(paintsNothing);
}

// Waits until the screen shows client pixel (x, y) of `window` in `color`.
bool ScreenShows(HWND window, int32_t x, int32_t y, int32_t color) {
    POINT at = {x, y};
    ClientToScreen(window, &at);
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (ScreenColor(at.x, at.y) == color) return true;
        Sleep(20);
    }
    return false;
}

// The verdicts that set the picture beside the screen, where the window is
// uncovered and on it. Alone in the run: windows of other test programs
// passing over these would change what the screen shows meanwhile.
TEST(ConsoleCheckOnScreenTest, VerdictsFromThePictureAndTheScreen) {
    FixtureThread ui;
    FixtureWindowSpec gpu{300, 40, 200, 150}, system{560, 40, 200, 150};
    gpu.print = PrintStyle::BlackClient;
    system.print = PrintStyle::LeftToSystem;
    HWND readable = ui.Create({40, 40, 200, 150});
    HWND gpuDrawn = ui.Create(gpu);
    HWND leftToSystem = ui.Create(system);
    HWND halfCovered = ui.Create({820, 40, 200, 150});
    HWND black = ui.Create({40, 300, 200, 150, 0x000000, false});
    HWND offScreen = ui.Create({-600, 300, 200, 150});
    POINT client = {0, 0};
    ClientToScreen(halfCovered, &client);
    // A topmost popup over the left half of its client area.
    ui.Create({client.x, client.y, 100, 150, kCoverColor, false, true});
    for (HWND window : {readable, gpuDrawn, leftToSystem, halfCovered})
        ASSERT_TRUE(ScreenShows(window, 150, 100, PatternColor(150, 100)));

    const std::string readableLine = "readable: the commands read what the window paints of itself";
    const struct {
        const char* name;
        HWND window;
        int code;
        std::string screen, verdict;  // the last two lines
    } cases[] = {
        {"readable", readable, 0,
         "screen: 30000 client pixels uncovered on the screen, 0 of them differing from the "
         "picture",
         readableLine},
        {"half covered", halfCovered, 0,
         "screen: 15000 client pixels uncovered on the screen, 0 of them differing from the "
         "picture",
         readableLine},
        {"black on the screen too", black, 0,
         "screen: 30000 client pixels uncovered on the screen, 0 of them differing from the "
         "picture",
         readableLine},
        {"off the screen", offScreen, 0,
         "screen: no client pixel uncovered on the screen, nothing to compare", readableLine},
        {"client black in the picture", gpuDrawn, 14,
         "screen: 30000 client pixels uncovered on the screen, 30000 of them differing from the "
         "picture",
         "GPU-drawn: its picture's client area is black where the screen shows content; the "
         "commands read black (turn the program's hardware acceleration off)"},
        // Under Wine the system's WM_PRINT paints the client area at the
        // picture's corner: every pixel read shifted by the frame.
        {"left to the system", leftToSystem, 15,
         "screen: 30000 client pixels uncovered on the screen, 30000 of them differing from the "
         "picture",
         "differs: the commands read its picture, which is not what the screen shows (snapshot "
         "writes the picture)"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Console({"check", HandleText(c.window)});
        EXPECT_EQ(c.code, outcome.code) << c.name;
        const size_t verdictAt = outcome.out.rfind('\n', outcome.out.size() - 2) + 1;
        const size_t screenAt = outcome.out.rfind('\n', verdictAt - 2) + 1;
        EXPECT_EQ(c.screen + "\n" + c.verdict + "\n", outcome.out.substr(screenAt))
            << c.name << ":\n"
            << outcome.out;
    }
    // The whole report of one window.
    RECT bounds;
    GetWindowRect(readable, &bounds);
    const POINT o = ClientOffsetOf(readable);
    const std::string h = HandleText(readable);
    EXPECT_EQ(
        "window " + h +
            ": PixaloomPaintedWindow \"Pixaloom window\", client area 200 x 150\n"
            "scale: 96 dots per inch (100 %), per-monitor DPI-aware, as the screen; client "
            "coordinates are the window's own pixels\n"
            "picture: " +
            std::to_string(bounds.right - bounds.left) + " x " +
            std::to_string(bounds.bottom - bounds.top) + " pixels, client area at " +
            std::to_string(o.x) + "," + std::to_string(o.y) +
            "\n"
            "screen: 30000 client pixels uncovered on the screen, 0 of them differing from the "
            "picture\n" +
            readableLine + "\n",
        Console({"check", h}).out);
}

}  // namespace
