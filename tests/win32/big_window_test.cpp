// A 7680 x 4320 window, on a screen large enough for it (make test runs the
// tests labelled big_screen on one of 8192 x 8192): every command exact at its
// corners and centre; one call holding no more memory than the 32-bit picture
// of the part it reads and 1 MiB; 16 host threads at once over the whole
// window, each answer right or "False", never wrong; and over small parts,
// every answer right.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/fixture_window.h"
#include "tests/support/gdi_census.h"
#include "tests/support/hex_text.h"
#include "tests/support/plugin_under_test.h"
#include "tests/support/result_grammar.h"

namespace {

constexpr int32_t kWidth = 7680;
constexpr int32_t kHeight = 4320;
constexpr size_t kPictureBytes = size_t{4} * kWidth * kHeight;
constexpr size_t kMiB = 1 << 20;

// The corners, the centre and its neighbour, each in a colour the pattern
// lacks (its blue bytes lie within 0x10 to 0x4F) and 16 from the others in
// blue, so a tolerance of 2 still tells them apart.
const struct {
    int32_t x, y, color;
} kMarks[] = {
    {0, 0, 0x8000A0},
    {kWidth - 1, 0, 0x9000A0},
    {0, kHeight - 1, 0xA000A0},
    {kWidth - 1, kHeight - 1, 0xB000A0},
    {(kWidth - 1) / 2, (kHeight - 1) / 2, 0xC000A0},
    {kWidth / 2, kHeight / 2, 0xD000A0},
};

struct Expected {
    const char* command;
    std::string arguments;
    std::string result;
};

// Every command on every mark, over the whole window.
std::vector<Expected> CallsOnTheMarks(HWND window) {
    const std::string h = HandleText(window);
    const std::string all =
        h + ",0,0," + std::to_string(kWidth) + "," + std::to_string(kHeight) + ",";
    std::vector<Expected> calls;
    for (const auto& m : kMarks) {
        const std::string at = PointText(m.x, m.y), color = ColorText(m.color);
        calls.push_back(
            {"GetPixelColor", h + "," + std::to_string(m.x) + "," + std::to_string(m.y), color});
        calls.push_back({"FindColor", all + color, at});
        calls.push_back({"FindCenterColor", all + color, at});
        calls.push_back({"FindColorEx", all + color + ",0,0.99", at});
        calls.push_back({"FindColorEx", all + color + ",1,0.99", at});
    }
    return calls;
}

class BigWindowTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ui_ = new FixtureThread;
        // A bare popup: its window rectangle is its client area.
        window_ = ui_->Create({0, 0, kWidth, kHeight, -1, false});
        for (const auto& m : kMarks) ui_->SetClientPixel(window_, m.x, m.y, m.color);
    }
    static void TearDownTestSuite() {
        delete ui_;
        ui_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(plugin_.loaded()) << plugin_.error();
        ASSERT_GE(GetSystemMetrics(SM_CXSCREEN), kWidth) << "needs a screen of 7680 x 4320 or more";
        ASSERT_GE(GetSystemMetrics(SM_CYSCREEN), kHeight)
            << "needs a screen of 7680 x 4320 or more";
        RECT bounds;
        GetWindowRect(window_, &bounds);
        ASSERT_EQ(kWidth, bounds.right - bounds.left);
        ASSERT_EQ(kHeight, bounds.bottom - bounds.top);
    }

    static FixtureThread* ui_;
    static HWND window_;
    PluginUnderTest plugin_;
};
FixtureThread* BigWindowTest::ui_ = nullptr;
HWND BigWindowTest::window_ = nullptr;

TEST_F(BigWindowTest, EveryCommandExactAtTheCornersAndTheCentre) {
    for (const Expected& e : CallsOnTheMarks(window_)) {
        EXPECT_EQ(e.result, plugin_.Call(e.command, e.arguments).text)
            << e.command << "(" << e.arguments << ")";
    }
    // The centre order from a region's own centre, which the centre marks
    // share: the upper left of the two.
    const std::string h = HandleText(window_);
    EXPECT_EQ(PointText(kMarks[4].x, kMarks[4].y),
              plugin_.Call("FindColorEx", h + ",1000,1000,6679,3319,C000A0,1,0.9").text);
}

// Calls that read a small part of the window: the pixel reads of the marks,
// and a search of 100 x 100 pixels around each.
std::vector<Expected> SmallCallsOnTheMarks(HWND window) {
    const std::string h = HandleText(window);
    std::vector<Expected> calls;
    for (const auto& m : kMarks) {
        const std::string at = PointText(m.x, m.y), color = ColorText(m.color);
        const int32_t left = std::max(0, m.x - 50), top = std::max(0, m.y - 50);
        const std::string box = h + "," + std::to_string(left) + "," + std::to_string(top) + "," +
                                std::to_string(left + 100) + "," + std::to_string(top + 100) + ",";
        calls.push_back(
            {"GetPixelColor", h + "," + std::to_string(m.x) + "," + std::to_string(m.y), color});
        calls.push_back({"FindColor", box + color, at});
    }
    return calls;
}

