// Argument texts no script should send, through the real DLL as a host calls
// it: every call returns 0 with a result text its command may write, inside
// the 24 bytes, and leaves the host's stack and guard bytes as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/fixture_window.h"
#include "tests/support/hex_text.h"
#include "tests/support/plugin_under_test.h"
#include "tests/support/result_grammar.h"

namespace {

// The commands are grouped by the answer they share. GetPixelColor takes a point and the others a
// rectangle and a colour, so one argument text seldom suits all four; the finders part again where
// the search order or the similarity decides the result.
const std::vector<const char*> kAll = {"GetPixelColor", "FindColor", "FindCenterColor",
                                       "FindColorEx"};
const std::vector<const char*> kFinds = {"FindColor", "FindCenterColor", "FindColorEx"};
const std::vector<const char*> kPixel = {"GetPixelColor"};
const std::vector<const char*> kTopLeft = {"FindColor"};
const std::vector<const char*> kCenter = {"FindCenterColor"};
const std::vector<const char*> kEx = {"FindColorEx"};

constexpr size_t kMiB = 1 << 20;
const char kAnyValid[] = "";  // any text the command may write

struct HostileCase {
    const char* what;
    // A reference, so the list must outlive the case: name one of the lists above, not a
    // temporary.
    const std::vector<const char*>& commands;
    // A std::string, since a case may hold a NUL in its middle or run past 1 MiB.
    std::string arguments;
    std::string expected;  // or kAnyValid
};

class HostileInputTest : public testing::Test {
protected:
    // Runs once for the whole suite: all the tests share this thread and its window, so a test
    // must leave the window as it found it.
    static void SetUpTestSuite() {
        ui_ = new FixtureThread;
        // A bare popup: client coordinates are window-bitmap coordinates.
        // Beyond its 300 x 200 pixels lies no pixel of it: GetPixelColor
        // reads black there, and no search matches there.
        window_ = ui_->Create({100, 100, 300, 200, -1, false});
    }
    // The window needs no call of its own: Windows destroys a thread's windows when the thread
    // ends.
    static void TearDownTestSuite() {
        delete ui_;
        ui_ = nullptr;
    }
    // A fatal failure in SetUp makes gtest skip the test's body, so no case calls into a DLL that
    // didn't load.
    void SetUp() override { ASSERT_TRUE(plugin_.loaded()) << plugin_.error(); }

    // Sends each case's text to each of its commands. The calling rules are checked for every call
    // and the result text only where the case expects a certain one; a failure doesn't stop the
    // cases after it.
    void Check(const std::vector<HostileCase>& cases) {
        for (const HostileCase& c : cases) {
            for (const char* command : c.commands) {
                const CallOutcome outcome = plugin_.Call(command, c.arguments);
                EXPECT_TRUE(KeptTheCallingRules(command, outcome)) << command << ": " << c.what;
                // The desktop's pixels can't be known beforehand, so its cases leave the expected
                // text empty and are held to the calling rules alone.
                if (!c.expected.empty()) {
                    EXPECT_EQ(c.expected, outcome.text) << command << ": " << c.what;
                }
            }
        }
    }

