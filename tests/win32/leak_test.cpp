// Nothing left behind: 70,000 calls of every command, down every road a call
// can take, successes and failures alike (windows gone, minimised, hung,
// painting nothing, black, of another DPI awareness among them), and the
// process holds what it held before; and with the GDI handle table all but
// full, every answer is still "False" or the right one. Each road is a case
// of its own, so that each runs in a process of its own, beside the others.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "imaging/win32_owners.h"
#include "tests/support/fixture_window.h"
#include "tests/support/gdi_census.h"
#include "tests/support/hex_text.h"
#include "tests/support/plugin_under_test.h"
#include "tests/support/result_grammar.h"

namespace {

// The window whose handle a road's arguments start with.
enum class On {
    NoHandle,  // the arguments are all in `rest`
    Window,    // framed, client area 200 x 150; every pattern colour occurs once in it
    Gone,
    Popup,  // 120 x 80, its client area its whole window
    Minimised,
    PaintingNothing,
    Black,             // a popup, black all over
    BlackThenContent,  // painted black, then its pattern, in turn
    HalfPainted,       // its client columns 0 to 99 only
    Unaware,           // DPI-unaware, unlike the calling thread
    Hung,              // its thread takes no messages, and the system says so
    Count
};

struct Road {
    const char* name;
    const char* command;
    On window;
    std::string rest;  // the arguments after the handle
    std::string result;
};

// Named by its name where the cases are listed (ctest's names end in it).
void PrintTo(const Road& road, std::ostream* out) { *out << road.name; }

std::vector<Road> EveryRoad() {
    const std::string at30x20 = ColorText(PatternColor(30, 20));
    const std::string region = ",0,0,200,150,";
    return {
        {"PixelInside", "GetPixelColor", On::Window, ",10,10", ColorText(PatternColor(10, 10))},
        {"PixelOutsideIsBlack", "GetPixelColor", On::Window, ",-5000,10", "000000"},
        {"PixelOfGoneWindow", "GetPixelColor", On::Gone, ",1,1", "False"},
        {"PixelOfNoWindow", "GetPixelColor", On::NoHandle, "0,1,1", "False"},
        {"PixelOfHexHandle", "GetPixelColor", On::NoHandle, "0x1A2B,1,1", "False"},
        {"PixelOfNoArguments", "GetPixelColor", On::NoHandle, "", "False"},
        {"FindFound", "FindColor", On::Window, region + at30x20, "30|20"},
        {"FindNotThere", "FindColor", On::Window, region + "7F7F7F", "-1|-1"},
        {"FindNegativeColour", "FindColor", On::Window, region + "-1", "False"},
        {"FindNoWidth", "FindColor", On::Window, ",10,10,10,20,FF0000", "False"},
        {"FindReversed", "FindColor", On::Window, ",20,10,10,20,FF0000", "False"},
        {"FindFarBeyond", "FindColor", On::Window, ",0,0,100000,100000," + at30x20, "30|20"},
        {"FindEmptyOnceMoved", "FindColor", On::Window, ",-2147483648,0,2147483647,1,0", "False"},
        {"FindBeyondTheWindow", "FindColor", On::Window, ",300,300,310,310,000000", "-1|-1"},
        {"FindOfGoneWindow", "FindColor", On::Gone, ",0,0,20,20,000000", "False"},
        {"CenterFound", "FindCenterColor", On::Window, region + ColorText(PatternColor(60, 40)),
         "60|40"},
        {"CenterNotThere", "FindCenterColor", On::Window, region + "7F7F7F", "-1|-1"},
        // Within 25 of red 30, green 20: columns 5 to 55, rows 0 to 45.
        {"ExSimilarColours", "FindColorEx", On::Window, region + at30x20 + ",1,0.9", "55|45"},
        {"ExEveryPixel", "FindColorEx", On::Window, region + "101010,0,0", "0|0"},
        {"ExEveryPixelCentre", "FindColorEx", On::Window, region + "101010,1,-1e30", "99|74"},
        {"ExNoSuchOrder", "FindColorEx", On::Window, region + at30x20 + ",2,1", "False"},
        {"ExNegativeTolerance", "FindColorEx", On::Window, region + at30x20 + ",0,1.5", "False"},
        {"ExOfNoWindow", "FindColorEx", On::NoHandle, "0,0,0,20,20,000000,0,0", "False"},
        {"PopupFound", "FindColor", On::Popup, ",0,0,120,80," + ColorText(PatternColor(90, 70)),
         "90|70"},
        {"PopupNotThere", "FindCenterColor", On::Popup, ",0,0,120,80,7F7F7F", "-1|-1"},
        {"MinimisedPixel", "GetPixelColor", On::Minimised, ",10,10", "False"},
        {"MinimisedFind", "FindColor", On::Minimised, region + "000000", "False"},
        {"PaintingNothingPixel", "GetPixelColor", On::PaintingNothing, ",10,10", "False"},
        {"PaintingNothingCenter", "FindCenterColor", On::PaintingNothing, region + "000000",
         "False"},
        {"BlackPixel", "GetPixelColor", On::Black, ",10,10", "000000"},
        {"BlackFind", "FindColor", On::Black, ",0,0,120,80,000000", "0|0"},
        {"BlackThenContentPixel", "GetPixelColor", On::BlackThenContent, ",10,10",
         ColorText(PatternColor(10, 10))},
        {"BlackThenContentEx", "FindColorEx", On::BlackThenContent, region + at30x20 + ",0,1",
         "30|20"},
        {"HalfPaintedPixel", "GetPixelColor", On::HalfPainted, ",150,10", "000000"},
        {"HalfPaintedFind", "FindColor", On::HalfPainted, region + at30x20, "30|20"},
        {"UnawarePixel", "GetPixelColor", On::Unaware, ",10,10", ColorText(PatternColor(10, 10))},
        {"UnawareCenter", "FindCenterColor", On::Unaware, region + ColorText(PatternColor(60, 40)),
         "60|40"},
        {"HungPixel", "GetPixelColor", On::Hung, ",10,10", "False"},
        {"HungEx", "FindColorEx", On::Hung, region + "000000,0,0", "False"},
    };
}

// The calls of the load, spread evenly over the roads: 1,795 down each of
// 39, 70,005 in all.
const int kCallsEachRoad = 70000 / static_cast<int>(EveryRoad().size()) + 1;

// A window whose thread takes no messages, once the system counts it as
// hung (after about 5 s).
class HungWindow {
public:
    HungWindow() : window_(ui_.Create({500, 300, 200, 150})) {
        ui_.Block();
        for (int i = 0; i < 1000 && !IsHungAppWindow(window_); ++i) Sleep(20);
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
        windows_[int(On::Window)] = ui_.Create({100, 100, 200, 150});
        windows_[int(On::Gone)] = ui_.Create({300, 300, 20, 20});
        ui_.Destroy(windows_[int(On::Gone)]);
        windows_[int(On::Popup)] = ui_.Create({400, 100, 120, 80, -1, false});
        FixtureWindowSpec minimised{100, 300, 200, 150},
            nothing = minimised, blackThenContent = minimised, half = minimised,
            unaware = minimised;
        nothing.print = PrintStyle::Nothing;
        blackThenContent.print = PrintStyle::BlackThenWhole;
        half.paintedColumns = 100;
        unaware.dpiAwareness = DPI_AWARENESS_CONTEXT_UNAWARE;
        windows_[int(On::Minimised)] = ui_.Create(minimised);
        windows_[int(On::PaintingNothing)] = ui_.Create(nothing);
        windows_[int(On::Black)] = ui_.Create({400, 300, 120, 80, 0x000000, false});
        windows_[int(On::BlackThenContent)] = ui_.Create(blackThenContent);
        windows_[int(On::HalfPainted)] = ui_.Create(half);
        windows_[int(On::Unaware)] = ui_.Create(unaware);
        ui_.Run([&] { ShowWindow(windows_[int(On::Minimised)], SW_MINIMIZE); });
    }