// The process's private commit, sampled while one call runs, rises by the
// 32-bit picture of the part the call reads (the section is counted) and by
// at most 1 MiB more.
TEST_F(BigWindowTest, OneCallHoldsItsPartsPictureAndLittleMore) {
    const std::string h = HandleText(window_);
    const std::string all = h + ",0,0," + std::to_string(kWidth) + "," + std::to_string(kHeight);
    const struct {
        Expected call;
        size_t pictureBytes;
    } calls[] = {{{"FindColor", all + ",7F7F7F", "-1|-1"}, kPictureBytes},
                 {{"FindCenterColor", all + ",7F7F7F", "-1|-1"}, kPictureBytes},
                 {{"FindColorEx", h + ",8,31,7672,4316,7F7F7F,1,0.9", "-1|-1"},
                  size_t{4} * (7672 - 8) * (4316 - 31)},
                 {{"FindColor", h + ",3790,2110,3890,2210,7F7F7F", "-1|-1"}, size_t{4} * 100 * 100},
                 {{"GetPixelColor", h + ",3839,2159", "C000A0"}, 4}};
    for (const auto& c : calls) {
        const Expected& e = c.call;
        EXPECT_EQ(e.result, plugin_.Call(e.command, e.arguments).text);  // warms the heap
        // The sampler's own thread and stack count before the call starts.
        std::atomic<bool> done{false};
        std::atomic<size_t> latest{0};
        size_t peak = 0;
        std::thread sampler([&] {
            while (!done) {
                latest = PrivateCommitBytes();
                peak = std::max<size_t>(peak, latest);
            }
        });
        while (latest == 0) Sleep(1);
        Sleep(20);
        const size_t before = latest;
        const std::string result = plugin_.Call(e.command, e.arguments).text;
        done = true;
        sampler.join();
        EXPECT_EQ(e.result, result);
        const size_t grown = peak > before ? peak - before : 0;
        std::printf("%s(%s): private commit up by %zu bytes, the picture %zu + %zu\n", e.command,
                    e.arguments.c_str(), grown, c.pictureBytes,
                    grown > c.pictureBytes ? grown - c.pictureBytes : 0);
        // A picture of a megabyte or more shows in the samples: they see a call.
        if (c.pictureBytes >= kMiB) {
            EXPECT_GE(grown, c.pictureBytes) << e.command;
        }
        EXPECT_LE(grown, c.pictureBytes + kMiB) << e.command;
    }
}

constexpr int kThreads = 16, kCallsEach = 5;

// Sixteen host threads, five calls each, all at once, each call a pick of
// `calls`; `judge` hears every answer on its caller's thread.
template <typename Judge>
void CallOnSixteenThreads(const PluginUnderTest& plugin, const std::vector<Expected>& calls,
                          const Judge& judge) {
    std::vector<std::thread> hosts;
    for (int t = 0; t < kThreads; ++t) {
        hosts.emplace_back([&, t] {
            for (int i = 0; i < kCallsEach; ++i) {
                const Expected& e = calls[(7 * t + 3 * i) % calls.size()];
                judge(t, e, plugin.Call(e.command, e.arguments));
            }
        });
    }
    for (std::thread& host : hosts) host.join();
}

// All at once on the one window: a call that finds no memory for its
// picture says "False"; every other answer is the right one. The capture
// that converted to 24 bits held about 7 bytes a pixel and got 40 of these
// 80 calls right.
TEST_F(BigWindowTest, SixteenThreadsAtOnceRightOrFalse) {
    std::atomic<int> right{0}, falses{0}, wrong{0};
    CallOnSixteenThreads(
        plugin_, CallsOnTheMarks(window_), [&](int, const Expected& e, const CallOutcome& outcome) {
            if (!KeptTheCallingRules(e.command, outcome)) {
                ++wrong;
            } else if (outcome.text == e.result) {
                ++right;
            } else if (outcome.text == "False") {
                ++falses;
            } else {
                ++wrong;
                std::printf("%s(%s) = %s\n", e.command, e.arguments.c_str(), outcome.text.c_str());
            }
        });
    std::printf("%d threads x %d calls: %d right, %d False, %d wrong\n", kThreads, kCallsEach,
                right.load(), falses.load(), wrong.load());
    EXPECT_EQ(0, wrong.load());
    EXPECT_GT(right.load(), 40);
}

// Small parts, all at once: each call paints only its part, so every one
// finds memory for its picture and answers right.
TEST_F(BigWindowTest, SixteenThreadsOfSmallCallsAllRight) {
    std::atomic<int> right{0};
    std::vector<std::string> wrong(kThreads);
    CallOnSixteenThreads(
        plugin_, SmallCallsOnTheMarks(window_),
        [&](int t, const Expected& e, const CallOutcome& outcome) {
            if (KeptTheCallingRules(e.command, outcome) && outcome.text == e.result) {
                ++right;
            } else {
                wrong[t] = std::string(e.command) + "(" + e.arguments + ") = " + outcome.text;
            }
        });
    std::string wrongText;
    for (const std::string& w : wrong) wrongText += w.empty() ? "" : "\n  " + w;
    EXPECT_EQ(kThreads * kCallsEach, right.load()) << wrongText;
}

}  // namespace
