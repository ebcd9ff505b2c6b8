// The four commands end to end through the real DLL, on windows that are
// framed, covered by a topmost window, and partly off the screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/fixture_window.h"
#include "tests/support/hex_text.h"
#include "tests/support/plugin_under_test.h"

namespace {

constexpr int32_t kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;
constexpr int32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kMixed = 0x563412;

class CommandsTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ui_ = new FixtureThread;
        covered_ = ui_->Create({200, 150, 300, 200});
        // Placed over the covered window's whole client area and more.
        cover_ = ui_->Create({180, 130, 360, 280, kCoverColor, false, true});
        offLeftTop_ = ui_->Create({-120, -80, 300, 200});
        offRightBottom_ = ui_->Create({1280 - 150, 1024 - 100, 300, 200});
        tolerance_ = ui_->Create({600, 100, 20, 10, kWhite});
        // Colour markers in the covered window's row 5, columns 5 to 10.
        const int32_t markers[] = {kRed, kGreen, kBlue, kWhite, kBlack, kMixed};
        for (int i = 0; i < 6; ++i) ui_->SetClientPixel(covered_, 5 + i, 5, markers[i]);
    }
    static void TearDownTestSuite() {
        delete ui_;
        ui_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(plugin_.loaded()) << plugin_.error(); }

    std::string Call(const char* command, const std::string& arguments) {
        const CallOutcome outcome = plugin_.Call(command, arguments);
        EXPECT_EQ(0, outcome.returned) << command << "(" << arguments << ")";
        EXPECT_TRUE(outcome.guardIntact) << command << "(" << arguments << ")";
        return outcome.text;
    }
    std::string Args(HWND window, const std::string& rest) {
        return HandleText(window) + (rest.empty() ? "" : "," + rest);
    }

    static FixtureThread* ui_;
    static HWND covered_, cover_, offLeftTop_, offRightBottom_, tolerance_;
    PluginUnderTest plugin_;
};

FixtureThread* CommandsTest::ui_ = nullptr;
HWND CommandsTest::covered_, CommandsTest::cover_, CommandsTest::offLeftTop_,
    CommandsTest::offRightBottom_, CommandsTest::tolerance_;

// What the plug-in is for: the screen shows the cover and the desktop, the
// commands read the window's own picture.
TEST_F(CommandsTest, ReadsTheWindowNotTheScreen) {
    RECT bounds;
    GetWindowRect(covered_, &bounds);
    const POINT offset = ClientOffsetOf(covered_);
    int32_t onScreen = -1;
    for (int attempt = 0; attempt < 50 && onScreen != kCoverColor; ++attempt) {
        Sleep(20);
        onScreen = ScreenColor(bounds.left + offset.x + 40, bounds.top + offset.y + 30);
    }
    EXPECT_EQ(kCoverColor, onScreen);
    EXPECT_EQ(ColorText(PatternColor(40, 30)), Call("GetPixelColor", Args(covered_, "40,30")));
    EXPECT_EQ(PointText(40, 30),
              Call("FindColor", Args(covered_, "0,0,300,200," + ColorText(PatternColor(40, 30)))));

    // Client (0, 0) of this window lies left of and above the screen.
    GetWindowRect(offLeftTop_, &bounds);
    ASSERT_LT(bounds.left, 0);
    ASSERT_LT(bounds.top, 0);
    EXPECT_EQ(ColorText(PatternColor(0, 0)), Call("GetPixelColor", Args(offLeftTop_, "0,0")));
    GetWindowRect(offRightBottom_, &bounds);
    ASSERT_GT(bounds.right, 1280);
    ASSERT_GT(bounds.bottom, 1024);
    EXPECT_EQ(ColorText(PatternColor(299, 199)),
              Call("GetPixelColor", Args(offRightBottom_, "299,199")));
    EXPECT_EQ(PointText(290, 190),
              Call("FindCenterColor",
                   Args(offRightBottom_, "200,100,300,200," + ColorText(PatternColor(290, 190)))));
}

