// Nothing left behind by PixaloomImage.dll: 20,000 FindImage calls down every
// road (found in a BMP and a PNG, by both orders, not found, a missing file,
// a cut, a damaged one and one that is no image, a hung window, a minimised
// one), and 20,000 more on a file written again before every call with more
// pictures in turn than the module keeps, and the process holds the GDI
// slots and the memory it held before. Each road is a case of its own, in a
// process of its own, as the load test's are.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/fixture_window.h"
#include "tests/support/gdi_census.h"
#include "tests/support/hex_text.h"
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
    // to decode (about 72 bytes; a plain program that releases everything
    // keeps as much).
    size_t decoderKeepsPerCall = 0;
    // The file written again before every call, with the pattern's pixels
    // at (30 + k, 20) for k = 0 to pictures - 1 in turn, found there; the
    // road's calls are 20,000 alone.
    int32_t pictures = 0;
};

void PrintTo(const Road& road, std::ostream* out) { *out << road.name; }

std::vector<Road> EveryRoad() {
    return {
        {"FoundInBmp", On::Window, L"t.bmp", "", "30|20"},
        {"FoundInPng", On::Window, L"t.png", "", "30|20"},
        {"FoundNearestTheCentre", On::Window, L"t.png", ",1,1,", "30|20"},
        {"NotThere", On::Window, L"other.bmp", "", "-1|-1"},
        {"FileWrittenAgain", On::Window, L"again.bmp", "", "", 0, 10},
        {"MissingFile", On::Window, L"missing.bmp", "", "False"},
        {"CutBmp", On::Window, L"cut.bmp", "", "False"},
        {"NoImage", On::Window, L"text.png", "", "False"},
        {"DamagedPng", On::Window, L"damaged.png", "", "False", 100},
        {"Hung", On::Hung, L"t.bmp", "", "False"},
        {"Minimised", On::Minimised, L"t.bmp", "", "False"},
    };
}

// The file written again takes 20,000 calls of its own.
int CallsDown(const Road& road) {
    return road.pictures > 0 ? 20000 : 20000 / static_cast<int>(EveryRoad().size() - 1);
}

// The pattern's 16 x 16 pixels at (x, 20), and ones it holds nowhere.
TestPicture PatternAt(int32_t x, int32_t flip = 0) {
    TestPicture p = {16, 16, {}, std::vector<uint8_t>(256, 255)};
    for (int32_t dy = 0; dy < 16; ++dy) {
        for (int32_t dx = 0; dx < 16; ++dx)
            p.colors.push_back(PatternColor(x + dx, 20 + dy) ^ flip);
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
        ASSERT_TRUE(folder_.WriteFile(root + L"\\t.bmp", BmpFile(PatternAt(30), 24, false)));
        ASSERT_TRUE(folder_.WriteFile(root + L"\\t.png", PngFile(PatternAt(30), 2, 8)));
        ASSERT_TRUE(
            folder_.WriteFile(root + L"\\other.bmp", BmpFile(PatternAt(30, 0x808080), 32, true)));
        ASSERT_TRUE(folder_.WriteFile(root + L"\\cut.bmp",
                                      BmpFile(PatternAt(30), 24, false).substr(0, 400)));
        ASSERT_TRUE(folder_.WriteFile(root + L"\\text.png", "no picture"));
        std::string damaged = PngFile(PatternAt(30), 6, 8);
        damaged[damaged.size() - 20] ^= 0x5A;
        ASSERT_TRUE(folder_.WriteFile(root + L"\\damaged.png", damaged));
        for (int32_t k = 0; k < GetParam().pictures; ++k)
            pictures_.push_back(BmpFile(PatternAt(30 + k), 24, false));
        ASSERT_TRUE(folder_.WriteFile(root + L"\\again.bmp", BmpFile(PatternAt(30), 24, false)));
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
        file_ = root + L"\\" + road.file;
        arguments_ =
            HandleText(window_) + ",0,0,200,150,\"" + ScratchFolder::Ansi(file_) + "\"" + road.rest;
    }

    // Calls the road `times` times; returns how many answers were wrong.
    int Calls(int times) {
        const Road& road = GetParam();
        const char* command = road.rest.empty() ? "FindImage" : "FindImageEx";
        int wrong = 0;
        for (int i = 0; i < times; ++i) {
            std::string expected = road.result;
            if (road.pictures > 0) {
                const int32_t k = written_++ % road.pictures;
                ScratchFolder::Rewrite(file_, pictures_[static_cast<size_t>(k)]);
                expected = PointText(30 + k, 20);
            }
            const CallOutcome outcome = plugin_.Call(command, arguments_);
            if (!KeptTheCallingRules(command, outcome) || outcome.text != expected) {
                if (++wrong <= 5) ADD_FAILURE() << arguments_ << " = \"" << outcome.text << "\"";
            }
        }
        return wrong;
    }

    PluginUnderTest plugin_{ProgramFolder() + "PixaloomImage.dll"};
    ScratchFolder folder_;
    FixtureThread ui_, hungThread_;
    HWND window_ = nullptr;
    std::wstring file_;
    std::string arguments_;
    std::vector<std::string> pictures_;  // the file's bytes in turn
    int32_t written_ = 0;
};

TEST_P(ImageLeakTest, CallsGiveBackEveryObjectAndBlock) {
    const int calls = CallsDown(GetParam());
    // The C runtime's heap may keep a few pages more than it gave back, as
    // the load test allows: 64 KiB over 70,000 calls, this road's share.
    const size_t heapMargin = size_t{64} * 1024 * calls / 70000;
    // Calls first let the platform fill its own caches (COM's, the decoders').
    EXPECT_EQ(0, Calls(50));
    const int slotsBefore = CountFreeGdiSlots();
    const size_t commitBefore = PrivateCommitBytes();
    EXPECT_EQ(0, Calls(calls));
    const int slotsAfter = CountFreeGdiSlots();
    const size_t commitAfter = PrivateCommitBytes();
    std::printf("%d calls: GDI slots %d before, %d after; commit %zu before, %zu after\n", calls,
                slotsBefore, slotsAfter, commitBefore, commitAfter);
    EXPECT_EQ(slotsBefore, slotsAfter);
    EXPECT_LE(commitAfter, commitBefore + heapMargin + GetParam().decoderKeepsPerCall * calls);
}

INSTANTIATE_TEST_SUITE_P(EveryRoad, ImageLeakTest, testing::ValuesIn(EveryRoad()));

}  // namespace
