// Nothing left behind: 70,000 calls of every command, down every road a call
// can take, successes and failures alike, and the process holds what it held
// before; and with the GDI handle table all but full, every answer is still
// "False" or the right one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/example/fixture_window.h"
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

// The client area is 200 x 150; every pattern colour occurs once in it. The
// popup's client area is its whole window, 120 x 80, so a region of all of it
// is the window's own picture.
std::vector<Expected> EveryRoad(HWND window, HWND gone, HWND popup) {
    const std::string h = HandleText(window), g = HandleText(gone), p = HandleText(popup);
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
        {"FindColor", h + ",0,0,100000,100000,FF0000", "False"},   // no memory for it
        {"FindColor", h + ",-2147483648,0,2147483647,1,0", "False"},  // wider than 32 bits
        {"FindColor", h + ",300,300,310,310,000000", "300|300"},   // beyond the window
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
    };
}

class LeakTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(plugin_.loaded()) << plugin_.error();
        window_ = ui_.Create({100, 100, 200, 150});
        HWND gone = ui_.Create({300, 300, 20, 20});
        ui_.Destroy(gone);
        roads_ = EveryRoad(window_, gone, ui_.Create({400, 100, 120, 80, -1, false}));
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

TEST_F(LeakTest, SeventyThousandCallsGiveBackEveryObjectAndBlock) {
    const int rounds = 70000 / static_cast<int>(roads_.size()) + 1;
    EXPECT_EQ(0, Round(50));  // lets the platform fill its own caches first
    const int slotsBefore = CountFreeGdiSlots();
    const size_t commitBefore = PrivateCommitBytes();
    EXPECT_EQ(0, Round(rounds));
    const int slotsAfter = CountFreeGdiSlots();
    const size_t commitAfter = PrivateCommitBytes();
    std::printf("%d calls: GDI slots %d before, %d after; commit %zu before, %zu after\n",
                rounds * static_cast<int>(roads_.size()), slotsBefore, slotsAfter, commitBefore,
                commitAfter);
    EXPECT_EQ(slotsBefore, slotsAfter);
    EXPECT_LE(commitAfter, commitBefore + kHeapMargin);
}

// Each number of free slots makes a different step of a call the first to
// find no handle: a device context, a bitmap, the screen's context of the
// pixel copy. The answer is "False" then, never a colour or position read
// from a bitmap that nobody painted, and the slots come back.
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