TEST_F(CommandsTest, GetPixelColorInClientCoordinates) {
    for (HWND window : {covered_, offLeftTop_, offRightBottom_}) {
        const POINT o = ClientOffsetOf(window);
        ASSERT_GT(o.x, 0);
        ASSERT_GT(o.y, 0);
        RECT bounds;
        GetWindowRect(window, &bounds);
        const int32_t w = bounds.right - bounds.left, h = bounds.bottom - bounds.top;
        const struct {
            std::string arguments;
            std::string expected;
        } cases[] = {
            {"10,20", ColorText(PatternColor(10, 20))},
            {"299,199", ColorText(PatternColor(299, 199))},
            {"0,0", ColorText(PatternColor(0, 0))},
            // Negative coordinates reach into the frame; (-dx, -dy) is its corner.
            {std::to_string(-o.x) + "," + std::to_string(-o.y), ColorText(kFrameColor)},
            {"-1,10", ColorText(kFrameColor)},
            // Outside the window rectangle: black, not a failure.
            {std::to_string(-o.x - 1) + ",0", "000000"},
            {"0," + std::to_string(-o.y - 1), "000000"},
            {std::to_string(w - o.x) + ",0", "000000"},
            {"0," + std::to_string(h - o.y), "000000"},
            {"2147483647,2147483647", "000000"},
            {"-2147483648,5", "000000"},
            // Conversions: spaces skipped, missing y is 0, extras ignored.
            {" 10, 20", ColorText(PatternColor(10, 20))},
            {"10", ColorText(PatternColor(10, 0))},
            {"10,20,30,40", ColorText(PatternColor(10, 20))},
            {"abc,20", ColorText(PatternColor(0, 20))},
            {"12.9,3", ColorText(PatternColor(12, 3))},
        };
        for (const auto& c : cases) {
            EXPECT_EQ(c.expected, Call("GetPixelColor", Args(window, c.arguments)))
                << "window " << HandleText(window) << ": " << c.arguments;
        }
    }
}

TEST_F(CommandsTest, ColorTextIsBlueGreenRed) {
    const struct {
        int32_t x;
        const char* text;
    } cases[] = {{5, "0000FF"}, {6, "00FF00"}, {7, "FF0000"},
                 {8, "FFFFFF"}, {9, "000000"}, {10, "563412"}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.text, Call("GetPixelColor", Args(covered_, std::to_string(c.x) + ",5")));
    }
}

TEST_F(CommandsTest, GetPixelColorFailures) {
    HWND gone = ui_->Create({400, 400, 50, 50});
    ui_->Destroy(gone);
    for (const std::string& arguments :
         {std::string("0,10,10"), std::string("0x1A2B,1,1"), std::string(""), std::string(",,"),
          HandleText(gone) + ",1,1", std::string("-5,1,1"), std::string("99999999,1,1")}) {
        EXPECT_EQ("False", Call("GetPixelColor", arguments)) << arguments;
    }
}