    std::string Arguments(const Road& road) const {
        if (road.window == On::NoHandle) return road.rest;
        return HandleText(windows_[int(road.window)]) + road.rest;
    }

    // Calls the road `times` times; returns how many answers were wrong.
    int Calls(const Road& road, int times) const {
        const std::string arguments = Arguments(road);
        int wrong = 0;
        for (int i = 0; i < times; ++i) {
            const CallOutcome outcome = plugin_.Call(road.command, arguments);
            if (!KeptTheCallingRules(road.command, outcome) || outcome.text != road.result) {
                if (++wrong <= 5)
                    ADD_FAILURE() << road.command << "(" << arguments << ") = \"" << outcome.text
                                  << "\"";
            }
        }
        return wrong;
    }

    PluginUnderTest plugin_;
    FixtureThread ui_;
    HWND windows_[int(On::Count)] = {};
};

class LeakRoadTest : public LeakTest, public testing::WithParamInterface<Road> {
protected:
    void SetUp() override {
        LeakTest::SetUp();
        if (GetParam().window == On::Hung) {
            hung_ = std::make_unique<HungWindow>();
            ASSERT_TRUE(IsHungAppWindow(hung_->window()));
            windows_[int(On::Hung)] = hung_->window();
        }
    }

    std::unique_ptr<HungWindow> hung_;
};

// The C runtime's heap may keep a few pages more than it gave back: 64 KiB
// over all 70,000 calls, shared out over the roads (1.6 KiB each). Commit
// grows by whole pages, so a road's share, less than one, asks for no page
// more after its calls.
const size_t kHeapMargin = 64 * 1024 * kCallsEachRoad / 70000;

// The calling thread's DPI awareness comes back on every road too.
TEST_P(LeakRoadTest, CallsGiveBackEveryObjectAndBlock) {
    // Calls first let the platform fill its own caches.
    EXPECT_EQ(0, Calls(GetParam(), 50));
    const DPI_AWARENESS_CONTEXT awareness = GetThreadDpiAwarenessContext();
    const int slotsBefore = CountFreeGdiSlots();
    const size_t commitBefore = PrivateCommitBytes();
    EXPECT_EQ(0, Calls(GetParam(), kCallsEachRoad));
    const int slotsAfter = CountFreeGdiSlots();
    const size_t commitAfter = PrivateCommitBytes();
    std::printf("%d calls: GDI slots %d before, %d after; commit %zu before, %zu after\n",
                kCallsEachRoad, slotsBefore, slotsAfter, commitBefore, commitAfter);
    EXPECT_EQ(slotsBefore, slotsAfter);
    EXPECT_LE(commitAfter, commitBefore + kHeapMargin);
    EXPECT_TRUE(AreDpiAwarenessContextsEqual(awareness, GetThreadDpiAwarenessContext()));
}

INSTANTIATE_TEST_SUITE_P(EveryRoad, LeakRoadTest, testing::ValuesIn(EveryRoad()));

// Each number of free slots makes a different step of a call the first to
// find no handle: the window's device context, the memory context, the
// section. The answer is "False" then, never a colour or position read from a
// bitmap that nobody painted, and the slots come back.
TEST_F(LeakTest, FullGdiTableGivesFalseOrTheRightAnswer) {
    std::vector<Road> answered;
    for (const Road& road : EveryRoad()) {
        if (road.result != "False") answered.push_back(road);
    }
    for (const Road& road : EveryRoad()) {
        if (road.window != On::Hung) {
            EXPECT_EQ(0, Calls(road, 5));
        }
    }
    const int slotsBefore = CountFreeGdiSlots();
    int falses = 0, right = 0;
    for (int free = 0; free <= 12; ++free) {
        for (const Road& road : answered) {
            const std::string arguments = Arguments(road);
            CallOutcome outcome;
            {
                const std::vector<OwnedRegion> filler = FillGdiTable(free);
                outcome = plugin_.Call(road.command, arguments);
            }
            EXPECT_TRUE(KeptTheCallingRules(road.command, outcome)) << road.command;
            if (outcome.text == "False") {
                ++falses;
            } else {
                ++right;
                EXPECT_EQ(road.result, outcome.text)
                    << road.command << " with " << free << " free slots";
            }
        }
    }
    std::printf("%d False and %d right answers with 0 to 12 free GDI slots\n", falses, right);
    EXPECT_GT(falses, 0);
    EXPECT_GT(right, 0);
    EXPECT_EQ(slotsBefore, CountFreeGdiSlots());
}

}  // namespace
