// Nothing left behind by PixaloomImage.dll: 20,000 FindImage calls down every
// road (found in a BMP and a PNG, by both orders, not found, a missing file,
// a cut, a damaged one and one that is no image, a hung window, a minimised
// one), and the process holds the GDI slots and the memory it held before. Each road is a case of its own,
// in a process of its own, as the load test's are.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/fixture_window.h"
#include "tests/support/gdi_census.h"
#include "tests/support/image_file_fixtures.h"
#include "tests/support/plugin_under_test.h"
#include "tests/support/result_grammar.h"

namespace {

enum class On { Window, Hung, Minimised };

struct Road {
    const char* name;
    On window;
    const wchar_t* file;  // in the test's folder
    std::string rest;     // the arguments after the file
    std::string result;
    // What Wine's own PNG decoder keeps of every damaged file it is asked
    // to open (about 72 bytes: CreateDecoderFromFilename fails; a plain
    // program that releases everything keeps as much).
    size_t decoderKeepsPerCall = 0;
};

void PrintTo(const Road& road, std::ostream* out) { *out << road.name; }

std::vector<Road> EveryRoad() {
    return {
        {"FoundInBmp", On::Window, L"t.bmp", "", "30|20"},
        {"FoundInPng", On::Window, L"t.png", "", "30|20"},
        {"FoundNearestTheCentre", On::Window, L"t.png", ",1,1,", "30|20"},
        {"NotThere", On::Window, L"other.bmp", "", "-1|-1"},
        {"MissingFile", On::Window, L"missing.bmp", "", "False"},
        {"CutBmp", On::Window, L"cut.bmp", "", "False"},
        {"NoImage", On::Window, L"text.png", "", "False"},
        {"DamagedPng", On::Window, L"damaged.png", "", "False", 100},
        {"Hung", On::Hung, L"t.bmp", "", "False"},
        {"Minimised", On::Minimised, L"t.bmp", "", "False"},
    };
}

const int kCallsEachRoad = 20000 / static_cast<int>(EveryRoad().size());

// The pattern's 16 x 16 pixels at (30, 20), and ones it holds nowhere.
TestPicture PatternAt30x20(int32_t flip) {
    TestPicture p = {16, 16, {}, std::vector<uint8_t>(256, 255)};
    for (int32_t y = 0; y < 16; ++y) {
        for (int32_t x = 0; x < 16; ++x) p.colors.push_back(PatternColor(30 + x, 20 + y) ^ flip);
    }
    return p;
}

class ImageLeakTest : public testing::TestWithParam<Road> {
protected:
    ImageLeakTest() : folder_(L"pixaloom-image-leak") {}
    void SetUp() override {
        ASSERT_TRUE(plugin_.loaded()) << plugin_.error();
        ASSERT_TRUE(folder_.made());
        const std::wstring& root = folder_.folder_;
        ASSERT_TRUE(folder_.WriteFile(root + L"\\t.bmp", BmpFile(PatternAt30x20(0), 24, false)));
        ASSERT_TRUE(folder_.WriteFile(root + L"\\t.png", PngFile(PatternAt30x20(0), 2, 8)));
        ASSERT_TRUE(
            folder_.WriteFile(root + L"\\other.bmp", BmpFile(PatternAt30x20(0x808080), 32, true)));
        ASSERT_TRUE(folder_.WriteFile(root + L"\\cut.bmp",
                                      BmpFile(PatternAt30x20(0), 24, false).substr(0, 400)));
        ASSERT_TRUE(folder_.WriteFile(root + L"\\text.png", "no picture"));
        std::string damaged = PngFile(PatternAt30x20(0), 6, 8);
        damaged[damaged.size() - 20] ^= 0x5A;
        ASSERT_TRUE(folder_.WriteFile(root + L"\\damaged.png", damaged));
        const Road& road = GetParam();
        if (road.window == On::Hung) {
            window_ = hungThread_.Create({100, 100, 200, 150});
            hungThread_.Block();
            for (int i = 0; i < 1000 && !IsHungAppWindow(window_); ++i) Sleep(20);
            ASSERT_TRUE(IsHungAppWindow(window_));
        } else {
            window_ = ui_.Create({100, 100, 200, 150});
            if (road.window == On::Minimised) ui_.Run([&] { ShowWindow(window_, SW_MINIMIZE); });
        }
        arguments_ = HandleText(window_) + ",0,0,200,150,\"" +
                     ScratchFolder::Ansi(root + L"\\" + road.file) + "\"" + road.rest;
    }

    // Calls the road `times` times; returns how many answers were wrong.
    int Calls(int times) const {
        const char* command = GetParam().rest.empty() ? "FindImage" : "FindImageEx";
        int wrong = 0;
        for (int i = 0; i < times; ++i) {
            const CallOutcome outcome = plugin_.Call(command, arguments_);
            if (!KeptTheCallingRules(command, outcome) || outcome.text != GetParam().result) {
                if (++wrong <= 5) ADD_FAILURE() << arguments_ << " = \"" << outcome.text << "\"";
            }
        }
        return wrong;
    }

    PluginUnderTest plugin_{ProgramFolder() + "PixaloomImage.dll"};
    ScratchFolder folder_;
    FixtureThread ui_, hungThread_;
    HWND window_ = nullptr;
    std::string arguments_;
};

// The C runtime's heap may keep a few pages more than it gave back, as the
// load test allows: 64 KiB over 70,000 calls, this road's share of it.
const size_t kHeapMargin = 64 * 1024 * kCallsEachRoad / 70000;

TEST_P(ImageLeakTest, CallsGiveBackEveryObjectAndBlock) {
    // Calls first let the platform fill its own caches (COM's, the decoders').
    EXPECT_EQ(0, Calls(50));
    const int slotsBefore = CountFreeGdiSlots();
    const size_t commitBefore = PrivateCommitBytes();
    EXPECT_EQ(0, Calls(kCallsEachRoad));
    const int slotsAfter = CountFreeGdiSlots();
    const size_t commitAfter = PrivateCommitBytes();
    std::printf("%d calls: GDI slots %d before, %d after; commit %zu before, %zu after\n",
                kCallsEachRoad, slotsBefore, slotsAfter, commitBefore, commitAfter);
    EXPECT_EQ(slotsBefore, slotsAfter);
    EXPECT_LE(commitAfter,
              commitBefore + kHeapMargin + GetParam().decoderKeepsPerCall * kCallsEachRoad);
}

INSTANTIATE_TEST_SUITE_P(EveryRoad, ImageLeakTest, testing::ValuesIn(EveryRoad()));

}  // namespace