TEST_F(CommandsTest, ColorTextsOfTheFindCommands) {
    const struct {
        const char* color;
        std::string expected;
    } cases[] = {
        {"FF0000", PointText(7, 5)},  {"0xFF0000", PointText(7, 5)},
        {"ff0000", PointText(7, 5)},  {" FF0000", PointText(7, 5)},
        {"0000FF", PointText(5, 5)},  {"#FF0000", PointText(9, 5)},   // black
        {"FF00GG", PointText(6, 5)},  {"FFFFFFFF", PointText(8, 5)},  // clamped, white
        {"563412", PointText(10, 5)}, {"-1", "False"},
        {"-0", PointText(9, 5)},      {"123456", "-1|-1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, Call("FindColor", Args(covered_, std::string("5,5,11,6,") + c.color)))
            << c.color;
    }
}

TEST_F(CommandsTest, FindColorGeometry) {
    const POINT o = ClientOffsetOf(covered_);
    const std::string frame = ColorText(kFrameColor);
    const struct {
        std::string arguments;
        std::string expected;
    } cases[] = {
        // A match in the region's corner gives left|top; others add up.
        {"10,20,110,120," + ColorText(PatternColor(10, 20)), PointText(10, 20)},
        {"10,20,110,120," + ColorText(PatternColor(15, 27)), PointText(15, 27)},
        {"10,20,110,120," + ColorText(PatternColor(109, 119)), PointText(109, 119)},
        // Right and bottom are exclusive.
        {"10,20,110,120," + ColorText(PatternColor(110, 50)), "-1|-1"},
        {"10,20,110,120," + ColorText(PatternColor(50, 120)), "-1|-1"},
        // Into the frame with negative coordinates.
        {std::to_string(-o.x) + "," + std::to_string(-o.y) + ",5,5," + frame,
         PointText(-o.x, -o.y)},
        {"-3,-3,5,5," + frame, PointText(-3, -3)},
        // No match is -1|-1 whatever left and top are.
        {"50,60,70,80,123456", "-1|-1"},
        {"-50,-60,-40,-50,123456", "-1|-1"},
        {"5000,6000,5010,6010,123456", "-1|-1"},
        // Beyond the window lies no pixel of it, black or other.
        {"400,300,410,310,000000", "-1|-1"},
        // Extra arguments after the colour change nothing.
        {"10,20,110,120," + ColorText(PatternColor(15, 27)) + ",1,0.0", PointText(15, 27)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, Call("FindColor", Args(covered_, c.arguments))) << c.arguments;
    }
}

TEST_F(CommandsTest, CenterOrder) {
    // Two equally near matches: the upper wins; a nearer one beats both.
    HWND window = ui_->Create({700, 400, 41, 31, kWhite});
    ui_->SetClientPixel(window, 20, 5, kBlue);
    ui_->SetClientPixel(window, 20, 25, kBlue);
    EXPECT_EQ("20|5", Call("FindCenterColor", Args(window, "0,0,41,31,FF0000")));
    EXPECT_EQ("20|5", Call("FindColorEx", Args(window, "0,0,41,31,FF0000,1,1.0")));
    ui_->SetClientPixel(window, 25, 15, kBlue);
    EXPECT_EQ("25|15", Call("FindCenterColor", Args(window, "0,0,41,31,FF0000")));
    EXPECT_EQ("20|5", Call("FindColor", Args(window, "0,0,41,31,FF0000")));
    // The centre is the rectangle's, not the window's.
    EXPECT_EQ("20|25", Call("FindCenterColor", Args(window, "0,16,41,31,FF0000")));
    ui_->Destroy(window);
}

// Pixels of a rectangle beyond the window's picture never match, in either
// order, and the centre order keeps the rectangle's own centre and tie rules.
TEST_F(CommandsTest, BeyondTheWindowNothingMatches) {
    // A client area of 200 x 150 that holds no black.
    HWND framed = ui_->Create({650, 500, 200, 150});
    const POINT o = ClientOffsetOf(framed);
    const std::string past = std::to_string(300 - o.x) + "," + std::to_string(250 - o.y);
    for (const char* command : {"FindColor", "FindCenterColor"}) {
        EXPECT_EQ("-1|-1", Call(command, Args(framed, "0,0,400,400,000000"))) << command;
        EXPECT_EQ("-1|-1", Call(command, Args(framed, "-500,-500," + past + ",000000")));
        EXPECT_EQ("-1|-1", Call(command, Args(framed, "0,0,100000,100000,000000")));
        // Only the window's part is read, however large the rectangle.
        EXPECT_EQ("150|100", Call(command, Args(framed, "0,0,100000,100000," +
                                                            ColorText(PatternColor(150, 100)))));
    }
    EXPECT_EQ("-1|-1", Call("FindColorEx", Args(framed, "0,0,400,400,000000,1,0.99")));
    EXPECT_EQ("000000", Call("GetPixelColor", Args(framed, past)));
    ui_->Destroy(framed);

    // A 41 x 31 white popup, blue at (0, 15), (40, 15), (20, 0) and (20, 30).
    HWND window = ui_->Create({700, 400, 41, 31, kWhite, false});
    for (const POINT& blue : {POINT{0, 15}, POINT{40, 15}, POINT{20, 0}, POINT{20, 30}})
        ui_->SetClientPixel(window, blue.x, blue.y, kBlue);
    const struct {
        const char* rectangle;
        const char* expected;
    } cases[] = {
        {"0,0,41,31", "20|0"},           // centre (20, 15): of a tie the upper
        {"-100,-100,141,131", "20|0"},   // the same centre from beyond
        {"0,0,41,300", "20|30"},         // centre (20, 149.5)
        {"0,0,200,31", "40|15"},         // centre (99.5, 15)
        {"-200,0,41,31", "0|15"},        // centre (-80, 15)
        {"-100,-100,142,132", "20|30"},  // centre (20.5, 15.5)
        {"-300,-300,300,300", "0|15"},   // centre (-0.5, -0.5)
    };
    for (const auto& c : cases) {
        const std::string rectangle = c.rectangle;
        EXPECT_EQ(c.expected, Call("FindCenterColor", Args(window, rectangle + ",FF0000")))
            << rectangle;
        EXPECT_EQ(c.expected, Call("FindColorEx", Args(window, rectangle + ",FF0000,1,1")))
            << rectangle;
    }
    // From the top left: the first of the window's own pixels in reading order.
    EXPECT_EQ("20|0", Call("FindColor", Args(window, "-100,-100,500,500,FF0000")));
    EXPECT_EQ("0|0", Call("FindColorEx", Args(window, "-100,-100,500,500,000000,0,0")));
    ui_->Destroy(window);
}

TEST_F(CommandsTest, StartFromOfFindColorEx) {
    HWND window = ui_->Create({700, 400, 41, 31, kWhite});
    ui_->SetClientPixel(window, 2, 2, kBlue);
    ui_->SetClientPixel(window, 20, 15, kBlue);
    const struct {
        const char* startFrom;
        const char* expected;
        // An empty start-from must be quoted: between two commas it would vanish
        // and the similarity would move up into its place.
    } cases[] = {{"0", "2|2"},   {"1", "20|15"}, {"\"\"", "2|2"}, {"", "20|15"},
                 {"abc", "2|2"}, {"2", "False"}, {"-1", "False"}, {"4294967297", "20|15"}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, Call("FindColorEx", Args(window, std::string("0,0,41,31,FF0000,") +
                                                                   c.startFrom + ",1")))
            << c.startFrom;
    }
    ui_->Destroy(window);
}