    static FixtureThread* ui_;
    static HWND window_;
    // Not shared like the window: gtest makes a new fixture object, and with it a new
    // PluginUnderTest, for each test.
    PluginUnderTest plugin_;
};

FixtureThread* HostileInputTest::ui_ = nullptr;
HWND HostileInputTest::window_ = nullptr;

std::string Repeated(char c, size_t count = kMiB) { return std::string(count, c); }

// Shows how far a bad field spreads. A number ends at the first character that doesn't belong to
// it and is 0 if there was none before: "10\xB5" is 10, while "\x01" before "10,20" makes x 0 and
// leaves y 20, so the pixel at 0,20 is read. An open quote runs to the end of the text: in
// "\"10,20" x is 10 and y is missing, so 0.
TEST_F(HostileInputTest, TextsOfAnyShape) {
    const std::string h = HandleText(window_);
    const std::string pixel1020 = ColorText(PatternColor(10, 20));
    // The whole window and the colour of its pixel at 7,3, so an exact search answers 7|3.
    // FindColorEx, with its similarity missing, takes any pixel and answers 0|0.
    const std::string all = h + ",0,0,300,200," + ColorText(PatternColor(7, 3));
    // The literals with bytes above 0x7F or control bytes are split before a digit or a letter
    // from A to F, which a \x escape would otherwise take in. The text with a NUL gives its
    // length, 4, because a std::string made from the bare literal would end at the NUL.
    Check({
        {"1 MiB of letters", kAll, Repeated('A'), "False"},
        {"1 MiB of digits: a handle that names no window", kAll, Repeated('1'), "False"},
        {"1 MiB of digits as x: wraps to -1530494977", kPixel, h + "," + Repeated('9'), "000000"},
        {"1 MiB of junk after the arguments", kPixel, h + ",10,20," + Repeated('x'), pixel1020},
        // The junk is the start from, 0; the similarity is missing, 0.
        {"1 MiB of junk after the colour", kTopLeft, all + "," + Repeated('x'), "7|3"},
        {"1 MiB of junk after the colour", kCenter, all + "," + Repeated('x'), "7|3"},
        {"1 MiB of junk after the colour", kEx, all + "," + Repeated('x'), "0|0"},
        {"1 MiB of junk as right: no width", kFinds, h + ",10,20," + Repeated('x'), "False"},
        {"1 MiB of commas", kAll, Repeated(','), "False"},
        {"a handle, then 1 MiB of commas: all empty", kPixel, h + Repeated(','),
         ColorText(PatternColor(0, 0))},
        {"a handle, then 1 MiB of commas: all empty", kFinds, h + Repeated(','), "False"},
        {"1 MiB of quotes", kAll, Repeated('"'), "False"},
        {"a handle, then 1 MiB of quotes", kPixel, h + "," + Repeated('"'),
         ColorText(PatternColor(0, 0))},
        {"unterminated quote takes the rest", kPixel, h + ",\"10,20",
         ColorText(PatternColor(10, 0))},
        {"unterminated quote takes the rest", kFinds, h + ",\"0,0,300,200,100010", "False"},
        {"unterminated quote around everything", kPixel, "\"" + h + ",10,20",
         ColorText(PatternColor(0, 0))},
        {"unterminated quote over 1 MiB", kAll, "\"" + Repeated('7'), "False"},
        {"1 MiB of bytes above 0x7F", kAll, Repeated('\xFF'), "False"},
        {"1 MiB of bytes above 0x7F as x", kPixel, h + "," + Repeated('\xE9'),
         ColorText(PatternColor(0, 0))},
        {"non-breaking spaces are no spaces", kPixel,
         h + ",\xA0"
             "10,\xA0"
             "20",
         ColorText(PatternColor(0, 0))},
        {"bytes above 0x7F after numbers", kPixel, h + ",10\xB5,20\xFF", pixel1020},
        {"bytes above 0x7F before the colour: black, which the window lacks", kFinds,
         h + ",0,0,300,200,\xC6"
             "F0000,1,1",
         "-1|-1"},
        {"a NUL ends the text", kPixel, h + ",10,20" + std::string("\0,99", 4), pixel1020},
        {"a C0 control is no space", kPixel,
         h + ",\x01"
             "10,20",
         ColorText(PatternColor(0, 20))},
        {"empty text", kAll, "", "False"},
        {"a field of spaces only", kAll, "   ,   ,   ", "False"},
    });
}

// Handles, coordinates and the start from wrap to 32 bits: 4294967306 - 4294967296 is 10. Digits
// past the 15th are dropped first, so twenty nines become 999999999999999, which wraps to
// -1530494977, left of the window and so black. A colour clamps instead of wrapping.
TEST_F(HostileInputTest, NumbersPastThirtyTwoBits) {
    // Held in 64 bits so that 2^32 can be added or taken away without overflow; the text sent then
    // differs from the handle only above its low 32 bits.
    const long long handle = reinterpret_cast<intptr_t>(window_);
    const std::string h = HandleText(window_);
    const std::string pixel1020 = ColorText(PatternColor(10, 20));
    const std::string target = ColorText(PatternColor(5, 5));
    // The last two cases span 2147483647 + 2147483648 = 4294967295 pixels, more than a signed
    // 32-bit width holds. They must still find the pixel in the part that the window covers.
    Check({
        {"handle + 2^32 wraps to the handle", kPixel,
         std::to_string(handle + (1LL << 32)) + ",10,20", pixel1020},
        {"handle - 2^32 wraps to the handle", kPixel,
         std::to_string(handle - (1LL << 32)) + ",10,20", pixel1020},
        {"x + 2^32 wraps to x", kPixel, h + ",4294967306,20", pixel1020},
        {"20 digits are cut to 15 and wrap", kPixel, h + ",99999999999999999999,20", "000000"},
        {"extreme coordinates", kPixel, h + ",2147483647,-2147483648", "000000"},
        {"right + 2^32 wraps to right", kTopLeft, h + ",0,0,4294967596,200," + target, "5|5"},
        {"left - 2^32 wraps to left", kTopLeft, h + ",-4294967296,0,300,200," + target, "5|5"},
        {"15 hex digits clamp to 7FFFFFFF, white, which the window lacks", kFinds,
         h + ",0,0,300,200,FFFFFFFFFFFFFFF,0,1", "-1|-1"},
        {"a negative colour past 32 bits clamps and is refused", kFinds,
         h + ",0,0,300,200,-FFFFFFFFFFFFFF,0,1", "False"},
        {"start from 2^32 wraps to 0", kEx, h + ",0,0,300,200," + target + ",4294967296,1", "5|5"},
        {"start from 2^32 + 2 wraps to 2", kEx, h + ",0,0,300,200," + target + ",4294967298,1",
         "False"},
        {"corner at the top of the range: beyond the window", kFinds,
         h + ",2147483000,0,2147483647,1,000000,0,0", "-1|-1"},
        {"corner at the bottom of the range: beyond the window", kFinds,
         h + ",-2147483648,-2147483648,-2147483000,-2147483647,000000,0,0", "-1|-1"},
        {"a width past 32 bits: the window's part of it", kFinds,
         h + ",-2147483648,0,2147483647,1," + ColorText(PatternColor(5, 0)) + ",1,1", "5|0"},
        {"a height past 32 bits: the window's part of it", kFinds,
         h + ",0,-2147483648,1,2147483647," + ColorText(PatternColor(0, 5)) + ",1,1", "0|5"},
    });
}

// Right and bottom are exclusive: 7,3,8,4 is the single pixel 7,3, and -100000,0,1,1 reaches only
// column 0 of the window. An empty or reversed rectangle is refused with "False", while a valid
// one without a match gives "-1|-1".
TEST_F(HostileInputTest, RectanglesOfAnySize) {
    const std::string h = HandleText(window_);
    // Both targets lie inside the 300 x 200 window, one down its first column and one along its
    // first row, so that the thin rectangles of 1 x 100000 and 100000 x 1 can reach them.
    const std::string at0x150 = ColorText(PatternColor(0, 150));
    const std::string at250x0 = ColorText(PatternColor(250, 0));
    Check({
        // Only the window's 300 x 200 pixels are read, whatever the size.
        {"1 x 100000", kFinds, h + ",0,0,1,100000," + at0x150 + ",1,1", "0|150"},
        {"100000 x 1", kFinds, h + ",0,0,100000,1," + at250x0 + ",1,1", "250|0"},
        {"100000 x 1 ending in the window's first column", kFinds,
         h + ",-100000,0,1,1," + ColorText(PatternColor(0, 0)) + ",0,1", "0|0"},
        {"100000 x 100000", kFinds, h + ",0,0,100000,100000," + at0x150 + ",1,1", "0|150"},
        // Every pixel matches: the window's nearest to (49999.5, 49999.5).
        {"100000 x 100000 from its centre", kEx, h + ",0,0,100000,100000,000000,1,0", "299|199"},
        {"100000 x 100000 from the top left", kEx, h + ",-50000,-50000,50000,50000,000000,0,0",
         "0|0"},
        // Black, which the window lacks, lies only beyond it.
        {"1 x 100000 of black", kFinds, h + ",0,0,1,100000,000000,0,1", "-1|-1"},
        {"1 x 100000 of no match", kFinds, h + ",0,0,1,100000,123456,0,1", "-1|-1"},
        {"reversed", kFinds, h + ",300,200,0,0,000000", "False"},
        {"reversed across", kFinds, h + ",10,0,0,200,000000", "False"},
        {"reversed down", kFinds, h + ",0,10,300,0,000000", "False"},
        {"no width", kFinds, h + ",10,10,10,20,000000", "False"},
        {"no height", kFinds, h + ",10,10,20,10,000000", "False"},
        {"one pixel", kFinds, h + ",7,3,8,4," + ColorText(PatternColor(7, 3)), "7|3"},
    });
}

// The result tells how the similarity was read: 7|3 for an exact search, the first pixel in the
// search order for similarity 0, "False" for a refusal. The centre of 300 x 200 is 149.5,99.5;
// four pixels lie equally near it and 149|99 is the one taken first.
TEST_F(HostileInputTest, SimilarityTexts) {
    // Ends at the colour; the start from and the similarity under test are added in the loop.
    const std::string base = HandleText(window_) + ",0,0,300,200," + ColorText(PatternColor(7, 3));
    const struct {
        const char* similarity;
        const char* topLeft;  // what the order from the top left finds
        const char* center;   // and the order from the centre
    } cases[] = {
        // Not numbers: similarity 0, every pixel matches.
        {"nan", "0|0", "149|99"},
        {"inf", "0|0", "149|99"},
        {"-inf", "0|0", "149|99"},
        {"infinity", "0|0", "149|99"},
        {"NaN(1)", "0|0", "149|99"},
        {"0x1p0", "0|0", "149|99"},
        {"1e-309", "0|0", "149|99"},
        {"-8421504", "0|0", "149|99"},
        {"-1e309", "0|0", "149|99"},
        {"-3.4e38", "0|0", "149|99"},
        {"\"\"", "0|0", "149|99"},
        {"e5", "0|0", "149|99"},
        // Past the float range: tolerance below zero, refused.
        {"1e309", "False", "False"},
        {"3.5e38", "False", "False"},
        {"1e99999999999", "False", "False"},
        {"1.004", "False", "False"},
        // Exact: only the pixel itself.
        {"1", "7|3", "7|3"},
        {"1.0000001", "7|3", "7|3"},
        {"   1", "7|3", "7|3"},
        {"1,5", "7|3", "7|3"},
        {"1e0", "7|3", "7|3"},
        {"100e-2", "7|3", "7|3"},
        {"1.0000000000000001", "7|3", "7|3"},
    };
    // Each text runs with start from 0, the top left, and with 1, the centre. The comma in "1,5"
    // parts two fields, so the similarity there is 1 and the 5 is one field too many.
    for (const auto& c : cases) {
        Check({{c.similarity, kEx, base + ",0," + c.similarity, c.topLeft},
               {c.similarity, kEx, base + ",1," + c.similarity, c.center}});
    }
}

// The command must tell a missing window from a search without a match: "False" here, not "-1|-1".
// By the wrapping to 32 bits, 4294967295 is the same handle as -1.
TEST_F(HostileInputTest, HandlesThatNameNoWindow) {
    // Made and destroyed at once, for a handle that was real but names nothing by the time the
    // cases run.
    HWND gone = ui_->Create({400, 400, 20, 20});
    ui_->Destroy(gone);
    std::vector<HostileCase> cases;
    for (const std::string& handle :
         {std::string("0"), std::string("-1"), std::string("-2"), std::string("-3"),
          std::string("1"), std::string("65535"), std::string("2147483647"),
          std::string("-2147483648"), std::string("4294967295"), std::string("0x10010"),
          HandleText(gone), std::string("-") + HandleText(window_)}) {
        cases.push_back({"no such window", kPixel, handle + ",1,1", "False"});
        // Similarity 0 would let FindColorEx match any pixel if a window were read after all, so a
        // wrong handle taken for a real one shows up as a position.
        cases.push_back({"no such window", kFinds, handle + ",0,0,10,10,000000,0,0", "False"});
    }
    Check(cases);
}

// Windows the host may name that paint no picture of their own: the desktop,
// another process's window, answers whatever it holds; a window of no size
// holds nothing, so every pixel lies outside it: black to GetPixelColor, and
// no match to a search.
TEST_F(HostileInputTest, WindowsWithoutAPicture) {
    // No width and no height, yet a real window: its handle is accepted, so the search answers
    // "-1|-1" and not "False".
    HWND empty = ui_->Create({500, 500, 0, 0, -1, false});
    const std::string e = HandleText(empty), d = HandleText(GetDesktopWindow());
    Check({
        {"the desktop", kPixel, d + ",0,0", kAnyValid},
        {"the desktop", kFinds, d + ",0,0,10,10,000000,0,0", kAnyValid},
        {"a window of no size", kPixel, e + ",0,0", "000000"},
        {"a window of no size", kFinds, e + ",0,0,10,10,000000,0,0", "-1|-1"},
    });
    // The thread outlives this test, so the window made for it is taken down here.
    ui_->Destroy(empty);
}

}  // namespace
