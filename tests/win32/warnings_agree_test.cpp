// The console's warnings against the plug-in's own answers: each warning
// names the value the plug-in uses, and the call with that value written
// as it reads gives the same answer; a warning that says the answer is
// False comes with False.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/console_here.h"
#include "tests/support/fixture_window.h"
#include "tests/support/plugin_under_test.h"
#include "tests/support/window_process.h"
#include "tools/example/example_window.h"
#include "tools/host/scripts/script_line.h"
#include "tools/host/scripts/text_file.h"

namespace {

// The answer of `call NAME ARGS`, and its warnings as the console writes them.
std::string Answer(const Outcome& outcome) {
    // The printed line is "NAME(ARGS) = RESULT" and a line break, and the result is what stands
    // between ") = " and that break. In "GetPixelColor(1,1,1) = False\n" the match is at 19 and
    // the size is 29, so 5 characters from 23 on are taken: "False". An argument with a bracket of
    // its own, such as rgb(255,0,0), does no harm, since its ")" is followed by another ")" and
    // not by " = ".
    const size_t equals = outcome.out.find(") = ");
    return equals == std::string::npos
               ? "(no answer)"
               : outcome.out.substr(equals + 4, outcome.out.size() - equals - 5);
}

// Runs each row of the table twice through the console: once as a user might mistype it, where the
// error stream and the answer are both compared, and once with the arguments written out as the
// warnings say they are read, where the answer alone is compared. Equal answers from both runs
// show that a warning describes the plug-in's real reading and not merely the console's idea of
// it.
TEST(WarningsAgreeTest, EachWarningNamesWhatThePluginUses) {
    FixtureThread ui;
    // The scene's client area is 240 x 160, hence the "0,0,240,160" in the rows. Most expected
    // answers are places or colors of its picture, so a change to the example window changes this
    // table too.
    const ExampleScene scene = CreateExampleScene(ui);
    const std::string h = HandleText(scene.window);
    // Created only to be destroyed, so that its value is a handle that did name a window. The
    // system may give a freed value out again: a window created after the Destroy below could make
    // <gone> name a live window, and the rows that expect False would then fail.
    HWND gone = ui.Create({600, 400, 20, 20});
    ui.Destroy(gone);
    // <gone>: a window closed since; <stand-in>: "<h>" as the console says it.
    const auto WithGone = [&gone](std::string text) {
        // Only the first marker is replaced, which is enough because no text of the table holds
        // <gone> twice. A text without the marker comes back unchanged, so every row can pass
        // through here. The 6 below is the length of "<gone>" and has to follow the marker if that
        // is renamed.
        const size_t at = text.find("<gone>");
        return at == std::string::npos ? text : text.replace(at, 6, HandleText(gone));
    };
    // Needed for the one warning that advises the user to write the console's own placeholder.
    // Written as plain "<h>" in the table, it would be turned into the window's handle like the
    // others, and the expected text would be wrong.
    const auto WithStandIn = [](std::string text) {
        const size_t at = text.find("<stand-in>");
        return at == std::string::npos ? text : text.replace(at, 10, kHandleStandIn);
    };
    // The F01818 square, as a template for the image commands; its name is
    // longer than 15 characters, as a path's slot holds.
    ASSERT_EQ(0, Console({"snapshot", h, "warnings-template.png", "--rect", "120,70,130,80"}).code);
    // In the pattern background a pixel's color tells its place: blue is 10, green the row and red
    // the column, all in hexadecimal. So for "<h>,,75" the answer 10004B means row 0 and column 75
    // (4B), which proves that the 75 moved up into the place of x. Likewise 104B01 is column 1 in
    // row 75, the x-coordinate left after the cut to 15 characters.
    const struct {
        const char* command;
        std::string arguments;  // <h>: the example window
        // In the order in which the console writes them, without the leading "warning: " and the
        // line break, which the loop adds. An empty list is a claim as well: the error stream must
        // then be empty, as for the FindImage row whose file and arguments are all in order.
        std::vector<std::string> warnings;
        // Has to give the same answer as the arguments above, so it holds the value and not the
        // user's spelling: 000000 for "#FF0000", or 1215752191 for 99999999999, which is what
        // remains after taking away 23 times 4294967296. Where the plug-in treats a value like
        // another one, that other one may stand here: 0 for a similarity of -0.5, 1 for 1.003.
        std::string read;  // the arguments written as the warnings say they read
        std::string answer;
    } cases[] = {
        {"GetPixelColor",
         "<h> 125 75",
         {"GetPixelColor: takes 3 arguments, the text has 1: x-coordinate missing, read as 0; "
          "y-coordinate missing, read as 0",
          "GetPixelColor: window handle \"<h> 125 75\" is read as <h>: the reading stops at \" \""},
         "<h>,0,0",
         "100000"},
        {"FindColorEx",
         "<h>,0,0,240,160,FF0000,0,0,9",
         {"FindColorEx: takes 8 arguments, the text has 9: the 9th on are ignored",
          "FindColorEx: similarity 0 and the argument after it, 9, look like 0,9 with a decimal "
          "comma: the similarity is read as 0 (every color matches); write 0.9"},
         "<h>,0,0,240,160,FF0000,0,0",
         "0|0"},
        {"FindColor",
         "<h>,0,0,240,160,#FF0000",
         {"FindColor: color \"#FF0000\" is read as 000000: the reading stops at \"#\""},
         "<h>,0,0,240,160,000000",
         "90|130"},
        {"FindColor",
         "<h>,0,0,240,160,0x0000FF",
         {"FindColor: color \"0x0000FF\" is read as 0000FF: the 0x is skipped, and the digits are "
          "BBGGRR (FF0000 is blue), not RRGGBB"},
         "<h>,0,0,240,160,0000FF",
         "10|130"},
        {"FindColor",
         "<h>,0,0,240,160,rgb(255,0,0)",
         {"FindColor: takes 6 arguments, the text has 8: the 7th on are ignored",
          "FindColor: color \"rgb(255\" is read as 000000: the reading stops at \"r\""},
         "<h>,0,0,240,160,000000",
         "90|130"},
        {"FindColor",
         "<h>,0,0,240,160,0000 FF",
         {"FindColor: color \"0000 FF\" is read as 000000: the reading stops at \" \""},
         "<h>,0,0,240,160,000000",
         "90|130"},
        {"FindColor",
         "<h>,0,0,240,160",
         {"FindColor: takes 6 arguments, the text has 5: color missing, read as 000000"},
         "<h>,0,0,240,160,000000",
         "90|130"},
        {"FindColor",
         "<h>,0,0,240,160,\"\"",
         {"FindColor: color \"\" is empty: read as 000000 (black)"},
         "<h>,0,0,240,160,000000",
         "90|130"},
        {"FindColor",
         "<h>,0,0,240,160,FF00GG",
         {"FindColor: color \"FF00GG\" is read as 00FF00: the reading stops at \"G\""},
         "<h>,0,0,240,160,00FF00",
         "30|130"},
        {"FindColor",
         "<h>,0,0,240,160,FF0000FF",
         {"FindColor: color \"FF0000FF\" is read as FFFFFF: a value beyond 7FFFFFFF is held at "
          "7FFFFFFF, and only the low six digits count"},
         "<h>,0,0,240,160,FFFFFF",
         "70|130"},
        {"FindColor",
         "<h>,0,0,240,160,16711680",
         {"FindColor: color \"16711680\" is read as 711680: only the low six of its 8 digits count "
          "(the digits are hexadecimal: 16711680 in decimal is FF0000)"},
         "<h>,0,0,240,160,711680",
         "-1|-1"},
        {"FindColor",
         "<h>,0,0,240,160,2100203",
         {"FindColor: color \"2100203\" is read as 100203: only the low six of its 7 digits count "
          "(the digits are hexadecimal: 2100203 in decimal is 200BEB)"},
         "<h>,0,0,240,160,100203",
         "3|2"},
        {"FindColor",
         "<h>,0,0,240,160,000000000FF000000",
         {"FindColor: color \"000000000FF000000\" is cut to its first 15 characters, "
          "\"000000000FF0000\", which is read as FF0000"},
         "<h>,0,0,240,160,FF0000",
         "200|20"},
        {"FindColor",
         "<h>,0,0,240,160,-1",
         {"FindColor: color \"-1\" is read as -1: a negative color is refused, the answer is "
          "False"},
         "<h>,0,0,240,160,-1",
         "False"},
        {"FindColorEx",
         "<h>,0,40,240,160,FF0000,center,0.9",
         {"FindColorEx: start from \"center\" is read as 0: the reading stops at \"c\" (from the "
          "top-left)"},
         "<h>,0,40,240,160,FF0000,0,0.9",
         "120|70"},
        {"FindColorEx",
         "<h>,0,0,240,160,FF0000,2,0.9",
         {"FindColorEx: start from \"2\" is read as 2: only 0 (from the top-left) and 1 (from the "
          "centre) search, the answer is False"},
         "<h>,0,0,240,160,FF0000,2,0.9",
         "False"},
        {"FindColorEx",
         "<h>,0,40,240,160,FF0000,1,\"0,9\"",
         {"FindColorEx: similarity \"0,9\" is read as 0 (every color matches): the reading stops "
          "at \",\""},
         "<h>,0,40,240,160,FF0000,1,0",
         "119|99"},
        {"FindColorEx",
         "<h>,0,40,240,160,FF0000,1,\"\"",
         {"FindColorEx: similarity \"\" is empty: read as 0 (every color matches)"},
         "<h>,0,40,240,160,FF0000,1,0",
         "119|99"},
        {"FindColorEx",
         "<h>,0,0,240,160,FF0000,0,1.5x",
         {"FindColorEx: similarity \"1.5x\" is read as 1.5 (the answer is False): the reading "
          "stops at \"x\"; a similarity runs from 0 to 1"},
         "<h>,0,0,240,160,FF0000,0,1.5",
         "False"},
        {"FindColorEx",
         "<h>,0,0,240,160,FF0000,0,90",
         {"FindColorEx: similarity \"90\" is read as 90 (the answer is False): a similarity runs "
          "from 0 to 1, so for 90 % write 0.9"},
         "<h>,0,0,240,160,FF0000,0,90",
         "False"},
        {"FindColorEx",
         "<h>,0,0,240,160,FF0000,1,10",
         {"FindColorEx: similarity \"10\" is read as 10 (the answer is False): a similarity runs "
          "from 0 to 1, so for 10 % write 0.1"},
         "<h>,0,0,240,160,FF0000,1,10",
         "False"},
        {"FindColorEx",
         "<h>,0,40,240,160,FF0000,1,-0.5",
         {"FindColorEx: similarity \"-0.5\" is read as -0.5 (every color matches): a similarity "
          "runs from 0 to 1"},
         "<h>,0,40,240,160,FF0000,1,0",
         "119|99"},
        {"FindColorEx",
         "<h>,0,0,240,160,FF0000,0,1.003",
         {"FindColorEx: similarity \"1.003\" is read as 1.003 (the color exactly, as 1): a "
          "similarity runs from 0 to 1"},
         "<h>,0,0,240,160,FF0000,0,1",
         "200|20"},
        {"GetPixelColor",
         "99999999999,1,1",
         {"GetPixelColor: window handle \"99999999999\" is read as 1215752191: beyond 32 bits the "
          "value wraps around, to another window",
          "GetPixelColor: window handle 1215752191 names no window, the answer is False (the "
          "window has closed, or the handle is none that PixaloomConsole windows lists)"},
         "1215752191,1,1",
         "False"},
        {"GetPixelColor",
         "<h>x,125,75",
         {"GetPixelColor: window handle \"<h>x\" is read as <h>: the reading stops at \"x\""},
         "<h>,125,75",
         "F01818"},
        {"GetPixelColor",
         "<h>,2.5,3",
         {"GetPixelColor: x-coordinate \"2.5\" is read as 2: the reading stops at \".\""},
         "<h>,2,3",
         "100302"},
        {"GetPixelColor",
         "<h>,2147483648,3",
         {"GetPixelColor: x-coordinate \"2147483648\" is read as -2147483648: beyond 32 bits the "
          "value wraps around"},
         "<h>,-2147483648,3",
         "000000"},
        {"GetPixelColor",
         "<h>,-,3",
         {"GetPixelColor: x-coordinate \"-\" is read as 0: no digits"},
         "<h>,0,3",
         "100300"},
        {"GetPixelColor",
         "<h>,,75",
         {"GetPixelColor: takes 3 arguments, the text has 2: y-coordinate missing, read as 0",
          "GetPixelColor: an empty argument between commas vanishes: the arguments after it move "
          "up one place (\"\" is an empty argument that stays)"},
         "<h>,75,0",
         "10004B"},
        {"GetPixelColor",
         "<h>,00000000000000125,75",
         {"GetPixelColor: x-coordinate \"00000000000000125\" is cut to its first 15 characters, "
          "\"000000000000001\", which is read as 1"},
         "<h>,1,75",
         "104B01"},
        {"GetPixelColor",
         "1234,10,10",
         {"GetPixelColor: window handle 1234 names no window, the answer is False; 1234 looks "
          "like a placeholder: write a handle that PixaloomConsole windows lists, or <stand-in> "
          "and give the handle with run --handle"},
         "1234,10,10",
         "False"},
        {"GetPixelColor",
         "<gone>,1,1",
         {"GetPixelColor: window handle <gone> names no window, the answer is False (the window "
          "has closed, or the handle is none that PixaloomConsole windows lists)"},
         "0,1,1",
         "False"},
        {"FindColor",
         "<h>,50,0,10,160,FF0000",
         {"FindColor: right 10 is less than left 50: the rectangle is empty, the answer is False "
          "(no search runs right to left: swap them)"},
         "<h>,50,0,10,160,FF0000",
         "False"},
        {"FindColor",
         "<h>,50,50,50,60,FF0000",
         {"FindColor: right 50 is left 50: the rectangle is empty, the answer is False (right is "
          "exclusive: right 51 takes in column 50)"},
         "<h>,50,50,50,60,FF0000",
         "False"},
        {"FindCenterColor",
         "<h>,0,100,240,50,FF0000",
         {"FindCenterColor: bottom 50 is less than top 100: the rectangle is empty, the answer is "
          "False (no search runs bottom to top: swap them)"},
         "<h>,0,100,240,50,FF0000",
         "False"},
        {"CountColor",
         "<h>,0,0,240,160,FF0000,90",
         {"CountColor: similarity \"90\" is read as 90 (the answer is False): a similarity runs "
          "from 0 to 1, so for 90 % write 0.9"},
         "<h>,0,0,240,160,FF0000,90",
         "False"},
        {"CountColor",
         "<h>,0,0,240,160,#FF0000,1",
         {"CountColor: color \"#FF0000\" is read as 000000: the reading stops at \"#\""},
         "<h>,0,0,240,160,000000,1",
         "100"},
        {"GetAreaChecksum",
         "<h>,0,100,240",
         {"GetAreaChecksum: takes 5 arguments, the text has 4: bottom missing, read as 0",
          "GetAreaChecksum: bottom 0 is less than top 100: the rectangle is empty, the answer is "
          "False (no search runs bottom to top: swap them)"},
         "<h>,0,100,240,0",
         "False"},
        {"FindImage",
         "<h>,0,0,240,160,warnings-template.png",
         {},
         "<h>,0,0,240,160,warnings-template.png",
         "120|70"},
        {"FindImage",
         "<h>,0,0,240,160",
         {"FindImage: takes 6 arguments, the text has 5: image file missing, read as no file (the "
          "answer is False)"},
         "<h>,0,0,240,160,\"\"",
         "False"},
        {"FindImageEx",
         "<h>,0,0,240,160,warnings-template.png,0,1,-1",
         {"FindImageEx: transparent color \"-1\" is read as -1: a negative color names none, no "
          "pixel is left out"},
         "<h>,0,0,240,160,warnings-template.png,0,1,\"\"",
         "120|70"},
        {"FindImageEx",
         "<h>,0,0,240,160,warnings-template.png,0,0,9",
         {"FindImageEx: similarity 0 and the argument after it, 9, look like 0,9 with a decimal "
          "comma: the similarity is read as 0 (every color matches); write 0.9"},
         "<h>,0,0,240,160,warnings-template.png,0,0,\"\"",
         "0|0"},
        // What only the file system knows: why the file gives no picture.
        {"FindImage",
         "<h>,0,0,240,160,no-such-template.png",
         {"FindImage: image file \"no-such-template.png\" gives no picture: no such file, the "
          "answer is False"},
         "<h>,0,0,240,160,no-such-template.png",
         "False"},
        {"FindImageEx",
         "<h>,0,0,240,160,.,1,0.9",
         {"FindImageEx: takes 9 arguments, the text has 8: transparent color missing, read as none",
          "FindImageEx: image file \".\" gives no picture: a folder, not a file, the answer is "
          "False"},
         "<h>,0,0,240,160,.,1,0.9,\"\"",
         "False"},
        {"FindImage",
         "<gone>,0,0,10,10,warnings-template.png",
         {"FindImage: window handle <gone> names no window, the answer is False (the window has "
          "closed, or the handle is none that PixaloomConsole windows lists)"},
         "0,0,0,10,10,warnings-template.png",
         "False"},
    };
    // The rows are independent of each other and none stops the loop: a failed EXPECT prints the
    // row's arguments, by which it is found in the table, and the next row still runs.
    for (const auto& c : cases) {
        // The same replacement of <h> and <gone> is made in the arguments and in the expected
        // warnings, because the console quotes the arguments back with the real handle values in
        // them.
        const std::string arguments = WithHandle(WithGone(c.arguments), h);
        // Run without --quiet, so that the warnings reach the error stream. Only the two streams
        // are compared here; the exit code is not.
        const Outcome outcome = Console({"call", c.command, arguments});
        std::string warnings;
        // WithStandIn has to come last. The text it puts in is the console's "<h>", and
        // WithHandle, run after it, would replace that with the handle. WithHandle must also
        // replace more than one marker in a text, as the row for "<h> 125 75" names the handle
        // twice in one warning.
        for (const std::string& warning : c.warnings)
            warnings += "warning: " + WithStandIn(WithHandle(WithGone(warning), h)) + "\n";
        // Compares the whole error stream, so a warning too many, one missing or two in another
        // order fails the row just as a changed word does.
        EXPECT_EQ(warnings, outcome.err) << c.arguments;
        EXPECT_EQ(c.answer, Answer(outcome)) << c.arguments;
        // c.read does not go through WithGone, so the rows about the closed window write the
        // handle 0 there, which names no window either and gives False as well. With --quiet the
        // second run is there for its answer alone; its error stream is not looked at.
        const Outcome read = Console({"--quiet", "call", c.command, WithHandle(c.read, h)});
        EXPECT_EQ(c.answer, Answer(read)) << c.read;
        // Holds the table to its own word: it searches the expected warnings, and the comparisons
        // above tie those and the answer to what the console printed. It also catches the form in
        // brackets, "(the answer is False)". It works in one direction only, as a row that expects
        // False without such a warning would pass here.
        if (warnings.find("the answer is False") != std::string::npos) {
            EXPECT_EQ("False", c.answer) << c.arguments;
        }
    }
}

// Under Wine a window of another process paints nothing: its False is
// explained once a run, on the error stream, and never for our own windows.
TEST(WarningsAgreeTest, FalseForAWindowOfAnotherProcessIsExplainedOnce) {
    // Has to live until the last run below: the window stays open only as long as its process
    // does, and a closed window would bring the warning about a handle that names no window
    // instead.
    WindowProcess other;
    ASSERT_TRUE(IsWindow(other.window()));
    FixtureThread ui;
    // The second window belongs to the test's own process. It is the counterpart that must answer
    // with its color and bring no explanation, although it is asked between the two calls on the
    // other window.
    const std::string o = HandleText(other.window()),
                      ours = HandleText(ui.Create({60, 80, 50, 40}));
    // The other window is asked twice, by two different commands, so that "once" is tested across
    // commands and not just for a repeated line. The last line looks for 000000 on purpose: if the
    // empty picture were taken for a black one, the answer would be 0|0 instead of False.
    const std::string script = "GetPixelColor " + o + ",1,1\nGetPixelColor " + ours +
                               ",1,1\nFindColor " + o + ",0,0,200,150,000000\n";
    // Written into the current folder under the name that the run is given next. The console puts
    // that name in front of its warnings, so the expected text below has to change along with it.
    ASSERT_TRUE(WriteWholeFile("run-other-process.txt", script.data(), script.size()));
    Outcome outcome = Console({"run", "run-other-process.txt"});
    // The script's lines state no answer to expect, so a False is no failure of the run: all three
    // lines count as passed and the exit code is 0.
    EXPECT_EQ(0, outcome.code);
    // 100101 is the pattern color at (1, 1): blue 10, row 1, column 1. It shows that the call
    // reached a window that paints, so the False on either side of it comes from the other process
    // and not from the call.
    EXPECT_EQ("GetPixelColor(" + o + ",1,1) = False\nGetPixelColor(" + ours +
                  ",1,1) = 100101\nFindColor(" + o +
                  ",0,0,200,150,000000) = False\n3 passed, 0 failed, 0 not run\n",
              outcome.out);
    EXPECT_EQ("run-other-process.txt:1: warning: GetPixelColor: window " + o +
                  " belongs to another process, and under Wine such a window paints nothing into "
                  "its picture: the commands answer False for it (PixaloomConsole example opens "
                  "a window in the console's own process to try calls on)\n",
              outcome.err);
    // A new run, for which the explanation would be due again, so an empty error stream shows that
    // --quiet holds it back and not that it was already given.
    outcome = Console({"--quiet", "run", "run-other-process.txt"});
    EXPECT_EQ("", outcome.err);
}

}  // namespace
