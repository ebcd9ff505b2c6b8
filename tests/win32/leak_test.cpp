// Nothing left behind: 70,000 calls of every command, down every road a call
// can take, successes and failures alike (windows gone, minimised, hung,
// painting nothing, black, of another DPI awareness among them), and the
// process holds what it held before; and with the GDI handle table all but
// full, every answer is still "False" or the right one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/fixture_window.h"
#include "tests/support/gdi_census.h"
#include "tests/support/hex_text.h"
#include "tests/support/plugin_under_test.h"
#include "tests/support/result_grammar.h"

namespace {

struct Expected {
    const char* command;
    std::string arguments;
    std::string result;
};

// Windows on the roads that a call takes after its first look at the window.
struct Awkward {
    HWND minimised;
    HWND paintingNothing;
    HWND black;             // a popup, black all over
    HWND blackThenContent;  // painted black, then its pattern, in turn
    HWND halfPainted;       // its client columns 0 to 99 only
    HWND unaware;           // DPI-unaware, unlike the calling thread
};

// The client area is 200 x 150; every pattern colour occurs once in it. The
// popup's client area is its whole window, 120 x 80, so a region of all of it
// is the window's own picture.
std::vector<Expected> EveryRoad(HWND window, HWND gone, HWND popup, const Awkward& a) {
    const std::string h = HandleText(window), g = HandleText(gone), p = HandleText(popup);
    const std::string m = HandleText(a.minimised), n = HandleText(a.paintingNothing),
                      b = HandleText(a.black), t = HandleText(a.blackThenContent),
                      f = HandleText(a.halfPainted), u = HandleText(a.unaware);
    const std::string at30x20 = ColorText(PatternColor(30, 20));
    const std::string region = h + ",0,0,200,150,";
    return {
        {"GetPixelColor", h + ",10,10", ColorText(PatternColor(10, 10))},
        {"GetPixelColor", h + ",-5000,10", "000000"},              // outside: black
        {"GetPixelColor", g + ",1,1", "False"},                    // window gone
        {"GetPixelColor", "0,1,1", "False"},                       // no window
        {"GetPixelColor", "0x1A2B,1,1", "False"},                  // handle in hex
        {"GetPixelColor", "", "False"},                            // nothing at all
        {"FindColor", region + at30x20, "30|20"},                  // found
        {"FindColor", region + "7F7F7F", "-1|-1"},                 // not there
        {"FindColor", region + "-1", "False"},                     // negative colour
        {"FindColor", h + ",10,10,10,20,FF0000", "False"},         // no width
        {"FindColor", h + ",20,10,10,20,FF0000", "False"},         // reversed
        {"FindColor", h + ",0,0,100000,100000," + at30x20, "30|20"},  // far beyond it
        {"FindColor", h + ",-2147483648,0,2147483647,1,0", "False"},  // empty once moved
        {"FindColor", h + ",300,300,310,310,000000", "-1|-1"},     // beyond the window
        {"FindColor", g + ",0,0,20,20,000000", "False"},           // window gone
        {"FindCenterColor", region + ColorText(PatternColor(60, 40)), "60|40"},
        {"FindCenterColor", region + "7F7F7F", "-1|-1"},
        // Within 25 of red 30, green 20: columns 5 to 55, rows 0 to 45.
        {"FindColorEx", region + at30x20 + ",1,0.9", "55|45"},     // similar colours
        {"FindColorEx", region + "101010,0,0", "0|0"},             // every pixel
        {"FindColorEx", region + "101010,1,-1e30", "99|74"},       // every pixel, centre
        {"FindColorEx", region + at30x20 + ",2,1", "False"},       // no such order
        {"FindColorEx", region + at30x20 + ",0,1.5", "False"},     // negative tolerance
        {"FindColorEx", "0,0,0,20,20,000000,0,0", "False"},        // no window
        {"FindColor", p + ",0,0,120,80," + ColorText(PatternColor(90, 70)), "90|70"},
        {"FindCenterColor", p + ",0,0,120,80,7F7F7F", "-1|-1"},
        {"GetPixelColor", m + ",10,10", "False"},                  // minimised
        {"FindColor", m + ",0,0,200,150,000000", "False"},
        {"GetPixelColor", n + ",10,10", "False"},                  // painting nothing
        {"FindCenterColor", n + ",0,0,200,150,000000", "False"},
        {"GetPixelColor", b + ",10,10", "000000"},                 // black all over
        {"FindColor", b + ",0,0,120,80,000000", "0|0"},
        {"GetPixelColor", t + ",10,10", ColorText(PatternColor(10, 10))},  // black, then content
        {"FindColorEx", t + ",0,0,200,150," + at30x20 + ",0,1", "30|20"},
        {"GetPixelColor", f + ",150,10", "000000"},                // half painted
        {"FindColor", f + ",0,0,200,150," + at30x20, "30|20"},
        {"GetPixelColor", u + ",10,10", ColorText(PatternColor(10, 10))},  // other DPI awareness
        {"FindCenterColor", u + ",0,0,200,150," + ColorText(PatternColor(60, 40)), "60|40"},
    };
}

// A window whose thread takes no messages, once the system counts it as
// hung (after about 5 s); `meanwhile` runs until then.
class HungWindow {
public:
    explicit HungWindow(const std::function<void()>& meanwhile)
        : window_(ui_.Create({500, 300, 200, 150})) {
        ui_.Block();
        for (int i = 0; i < 1000 && !IsHungAppWindow(window_); ++i) meanwhile();
    }
    HWND window() const { return window_; }

private:
    FixtureThread ui_;
    HWND window_;
};

class LeakTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(plugin_.loaded()) << plugin_.error();
        window_ = ui_.Create({100, 100, 200, 150});
        HWND gone = ui_.Create({300, 300, 20, 20});
        ui_.Destroy(gone);
        FixtureWindowSpec minimised{100, 300, 200, 150}, nothing = minimised,
            blackThenContent = minimised, half = minimised, unaware = minimised;
        nothing.print = PrintStyle::Nothing;
        blackThenContent.print = PrintStyle::BlackThenWhole;
        half.paintedColumns = 100;
        unaware.dpiAwareness = DPI_AWARENESS_CONTEXT_UNAWARE;
        const Awkward awkward = {ui_.Create(minimised), ui_.Create(nothing),
                                 ui_.Create({400, 300, 120, 80, 0x000000, false}),
                                 ui_.Create(blackThenContent), ui_.Create(half),
                                 ui_.Create(unaware)};
        ui_.Run([&] { ShowWindow(awkward.minimised, SW_MINIMIZE); });
        roads_ = EveryRoad(window_, gone, ui_.Create({400, 100, 120, 80, -1, false}), awkward);
    }

    // Calls every road `times` times; returns how many answers were wrong.
    int Round(int times) {
        int wrong = 0;
        for (int i = 0; i < times; ++i) {
            for (const Expected& e : roads_) {
                const CallOutcome outcome = plugin_.Call(e.command, e.arguments);
                if (!KeptTheCallingRules(e.command, outcome) || outcome.text != e.result) {
                    if (++wrong <= 5) ADD_FAILURE() << e.command << "(" << e.arguments << ") = \"" << outcome.text << "\"";
                }
            }
        }
        return wrong;
    }

    PluginUnderTest plugin_;
    FixtureThread ui_;
    HWND window_ = nullptr;
    std::vector<Expected> roads_;
};

