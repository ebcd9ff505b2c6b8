// PixaloomConsole example as a new user tries it under Wine, where only the
// console's own windows paint: the console's commands typed in on the
// example window, each with real output, and the pictures they write
// (check_snapshots.py reads them back), until exit ends it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/console_process.h"
#include "tools/host/scripts/text_file.h"

namespace {

// `check` sets the window beside the screen: alone in the run, as windows
// of other test programs would come between.
TEST(ExampleOnScreenTest, ConsoleCommandsRunOnItsWindow) {
    // The first line expects no answer, so it passes once it has been called; the second must
    // match. That gives the script its own tally, "2 passed", while the outer count takes the
    // whole run as one command.
    const std::string script =
        "GetPixelColor <h>,125,75\nFindColor <h>,0,0,240,160,FF0000 = 200|20\n";
    ASSERT_TRUE(WriteWholeFile("example-script.txt", script.data(), script.size()));
    // Pictures left by an earlier run could otherwise be read back as if this run had written
    // them. The result is ignored, since the files may not exist yet.
    for (const char* file : {"example-client.png", "example-rect-mark.png"}) std::remove(file);
    const ProcessOutcome outcome =
        RunConsoleProgram("example",
                          "windows --title \"PIXALOOM EXAMPLE\"\n"
                          "snapshot <h> example-client.png --client\n"
                          "snapshot <h> example-rect-mark.png --rect 110,60,140,90 --mark 125,75\n"
                          "check <h>\n"
                          "call FindColorEx(<h>,0,0,240,160,FF0000,\"\",0.9) = 200|20\n"
                          "run example-script.txt\n"
                          "example\n"
                          "info\n"
                          "exit\n"
                          "Nope(1)\n");
    EXPECT_EQ(2u, outcome.code) << "the nested example's refusal\n" << outcome.err;
    unsigned long handle = 0;
    ASSERT_EQ(1, std::sscanf(outcome.out.c_str(), "Example window %lu,", &handle)) << outcome.out;
    const std::string h = std::to_string(handle);
    // Skips the two heading lines: the inner find ends the first, the outer one the second. With
    // fewer than two line breaks npos + 1 wraps to 0, and the whole output is compared.
    const size_t linesAt = outcome.out.find('\n', outcome.out.find('\n') + 1) + 1;
    const std::string out = outcome.out.substr(linesAt);
    // The handle varies, so spaces fill its column to 11 characters. The sizes follow from the
    // rectangles: 168 + 80 = 248 and 487 - 300 = 187 for the picture, 140 - 110 = 30 for the
    // marked cut.
    const std::string expected =
        "handle     window rectangle         client offset client size class \"title\"\n" + h +
        std::string(11 - h.size(), ' ') +
        "-80,300,168,487          4,23          240 x 160   PixaloomPaintedWindow \"Pixaloom "
        "example\"\n"
        "example-client.png: 240 x 160 pixels of client rectangle 0,0,240,160 of window " +
        h +
        "\n"
        "example-rect-mark.png: 30 x 30 pixels of client rectangle 110,60,140,90 of window " +
        h + "\nwindow " + h +
        ": PixaloomPaintedWindow \"Pixaloom example\", client area 240 x 160\n"
        "scale: 96 dots per inch (100 %), per-monitor DPI-aware, as the screen; client "
        "coordinates are the window's own pixels\n"
        "picture: 248 x 187 pixels, client area at 4,23\n"
        "screen: 18240 client pixels uncovered on the screen, 0 of them differing from the "
        "picture\n"
        "readable: the commands read what the window paints of itself\n"
        "FindColorEx(<h>,0,0,240,160,FF0000,\"\",0.9) = 200|20  match\n"
        "GetPixelColor(<h>,125,75) = F01818\n"
        "FindColor(<h>,0,0,240,160,FF0000) = 200|20  match\n"
        "2 passed, 0 failed, 0 not run\n";
    EXPECT_EQ(expected, out.substr(0, expected.size())) << out;
    EXPECT_NE(std::string::npos, out.find("\ncommands: 4\n", expected.size())) << out;
    // Seven pass: windows, two snapshots, check, call, run and info. The nested example fails, and
    // exit is not counted. Comparing the position from rfind proves that nothing follows the
    // tally.
    const std::string tally = "\n7 passed, 1 failed, 0 not run\n";
    EXPECT_EQ(out.size() - tally.size(), out.rfind(tally)) << out;
    EXPECT_EQ(
        "line 5: warning: FindColorEx: start from \"\" is empty: read as 0 (from the "
        "top-left)\n"
        "line 7: PixaloomConsole: example: the example window is open already, as <h>\n"
        "line 7: (PixaloomConsole --help shows the usage)\n",
        outcome.err);
}

}  // namespace
