// PixaloomConsole lint: a script checked against the plug-in's table without
// a call, each finding on the line it belongs to.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/console_here.h"
#include "tools/host/scripts/text_file.h"

namespace {

// One mistake of each kind a line, among lines that have none, with CR LF
// line ends: each named once, at its own line; the image module's commands
// checked by its table too.
TEST(ConsoleLintTest, OneLineForEachMistakeAtItsLine) {
    const std::string script =
        "# one mistake a line\r\n"
        "GetPixelColor(<h>,125,75) = F01818\r\n"
        "Nope(1,2)\r\n"
        "\r\n"
        "GetPixelColor(<h>,1\r\n"
        "GetPixelColor <h>,1,2 =\r\n"
        "GetPixelColor(<h>,1)\r\n"
        "FindColor(<h>,0,0,240,160,#FF0000)\r\n"
        "GetPixelColor(1234,1,1)\r\n"
        "FindColor(<h>,0,0,240,160,FF0000) = 200,20\r\n"
        "GetPixelColor(<h>,1,2) = FF000\r\n"
        "FindColorEx(<h>,0,0,240,160,FF0000,0,90)\r\n"
        "GetPixelColor(<h>,00000000000000125,75)\r\n"
        "FindColor(<h>,50,0,10,160,FF0000)\r\n"
        "FindCenterColor <h>,0,0,240,160,FF0000 = 59|130  match\r\n"
        "GetAreaChecksum(<h>,0,0,10,10)\r\n"
        "FindImage(<h>,0,0,240,160)\r\n";
    // A failed write ends the test here, as lint would otherwise read no script, or one left from
    // before.
    ASSERT_TRUE(WriteWholeFile("lint-mistakes.txt", script.data(), script.size()));
    const Outcome outcome = Console({"lint", "lint-mistakes.txt"});
    // An exit code, not a count: the script has 17 lines by coincidence, and the findings number
    // 12.
    EXPECT_EQ(17, outcome.code);
    // The findings are lint's result and go to the output stream, warnings included; run puts its
    // warnings on the error stream.
    EXPECT_EQ("", outcome.err);
    const std::string at = "lint-mistakes.txt:";
    EXPECT_EQ(at +
                  "3: unknown command: Nope (names are case-sensitive; the plug-in has "
                  "GetPixelColor, FindColor, FindCenterColor, FindColorEx, FindImage, FindImageEx, "
                  "CountColor, GetAreaChecksum)\n" +
                  at + "5: a call written NAME(ARGS) needs its closing ')' at the end\n" + at +
                  "6: nothing after '=': write the answer expected, or leave the '=' out\n" + at +
                  "7: warning: GetPixelColor: takes 3 arguments, the text has 2: y-coordinate "
                  "missing, read as 0\n" +
                  at +
                  "8: warning: FindColor: color \"#FF0000\" is read as 000000: the reading "
                  "stops at \"#\"\n" +
                  at +
                  "9: warning: GetPixelColor: window handle \"1234\" looks like a "
                  "placeholder: write a handle that PixaloomConsole windows lists, or <h> "
                  "and give the handle with run --handle\n" +
                  at +
                  "10: warning: FindColor: the answer expected, \"200,20\", is none "
                  "FindColor gives (x|y, -1|-1, or False): the line can never match\n" +
                  at +
                  "11: warning: GetPixelColor: the answer expected, \"FF000\", is none "
                  "GetPixelColor gives (six hex digits, BBGGRR, or False): the line can "
                  "never match\n" +
                  at +
                  "12: warning: FindColorEx: similarity \"90\" is read as 90 (the answer "
                  "is False): a similarity runs from 0 to 1, so for 90 % write 0.9\n" +
                  at +
                  "13: warning: GetPixelColor: x-coordinate \"00000000000000125\" is cut "
                  "to its first 15 characters, \"000000000000001\", which is read as 1\n" +
                  at +
                  "14: warning: FindColor: right 10 is less than left 50: the rectangle is "
                  "empty, the answer is False (no search runs right to left: swap them)\n" +
                  at +
                  "17: warning: FindImage: takes 6 arguments, the text has 5: image file "
                  "missing, read as no file (the answer is False)\n" +
                  "lint-mistakes.txt: 13 calls, 12 findings\n",
              outcome.out);
}

}  // namespace