// Each row: the largest red difference that still matches, then one more.
TEST_F(CommandsTest, SimilarityToleranceThroughFindColorEx) {
    const struct {
        const char* similarity;
        int32_t tolerance;
    } cases[] = {{"1.0", 0},   {"0.99", 2},  {"0.9", 25},  {"0.8", 50}, {"0.6", 101},
                 {"0.5", 127}, {"0.4", 152}, {"0.2", 203}, {"1.003", 0}};
    const int32_t target = 0x101010;
    for (const auto& c : cases) {
        for (int32_t extra : {0, 1}) {
            ui_->SetClientPixel(tolerance_, 5, 3, target + c.tolerance + extra);
            EXPECT_EQ(extra == 0 ? "5|3" : "-1|-1",
                      Call("FindColorEx",
                           Args(tolerance_, std::string("0,0,20,10,101010,0,") + c.similarity)))
                << c.similarity << " red +" << c.tolerance + extra;
        }
    }
    // Every pixel matches; the first in order is reported.
    for (const char* everything : {"0.0", "", "-1.0", "abc", "-99999999", "-1e30"}) {
        EXPECT_EQ("0|0", Call("FindColorEx",
                              Args(tolerance_, std::string("0,0,20,10,101010,0,") + everything)))
            << everything;
        EXPECT_EQ("9|4", Call("FindColorEx",
                              Args(tolerance_, std::string("0,0,20,10,101010,1,") + everything)))
            << everything;
    }
    EXPECT_EQ("0|0", Call("FindColorEx", Args(tolerance_, "0,0,20,10,101010")));
    for (const char* refused : {"1.004", "2", "1e309", "1e30"}) {
        EXPECT_EQ("False", Call("FindColorEx",
                                Args(tolerance_, std::string("0,0,20,10,101010,0,") + refused)))
            << refused;
    }
}

TEST_F(CommandsTest, FindFailures) {
    HWND gone = ui_->Create({400, 400, 50, 50});
    ui_->Destroy(gone);
    const std::string h = HandleText(covered_);
    for (const std::string& arguments : {
             std::string("0,0,0,10,10,FF0000"),
             std::string("0x1A2B,0,0,10,10,FF0000"),
             HandleText(gone) + ",0,0,10,10,FF0000",
             h + ",10,10,10,20,FF0000",  // no width
             h + ",10,10,20,10,FF0000",  // no height
             h + ",20,10,10,20,FF0000",  // reversed
             h + ",0,0,10,10,-1",
             h + ",0,0,10,10,-FF",
             h + ",-2147483648,0,2147483647,1,FF0000",
         }) {
        for (const char* command : {"FindColor", "FindCenterColor", "FindColorEx"}) {
            EXPECT_EQ("False", Call(command, arguments)) << command << "(" << arguments << ")";
        }
    }
}

}  // namespace
