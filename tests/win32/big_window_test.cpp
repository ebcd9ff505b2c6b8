// A 7680 x 4320 window, on a screen large enough for it (make test runs the
// tests labelled big_screen on one of 8192 x 8192): every command exact at its
// corners and centre; one call holding no more memory than the window's
// 32-bit picture and 1 MiB; and 16 host threads at once, each answer right or
// "False", never wrong.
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
    const std::string all = h + ",0,0," + std::to_string(kWidth) + "," + std::to_string(kHeight) + ",";
    std::vector<Expected> calls;
    for (const auto& m : kMarks) {
        const std::string at = PointText(m.x, m.y), color = ColorText(m.color);
        calls.push_back({"GetPixelColor", h + "," + std::to_string(m.x) + "," + std::to_string(m.y), color});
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
        ASSERT_GE(GetSystemMetrics(SM_CYSCREEN), kHeight) << "needs a screen of 7680 x 4320 or more";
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

// The process's private commit, sampled while one call runs, rises by the
// window's 32-bit picture (the section is counted) and by at most 1 MiB more.
TEST_F(BigWindowTest, OneCallHoldsThePictureAndLittleMore) {
    const std::string h = HandleText(window_);
    const std::string all = h + ",0,0," + std::to_string(kWidth) + "," + std::to_string(kHeight);
    const Expected calls[] = {{"FindColor", all + ",7F7F7F", "-1|-1"},
                              {"FindCenterColor", all + ",7F7F7F", "-1|-1"},
                              {"FindColorEx", h + ",8,31,7672,4316,7F7F7F,1,0.9", "-1|-1"},
                              {"GetPixelColor", h + ",3839,2159", "C000A0"}};
    for (const Expected& e : calls) {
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
        const size_t grown = peak - before;
        std::printf("%s(%s): private commit up by %zu bytes, the picture %zu + %zu\n", e.command,
                    e.arguments.c_str(), grown, kPictureBytes,
                    grown > kPictureBytes ? grown - kPictureBytes : 0);
        EXPECT_GE(grown, kPictureBytes) << e.command;
        EXPECT_LE(grown, kPictureBytes + kMiB) << e.command;
    }
}

// Sixteen host threads, five calls each, all at once on the one window: a
// call that finds no memory for its picture says "False"; every other answer
// is the right one. The capture that converted to 24 bits held about 7 bytes
// a pixel and got 40 of these 80 calls right.
TEST_F(BigWindowTest, SixteenThreadsAtOnceRightOrFalse) {
    const std::vector<Expected> calls = CallsOnTheMarks(window_);
    constexpr int kThreads = 16, kCallsEach = 5;
    std::atomic<int> right{0}, falses{0}, wrong{0};
    std::vector<std::thread> hosts;
    for (int t = 0; t < kThreads; ++t) {
        hosts.emplace_back([&, t] {
            for (int i = 0; i < kCallsEach; ++i) {
                const Expected& e = calls[(7 * t + 3 * i) % calls.size()];
                const CallOutcome outcome = plugin_.Call(e.command, e.arguments);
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
            }
        });
    }
    for (std::thread& host : hosts) host.join();
    std::printf("%d threads x %d calls: %d right, %d False, %d wrong\n", kThreads, kCallsEach,
                right.load(), falses.load(), wrong.load());
    EXPECT_EQ(0, wrong.load());
    EXPECT_GT(right.load(), 40);
}

}  // namespace