// The C runtime's heap may keep a few pages more than it gave back; a leak of
// even one byte a call would show as 70 KB.
constexpr size_t kHeapMargin = 64 * 1024;

// The calling thread's DPI awareness comes back on every road too.
TEST_F(LeakTest, SeventyThousandCallsGiveBackEveryObjectAndBlock) {
    // Rounds meanwhile let the platform fill its own caches first.
    int wrong = 0;
    const HungWindow hung([&] { wrong += Round(1); });
    ASSERT_TRUE(IsHungAppWindow(hung.window()));
    const std::string s = HandleText(hung.window());
    roads_.push_back({"GetPixelColor", s + ",10,10", "False"});  // not answering
    roads_.push_back({"FindColorEx", s + ",0,0,200,150,000000,0,0", "False"});
    const int rounds = 70000 / static_cast<int>(roads_.size()) + 1;
    EXPECT_EQ(0, wrong + Round(50));
    const DPI_AWARENESS_CONTEXT awareness = GetThreadDpiAwarenessContext();
    const int slotsBefore = CountFreeGdiSlots();
    const size_t commitBefore = PrivateCommitBytes();
    EXPECT_EQ(0, Round(rounds));
    const int slotsAfter = CountFreeGdiSlots();
    const size_t commitAfter = PrivateCommitBytes();
    std::printf(
        "%d calls down %zu roads: GDI slots %d before, %d after; commit %zu before, %zu after\n",
        rounds * static_cast<int>(roads_.size()), roads_.size(), slotsBefore, slotsAfter,
        commitBefore, commitAfter);
    EXPECT_EQ(slotsBefore, slotsAfter);
    EXPECT_LE(commitAfter, commitBefore + kHeapMargin);
    EXPECT_TRUE(AreDpiAwarenessContextsEqual(awareness, GetThreadDpiAwarenessContext()));
}

// Each number of free slots makes a different step of a call the first to
// find no handle: the window's device context, the memory context, the
// section. The answer is "False" then, never a colour or position read from a
// bitmap that nobody painted, and the slots come back.
TEST_F(LeakTest, FullGdiTableGivesFalseOrTheRightAnswer) {
    std::vector<Expected> answered;
    for (const Expected& e : roads_) {
        if (e.result != "False") answered.push_back(e);
    }
    EXPECT_EQ(0, Round(5));
    const int slotsBefore = CountFreeGdiSlots();
    int falses = 0, right = 0;
    for (int free = 0; free <= 12; ++free) {
        for (const Expected& e : answered) {
            const std::vector<HRGN> filler = FillGdiTable(free);
            const CallOutcome outcome = plugin_.Call(e.command, e.arguments);
            DeleteRegions(filler);
            EXPECT_TRUE(KeptTheCallingRules(e.command, outcome)) << e.command;
            if (outcome.text == "False") {
                ++falses;
            } else {
                ++right;
                EXPECT_EQ(e.result, outcome.text) << e.command << " with " << free << " free slots";
            }
        }
    }
    std::printf("%d False and %d right answers with 0 to 12 free GDI slots\n", falses, right);
    EXPECT_GT(falses, 0);
    EXPECT_GT(right, 0);
    EXPECT_EQ(slotsBefore, CountFreeGdiSlots());
}

}  // namespace
