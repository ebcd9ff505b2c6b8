// PixaloomConsole: its command line, exit codes and subcommands, run in this
// process (where fixture windows can paint themselves for a snapshot), and
// the program itself as a script would start it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "console_test_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/console_here.h"
#include "tests/support/console_process.h"
#include "tests/support/fixture_window.h"
#include "tests/support/hex_text.h"
#include "tests/support/plugin_under_test.h"
#include "tests/support/scratch_folder.h"
#include "tools/host/scripts/text_file.h"
#include "tools/host/verbs/call_lines.h"
#include "tools/host/verbs/console.h"
#include "tools/host/verbs/console_numbers.h"
#include "tools/host/verbs/console_verbs.h"
#include "tools/host/windows/window_list.h"

namespace {

// Allocations of more bytes than this fail, as in a 32-bit program whose
// address space has no room left; lowered by the out-of-memory case alone.
size_t largestAllocation = SIZE_MAX;

}  // namespace

// Replacing the global allocation function takes effect for the whole test program, so it stands
// outside the unnamed namespace. Array new and the standard containers reach it through their
// defaults. While largestAllocation is SIZE_MAX no request is refused for its size, and the cases
// that leave it alone run on plain malloc.
void* operator new(size_t size) {
    void* memory = size <= largestAllocation ? std::malloc(size == 0 ? 1 : size) : nullptr;
    // malloc(0) may return null, which the check below would take for a failure, so an empty
    // request asks for one byte. A request over the limit skips malloc and gets the same null, so
    // both kinds of failure end in the one bad_alloc.
    if (memory == nullptr) throw std::bad_alloc();
    return memory;
}
// The memory comes from malloc, so it has to go back through free. Both forms are replaced because
// the compiler may call the one with a size wherever it knows the type; leaving that one out would
// rest on how the library's default forwards.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }

// The fixture's static members need one definition in the program. They are shared by the cases of
// ConsoleTest, so a case that changed or closed one of these windows would be felt by the cases
// after it.
FixtureThread* ConsoleTest::ui_ = nullptr;
HWND ConsoleTest::pattern_ = nullptr;
HWND ConsoleTest::framed_ = nullptr;

// A DLL of the system folder, by its full path.
std::string SystemFile(const char* name) {
    // GetSystemDirectoryA returns the length without the terminating null, so the string is built
    // from just that many characters. The folder comes without a backslash at its end, hence the
    // one added before the name.
    char folder[MAX_PATH];
    const UINT length = GetSystemDirectoryA(folder, sizeof(folder));
    return std::string(folder, length) + "\\" + name;
}

// Builds the whole error text of a refused command line: the program's name, the reason and the
// hint on the usage. The result ends in a line break, which makes the table in
// ExitCodesAndWhatIsWrong compare it with all of stderr and not look for it as a part.
std::string Refusal(const std::string& what) {
    return "PixaloomConsole: " + what + "\n(PixaloomConsole --help shows the usage)\n";
}

namespace {

// Runs a table of command lines through the console in this process and checks the exit code and
// both streams of each. The codes seen here are 0 for done, 1 for a mismatch, 2 for a wrong
// command line, 3 and 4 for a plug-in that does not load or lacks an export, 5 for an unknown
// command, 7 for a file and 10 for a window.
TEST_F(ConsoleTest, ExitCodesAndWhatIsWrong) {
    // The window's handle as decimal text, the form the console accepts; 0x10 is refused below.
    // Its pixels tell where they were read: point 1,2 answers 100201 and point 3,4 answers 100403,
    // with y in the middle pair of digits and x in the last.
    const std::string h = HandleText(pattern_);
    // The tail of the message on an unknown plug-in command. It names the commands of both
    // modules, Pixaloom.dll's four and then PixaloomImage.dll's four, and its closing line break
    // makes the comparison cover all of stderr.
    const std::string commands =
        " (names are case-sensitive; the plug-in has GetPixelColor, FindColor, FindCenterColor, "
        "FindColorEx, FindImage, FindImageEx, CountColor, GetAreaChecksum)\n";
    // The tail of the message on an unknown console command. It has no line break of its own since
    // Refusal adds one. A new subcommand has to be added here too, or the bogus and Info cases
    // fail.
    const std::string verbs =
        " (the console's: info, call, run, lint, example, windows, snapshot, check, selftest)";
    // An empty `out` or `err` asks for nothing by itself, as a search for an empty text succeeds
    // at position 0. A case that exits with 0 is the exception: its stderr must be empty, which
    // the loop below checks apart.
    const struct {
        std::vector<std::string> arguments;
        int code;
        std::string out;  // expected in stdout
        std::string err;  // expected in stderr, or all of it when it ends in a line break
    } cases[] = {
        {{"--help"}, 0, "usage: PixaloomConsole", ""},
        {{"-h"}, 0, "usage: PixaloomConsole", ""},
        {{"/?"}, 0, "usage: PixaloomConsole", ""},
        {{"help"}, 0, "usage: PixaloomConsole", ""},
        {{"--quiet", "--plugin", "no-such-plugin.dll", "--help"}, 0, "usage: PixaloomConsole", ""},
        {{}, 2, "", "usage: PixaloomConsole"},
        {{"bogus"}, 2, "", Refusal("unknown console command bogus" + verbs)},
        {{"Info"}, 2, "", Refusal("unknown console command Info" + verbs)},
        {{"info", "extra"}, 2, "", Refusal("info takes nothing, not also: extra")},
        {{"call"}, 2, "", Refusal("call: NAME and ARGS missing")},
        {{"call", "GetPixelColor"}, 2, "", "call: ARGS missing after GetPixelColor"},
        {{"call", "GetPixelColor(1,2"},
         2,
         "",
         Refusal("call: a call written NAME(ARGS) needs its closing ')' at the end")},
        {{"call", "GetPixelColor(1,2,3)", "="},
         2,
         "",
         Refusal("call: nothing after '=': write the answer expected, or leave the '=' out")},
        {{"call", "# GetPixelColor", "1,2,3"},
         2,
         "",
         Refusal("call: NAME missing before # GetPixelColor")},
        {{"run"}, 2, "", Refusal("run: FILE missing")},
        {{"run", "a.txt", "b.txt"}, 2, "", Refusal("run takes FILE, not also: b.txt")},
        {{"run", "a.txt", "--handle"}, 2, "", Refusal("run: --handle needs the HANDLE")},
        {{"run", "--handle", "0x10", "a.txt"},
         2,
         "",
         "run --handle: HANDLE must be a window handle in decimal"},
        {{"run", "--handle", h}, 2, "", Refusal("run: FILE missing")},
        {{"lint"}, 2, "", Refusal("lint: FILE missing")},
        {{"lint", "no-such-script.txt"}, 7, "", "cannot read no-such-script.txt: No such file"},
        // <h> stands for no handle here: the call is not made.
        {{"call", "GetPixelColor(<h>,1,2)"},
         2,
         "",
         "not run: <h> stands for a window handle, and none was given (run FILE --handle HANDLE "
         "gives one; in PixaloomConsole example <h> is the example window)\n"},
        {{"example", "x"}, 2, "", Refusal("example takes nothing, not also: x")},
        {{"--plugin"}, 2, "", Refusal("--plugin: the DLL's path is missing")},
        {{"--plugin", "Pixaloom.dll"}, 2, "", "usage:"},
        {{"windows", "--title"}, 2, "", Refusal("windows: --title needs the TEXT to look for")},
        {{"windows", "example"}, 2, "", Refusal("windows: unknown option example")},
        {{"snapshot"}, 2, "", Refusal("snapshot: HANDLE and FILE missing")},
        {{"snapshot", h}, 2, "", Refusal("snapshot: FILE missing")},
        {{"snapshot", h, "x.png", "y.png"},
         2,
         "",
         Refusal("snapshot takes HANDLE FILE, not also: y.png")},
        {{"snapshot", "0x10", "x.png"},
         2,
         "",
         Refusal("snapshot: HANDLE must be a window handle in decimal (as `windows` lists them, or "
                 "signed), not 0x10")},
        {{"snapshot", h, "x.jpg"},
         2,
         "",
         Refusal("snapshot: FILE must end in .png or .bmp, not x.jpg")},
        {{"snapshot", h, "png"}, 2, "", "FILE must end in .png or .bmp, not png"},
        {{"snapshot", h, "x.png", "--rect", "1,2,3"},
         2,
         "",
         "--rect wants L,T,R,B, four whole numbers in client coordinates, not 1,2,3"},
        {{"snapshot", h, "x.png", "--rect", "5,0,5,9"}, 2, "", "--rect 5,0,5,9 is empty"},
        {{"snapshot", h, "x.png", "--rect", "0,0,100000,100000"},
         2,
         "",
         Refusal("snapshot: --rect 0,0,100000,100000 is too large: 100000 x 100000 pixels, more "
                 "than the 67108864 a snapshot holds")},
        // Each side 2^32 - 1: their product overflows 64 bits.
        {{"snapshot", h, "x.png", "--rect", "-2147483648,-2147483648,2147483647,2147483647"},
         2,
         "",
         Refusal("snapshot: --rect -2147483648,-2147483648,2147483647,2147483647 is too large: "
                 "4294967295 x 4294967295 pixels, more than the 67108864 a snapshot holds")},
        {{"snapshot", h, "x.png", "--rect", "2147483647,0,-2147483648,1"},
         2,
         "",
         "--rect 2147483647,0,-2147483648,1 is empty"},
        // A handle of eleven digits is beyond 32 bits: refused, never wrapped
        // to another window.
        {{"snapshot", "99999999999", "x.png"},
         2,
         "",
         "snapshot: HANDLE must be a window handle in decimal (as `windows` lists them, or "
         "signed), not 99999999999"},
        {{"check", "99999999999"}, 2, "", "check: HANDLE must be a window handle in decimal"},
        {{"snapshot", h, "x.png", "--mark"},
         2,
         "",
         Refusal("snapshot: --mark needs its value, X,Y")},
        {{"snapshot", h, "x.png", "--mark", "1;2"}, 2, "", "--mark wants X,Y"},
        {{"snapshot", "--client", h, "x.png", "--rect", "0,0,1,1"},
         2,
         "",
         Refusal("snapshot: --client and --rect exclude each other")},
        {{"snapshot", h, "x.png", "--size"}, 2, "", Refusal("snapshot: unknown option --size")},
        {{"--plugin", "no-such-plugin.dll", "info"}, 3, "", "\\no-such-plugin.dll (error 126: "},
        {{"--plugin", SystemFile("version.dll"), "info"},
         4,
         "",
         "lacks one of the four plug-in exports"},
        {{"call", "NoSuch", "1"}, 5, "", "unknown command: NoSuch" + commands},
        {{"call", "getpixelcolor", "0,1,1"}, 5, "", "unknown command: getpixelcolor" + commands},
        {{"run", "no-such-script.txt"}, 7, "", "cannot read no-such-script.txt: No such file"},
        {{"snapshot", h, "no-such-folder/x.png"},
         7,
         "",
         "cannot write no-such-folder/x.png: No such file"},
        // Windows would open the device, and write no file.
        {{"snapshot", h, "NUL.png"},
         7,
         "",
         "cannot write NUL.png: NUL names a device on Windows, not a file; choose another name\n"},
        {{"snapshot", h, "pictures\\com1.BMP"}, 7, "", "com1.BMP: COM1 names a device"},
        {{"snapshot", "0", "x.png"}, 10, "", "cannot capture window 0: no such window\n"},
        {{"check"}, 2, "", Refusal("check: HANDLE missing")},
        {{"check", h, "x"}, 2, "", Refusal("check takes HANDLE, not also: x")},
        {{"check", "0x10"}, 2, "", "check: HANDLE must be a window handle in decimal"},
        {{"check", "0"}, 10, "not readable: no such window\n", ""},
        // "False" is a result, not a failure.
        {{"--quiet", "call", "GetPixelColor", "0,1,1"}, 0, "GetPixelColor(0,1,1) = False\n", ""},
        // A line quoted whole, as a script holds it.
        {{"call", "GetPixelColor " + h + ",1,2 = 100201"},
         0,
         "GetPixelColor(" + h + ",1,2) = 100201  match\n",
         ""},
        {{"call", "GetPixelColor "}, 2, "", "call: ARGS missing after GetPixelColor "},
        // Words are joined back with single spaces, as the guide writes calls.
        {{"call", "GetPixelColor", h + ",", "1,", "2"},
         0,
         "GetPixelColor(" + h + ", 1, 2) = 100201\n",
         ""},
        {{"--quiet", "call", "GetPixelColor", ""}, 0, "GetPixelColor() = False\n", ""},
        // With the answer expected, as the inspector copies a call.
        {{"call", "GetPixelColor(" + h + ",1,2)", "=", "100201"},
         0,
         "GetPixelColor(" + h + ",1,2) = 100201  match\n",
         ""},
        // Only the whole answer matches.
        {{"call", "GetPixelColor", h + ",1,2", "=", "10020"},
         1,
         "GetPixelColor(" + h + ",1,2) = 100201  MISMATCH, expected 10020\n",
         ""},
        {{"call", "GetPixelColor", h + ",1,2", "=", "000000"},
         1,
         "GetPixelColor(" + h + ",1,2) = 100201  MISMATCH, expected 000000\n",
         ""},
        // Neither needs the plug-in.
        {{"--plugin", "no-such-plugin.dll", "windows"}, 0, "handle", ""},
        {{"--plugin", "no-such-plugin.dll", "snapshot", h, "snapshot-any.bmp"}, 0, "300 x 200", ""},
    };
    for (const auto& c : cases) {
        // The arguments joined with spaces serve only to name the case in a failure message. The
        // console gets the vector itself, so an empty argument or one with spaces inside arrives
        // as written in the table.
        std::string line;
        for (const std::string& argument : c.arguments) line += " " + argument;
        const Outcome outcome = Console(c.arguments);
        EXPECT_EQ(c.code, outcome.code) << line;
        EXPECT_NE(std::string::npos, outcome.out.find(c.out)) << line << "\n" << outcome.out;
        // A text ending in a line break is the whole message: an extra warning or a second
        // complaint fails the case. One without it, such as "usage:", may stand anywhere in
        // stderr, which suits messages holding a full path or the system's own wording.
        if (!c.err.empty() && c.err.back() == '\n') {
            EXPECT_EQ(c.err, outcome.err) << line;
        } else {
            EXPECT_NE(std::string::npos, outcome.err.find(c.err)) << line << "\n" << outcome.err;
        }
        // An empty c.err would let any text through the search above, so a case that succeeds is
        // held to a silent error stream here. A stray warning on a passing call fails at this
        // point.
        if (c.code == 0) {
            EXPECT_EQ("", outcome.err) << line;
        }
    }
}

// Both modules, PixaloomImage.dll lying beside Pixaloom.dll, each with its
// table.
TEST_F(ConsoleTest, InfoNamesTheVersionAndTheTable) {
    // The whole text is compared, so the order of the modules, the numbering from 0 within each
    // and the blank line between them all count. The file version is joined in from
    // PIXALOOM_VERSION as a literal, so a new version needs no change here, while a reworded
    // command description does.
    const Outcome outcome = Console({"info"});
    EXPECT_EQ(0, outcome.code);
    EXPECT_EQ(
        "plug-in: Pixaloom.dll\n"
        "description: Get/Find color in background window\n"
        "file version: " PIXALOOM_VERSION
        "\n"
        "format version: 2\n"
        "commands: 4\n"
        "  0 GetPixelColor (3 arguments): Get pixel color in background window(window handle, "
        "x-coordinate, y-coordinate) [return the color]\n"
        "  1 FindColor (6 arguments): Find color in background window(window handle, left, top, "
        "right, bottom, color) [return the coordinates separated by | ]\n"
        "  2 FindCenterColor (6 arguments): Find color in background window from center "
        "point(window handle, left, top, right, bottom, color) [return the coordinates separated "
        "by | ]\n"
        "  3 FindColorEx (8 arguments): Find fuzzy color in background window(window handle, "
        "left, top, right, bottom, color, start from, similarity) [return the coordinates "
        "separated by | ]\n"
        "\n"
        "plug-in: PixaloomImage.dll\n"
        "description: Find image in background window\n"
        "file version: " PIXALOOM_VERSION
        "\n"
        "format version: 2\n"
        "commands: 4\n"
        "  0 FindImage (6 arguments): Find image in background window(window handle, left, top, "
        "right, bottom, image file) [return the coordinates separated by | ]\n"
        "  1 FindImageEx (9 arguments): Find image in background window(window handle, left, "
        "top, right, bottom, image file, start from, similarity, transparent color) [return the "
        "coordinates separated by | ]\n"
        "  2 CountColor (7 arguments): Count color in background window(window handle, left, "
        "top, right, bottom, color, similarity) [return the number of pixels]\n"
        "  3 GetAreaChecksum (5 arguments): Get checksum of area in background window(window "
        "handle, left, top, right, bottom) [return the checksum]\n",
        outcome.out);
}

// Every line runs, past an unknown command in the middle, and the tally
// counts each; the exit code is the failure's.
TEST_F(ConsoleTest, RunSkipsCommentsAndGoesOnPastABadLine) {
    const std::string h = HandleText(pattern_);
    // Saved as editors on Windows save UTF-8: with a byte-order mark.
    const std::string script = "\xEF\xBB\xBFGetPixelColor " + h +
                               ",1,2\r\n# colours\r\n\r\nFindColorEx(" + h +
                               ",0,0,300,200,FF0000,\"\",\"\") = 0|0\r\n   # indented\nNope 1\n" +
                               "GetPixelColor " + h + ",3,4\n";
    // The length is passed along with the data, so the byte-order mark and the mixed CR LF and LF
    // endings are handed over as they stand. The console has to skip the mark, or the first
    // command's name would begin with three stray bytes and be unknown.
    ASSERT_TRUE(WriteWholeFile("run-script.txt", script.data(), script.size()));
    Outcome outcome = Console({"--quiet", "run", "run-script.txt"});
    EXPECT_EQ(5, outcome.code);
    // The unknown command leaves no line in stdout, only its message in stderr. The answers keep
    // the arguments as written, with the two empty quoted ones of FindColorEx still there, while
    // both ways of writing a call come out as NAME(ARGS).
    EXPECT_EQ("GetPixelColor(" + h + ",1,2) = 100201\nFindColorEx(" + h +
                  ",0,0,300,200,FF0000,\"\",\"\") = 0|0  match\nGetPixelColor(" + h +
                  ",3,4) = 100403\n3 passed, 1 failed, 0 not run\n",
              outcome.out);
    // Stderr is compared whole: a message on a script's line begins with the file and the line
    // number, without the program's name or the hint on the usage that a wrong command line gets.
    EXPECT_EQ(
        "run-script.txt:6: unknown command: Nope (names are case-sensitive; the plug-in has "
        "GetPixelColor, FindColor, FindCenterColor, FindColorEx, FindImage, FindImageEx, "
        "CountColor, GetAreaChecksum)\n",
        outcome.err);

    // A line that cannot be read as a call counts as failed, not as left out, and gives the code 2
    // that `call` gives for the same mistake. Nothing of it is echoed, so stdout holds the tally
    // alone.
    const std::string open = "GetPixelColor(" + h + ",1,2\n";
    ASSERT_TRUE(WriteWholeFile("run-open.txt", open.data(), open.size()));
    outcome = Console({"--quiet", "run", "run-open.txt"});
    EXPECT_EQ(2, outcome.code);
    EXPECT_EQ("0 passed, 1 failed, 0 not run\n", outcome.out);
    EXPECT_EQ("run-open.txt:1: a call written NAME(ARGS) needs its closing ')' at the end\n",
              outcome.err);
}

// CR LF, LF and CR alone each end a line, in `run` and `example` alike; the
// lines are counted so, and a mismatch gives way to a later failure's code.
TEST_F(ConsoleTest, ScriptLinesEndInCrLfLfOrCr) {
    const std::string h = HandleText(pattern_);
    for (const std::string end : {"\r\n", "\n", "\r"}) {
        // Three lines with three results: a match, a mismatch (code 1) and an unknown command
        // (code 5). Were CR alone not taken as a line's end, the third round would see the script
        // as one long line, and both the tally and the number 3 in the message would be wrong.
        const std::string script = "GetPixelColor(" + h + ",1,2) = 100201" + end +
                                   "GetPixelColor " + h + ",3,4 = 000000" + end + "Nope(1)" + end;
        ASSERT_TRUE(WriteWholeFile("run-ends.txt", script.data(), script.size()));
        // The same bytes go in twice, as a file for `run` and as the input stream for `example`.
        // `run` has to stay first in the array, because the loop tells the two apart by that
        // position.
        const Outcome outcomes[] = {Console({"--quiet", "run", "run-ends.txt"}),
                                    Console({"--quiet", "example"}, script)};
        for (const Outcome& outcome : outcomes) {
            // Compares addresses, so the loop variable must stay a reference into the array. With
            // a copy this would be false for both and the `run` outcome would be judged as the
            // example's.
            const bool run = &outcome == &outcomes[0];
            const std::string what = (run ? "run, " : "example, ") + testing::PrintToString(end);
            EXPECT_EQ(5, outcome.code) << what;
            // `example` writes two lines of heading before its answers, so they are skipped by
            // finding the second line break and going one past it: in "a\nb\nc" the breaks are at
            // 1 and 3, and the answers start at 4. `run` has no heading and starts at 0.
            const size_t callsAt = run ? 0 : outcome.out.find('\n', outcome.out.find('\n') + 1) + 1;
            EXPECT_EQ("GetPixelColor(" + h + ",1,2) = 100201  match\nGetPixelColor(" + h +
                          ",3,4) = 100403  MISMATCH, expected 000000\n1 passed, 2 failed, 0 not "
                          "run\n",
                      outcome.out.substr(callsAt))
                << what;
            EXPECT_EQ(0u, outcome.err.find(run ? "run-ends.txt:3: unknown command: Nope ("
                                               : "line 3: unknown command: Nope ("))
                << what << "\n"
                << outcome.err;
        }
    }
}

// The example script that ships beside the console, as it ships: given a
// window's handle, every line a call, each answered with more than "False";
// without one nothing is called, and the first line says how to give it.
// lint finds nothing in it.
TEST_F(ConsoleTest, ShippedExampleScriptRunsWithTheHandleGiven) {
    // ProgramFolder() ends with a backslash, so the name is simply added. The path is absolute and
    // the console repeats it as given, which the lint check at the end relies on.
    const std::string script = ProgramFolder() + "example.txt";
    Outcome outcome = Console({"run", script, "--handle", HandleText(pattern_)});
    EXPECT_EQ(0, outcome.code) << outcome.err;
    EXPECT_EQ("", outcome.err);
    // Five line breaks are four answers and the tally. A line added to the shipped script changes
    // this number, the tallies, the line numbers 9 and 12 below and the count that lint reports.
    EXPECT_EQ(5, std::count(outcome.out.begin(), outcome.out.end(), '\n')) << outcome.out;
    EXPECT_NE(std::string::npos, outcome.out.find("\n4 passed, 0 failed, 0 not run\n"))
        << outcome.out;
    EXPECT_EQ(std::string::npos, outcome.out.find("False")) << outcome.out;

    // Without a handle the four calls are tallied as not run, apart from the failed ones. The code
    // is still 2, so a caller that looks only at the exit code does not take this for a pass.
    outcome = Console({"run", script});
    EXPECT_EQ(2, outcome.code);
    EXPECT_EQ("0 passed, 0 failed, 4 not run\n", outcome.out);
    EXPECT_NE(std::string::npos,
              outcome.err.find(":9: not run: <h> stands for a window handle, and none was given "
                               "(run FILE --handle HANDLE gives one;"))
        << outcome.err;
    EXPECT_NE(std::string::npos,
              outcome.err.find(":12: not run: <h> stands for a window handle, and none was "
                               "given\n"))
        << outcome.err;

    // lint reads the script without a handle being given and reports to stdout. It counts the
    // calls written with <h> like others, and having no findings is code 0.
    outcome = Console({"lint", script});
    EXPECT_EQ(0, outcome.code) << outcome.out;
    EXPECT_EQ(script + ": 4 calls, no findings\n", outcome.out);
}

// Handlers that break the host's rules, behind exports of this test's own.
int32_t __cdecl Overruns(const char*, char* result) {
    // Fills kHostResultBytes + 4 bytes, four more than a handler may use, and puts the terminating
    // null in the last of them. It then returns 0 as if all had gone well, so the exit code 6 can
    // come only from the host noticing the overrun.
    std::memset(result, 'x', kHostResultBytes + 4);
    result[kHostResultBytes + 3] = '\0';
    return 0;
}
// In a 32-bit program a __stdcall function takes its own arguments off the stack, here two
// pointers or 8 bytes. A caller that expects __cdecl takes them off again and ends with its stack
// pointer 8 bytes out. The answer itself is in order, so the broken convention is all there is to
// notice.
int32_t __stdcall PopsItsArguments(const char*, char* result) {
    std::strcpy(result, "ok");
    return 0;
}
// PopsItsArguments differs from HostHandler in its calling convention, so only a cast gets it into
// the table; Overruns fits without one. The names here are what the test asks for, and the number
// of entries must agree with RogueCommand and RogueCount.
const HostCommand kRogues[] = {
    {"Overruns", "", Overruns, 0},
    {"Pops", "", reinterpret_cast<HostHandler>(reinterpret_cast<void*>(PopsItsArguments)), 0},
};
// The index is signed, so a negative one is turned away as well as one past the end; both give
// null. The bound 2 is the size of kRogues and has to change with it.
const HostCommand* __cdecl RogueCommand(int32_t i) {
    return i >= 0 && i < 2 ? &kRogues[i] : nullptr;
}
int32_t __cdecl RogueCount() { return 2; }

TEST_F(ConsoleTest, HandlerThatBreaksTheCallingRulesGivesSix) {
    // The handlers sit behind a table of exports made by hand, not in a DLL, so there is no path
    // to give to --plugin. That is why this case calls CallAndPrint itself and does not go through
    // Console.
    const PluginExports rogue = {nullptr, RogueCount, RogueCommand, nullptr};
    for (const char* name : {"Overruns", "Pops"}) {
        // Fresh streams for each name keep the first handler's message from counting for the
        // second. Both must give the same message, whichever rule was broken.
        std::ostringstream out, err;
        EXPECT_EQ(6, CallAndPrint(rogue, name, "", "", out, err)) << name;
        EXPECT_EQ("the handler broke the calling rules\n", err.str()) << name;
    }
}

// The image module is taken only beside a plug-in named Pixaloom.dll, and
// one that does not load leaves the plug-in's own commands, said once.
TEST_F(ConsoleTest, ImageModuleOnlyBesidePixaloomAndNeverInTheWay) {
    // A folder of its own keeps the broken PixaloomImage.dll made below away from the real one
    // beside the test program, which other cases load.
    const ScratchFolder beside(L"image-module-beside");
    ASSERT_TRUE(beside.made());
    const std::string folder = beside.path() + "\\";
    // The same DLL is copied under two names, so the file name is the only thing in which the two
    // runs differ.
    for (const char* name : {"Pixaloom.dll", "Other.dll"}) {
        ASSERT_TRUE(
            CopyFileA((ProgramFolder() + "Pixaloom.dll").c_str(), (folder + name).c_str(), FALSE));
    }
    const char notAModule[] = "not a module";
    // The size leaves out the literal's terminating null, so the file holds just the 12
    // characters. The file is there but is no DLL image, so loading it fails in another way than a
    // missing file would.
    ASSERT_TRUE(WriteWholeFile(folder + "PixaloomImage.dll", notAModule, sizeof(notAModule) - 1));
    for (const char* name : {"Pixaloom.dll", "Other.dll"}) {
        const Outcome outcome = Console({"--plugin", folder + name, "info"});
        EXPECT_EQ(0, outcome.code) << name;
        EXPECT_EQ(0u, outcome.out.find("description: Get/Find color in background window\n"))
            << outcome.out;
        // The "plug-in: " headings appear when there are two modules to tell apart, as
        // InfoNamesTheVersionAndTheTable shows. With the image module left out, info must print
        // the plain form that starts with the description.
        EXPECT_EQ(std::string::npos, outcome.out.find("plug-in: ")) << outcome.out;
        const std::string said = "cannot load plug-in " + folder + "PixaloomImage.dll (";
        if (std::string(name) == "Pixaloom.dll") {
            EXPECT_EQ(0u, outcome.err.find(said)) << outcome.err;
            const std::string leftOut = ") (its commands are left out)\n";
            // find gives the first place where the text stands. If that is the very end of stderr,
            // the text occurs once and nothing follows it, which is how "said once" is held.
            EXPECT_EQ(outcome.err.size() - leftOut.size(), outcome.err.find(leftOut))
                << outcome.err;
        } else {
            // Under another name the broken module is not even tried: a try would have failed and
            // left a message here.
            EXPECT_EQ("", outcome.err);
        }
    }
}

// A command that gets no memory for what it needs ends with 16 and says so:
// here a snapshot's cut, 192 MiB, which a 32-bit console's address space may
// not have in one piece. Nothing is written.
TEST_F(ConsoleTest, OutOfMemoryEndsTheCommandWithSixteen) {
    // A file left by an earlier run would make the last check fail although this run wrote
    // nothing.
    std::remove("snapshot-no-memory.png");
    // The limit is 16 MiB. The rectangle has 8192 x 8192 = 67108864 pixels, exactly as many as a
    // snapshot may hold, so it gets past the size check that refuses more. At 3 bytes a pixel it
    // needs 201326592 bytes, the 192 MiB, and that allocation is the one to fail. The console's
    // smaller allocations still succeed.
    largestAllocation = 16 << 20;
    const Outcome outcome = Console(
        {"snapshot", HandleText(pattern_), "snapshot-no-memory.png", "--rect", "0,0,8192,8192"});
    // The limit holds for the whole test program, GoogleTest included, so it is lifted before any
    // result is looked at.
    largestAllocation = SIZE_MAX;
    EXPECT_EQ(16, outcome.code);
    EXPECT_EQ("", outcome.out);
    EXPECT_EQ(
        "PixaloomConsole: out of memory; the command stopped there (a smaller snapshot "
        "rectangle or a shorter script needs less)\n",
        outcome.err);
    // Reading must fail, which shows that the command left no file behind, not even an empty or
    // half-written one.
    std::string written;
    EXPECT_FALSE(ReadWholeFile("snapshot-no-memory.png", &written));
}

// The usage keeps to a console 80 columns wide.
TEST(ConsoleUsageTest, EveryLineFitsEightyColumns) {
    // --help needs no window, so this case uses no fixture. getline drops the line break, so a
    // line of exactly 80 characters still passes and one of 81 is named in the failure.
    const Outcome outcome = Console({"--help"});
    std::istringstream lines(outcome.out);
    for (std::string line; std::getline(lines, line);) EXPECT_GE(80u, line.size()) << line;
}

// A script of expected answers is a test: every line is called, each
// mismatch said, and the count closes the run.
TEST_F(ConsoleTest, RunCountsExpectedAnswersAndGoesOnPastMismatches) {
    // Two lines match, one does not, and the third asks for no particular answer. A call without
    // "=" counts as passed once it has been made, so the tally is 3 passed and 1 failed.
    const std::string h = HandleText(pattern_);
    const std::string script = "GetPixelColor(" + h + ",1,2) = 100201\n" + "GetPixelColor " + h +
                               ",1,2 = 000000\n" + "GetPixelColor " + h + ",3,4\n" + "FindColor(" +
                               h + ",0,0,300,200,100201) = 1|2\n";
    ASSERT_TRUE(WriteWholeFile("run-expected.txt", script.data(), script.size()));
    const Outcome outcome = Console({"run", "run-expected.txt"});
    // A mismatch is a result and not an error of the run: it gives code 1 and is said in stdout
    // beside the answer, while stderr stays empty.
    EXPECT_EQ(1, outcome.code);
    EXPECT_EQ("GetPixelColor(" + h + ",1,2) = 100201  match\n" + "GetPixelColor(" + h +
                  ",1,2) = 100201  MISMATCH, expected 000000\n" + "GetPixelColor(" + h +
                  ",3,4) = 100403\n" + "FindColor(" + h + ",0,0,300,200,100201) = 1|2  match\n" +
                  "3 passed, 1 failed, 0 not run\n",
              outcome.out);
    EXPECT_EQ("", outcome.err);
}

// What the inspector's Copy puts on the clipboard (tools/spy/point_readout),
// pasted after `call` on a command line, runs as it is: split into words by
// the shell, or quoted whole.
TEST_F(ConsoleTest, InspectorsCopiedCallsRunAfterCall) {
    const std::string h = HandleText(pattern_);
    // The expected colour is worked out from the pattern's own function, not written down, so the
    // copied line agrees with the window whatever the pattern holds at 45,45.
    const std::string color = ColorText(PatternColor(45, 45));
    const std::string copied[] = {"GetPixelColor(" + h + ",45,45) = " + color,
                                  "FindColor(" + h + ",0,0,300,200,100201) = 1|2"};
    for (const std::string& line : copied) {
        // Splitting at blanks stands in for the shell: "GetPixelColor(H,45,45) = C" becomes three
        // words after `call`, with the "=" a word of its own. This works because a copied call has
        // no blanks inside its brackets.
        std::istringstream words(line);
        std::vector<std::string> arguments = {"call"};
        for (std::string word; words >> word;) arguments.push_back(word);
        // Both forms must give back the copied line letter for letter with "  match" after it, so
        // joining the words again may neither lose nor add a blank.
        for (const auto& typed : {arguments, std::vector<std::string>{"call", line}}) {
            const Outcome outcome = Console(typed);
            EXPECT_EQ(0, outcome.code) << line << "\n" << outcome.err;
            EXPECT_EQ(line + "  match\n", outcome.out);
            EXPECT_EQ("", outcome.err);
        }
    }
}

// Warnings on the error stream, each naming the argument and how the
// plug-in reads it, before the call, which is made all the same.
TEST_F(ConsoleTest, WarningsNameTheArgumentAndQuietLeavesThemOut) {
    const std::string h = HandleText(pattern_);
    const std::string script = "GetPixelColor " + h + " 125 75\nFindColor " + h +
                               ",0,0,300,200,#100201\nGetPixelColor 99999999999,1,1\n";
    ASSERT_TRUE(WriteWholeFile("run-warned.txt", script.data(), script.size()));
    Outcome outcome = Console({"run", "run-warned.txt"});
    EXPECT_EQ(0, outcome.code);
    EXPECT_EQ("GetPixelColor(" + h + " 125 75) = " + ColorText(PatternColor(0, 0)) + "\n" +
                  "FindColor(" + h + ",0,0,300,200,#100201) = -1|-1\n" +
                  "GetPixelColor(99999999999,1,1) = False\n3 passed, 0 failed, 0 not run\n",
              outcome.out);
    EXPECT_EQ(
        "run-warned.txt:1: warning: GetPixelColor: takes 3 arguments, the text has 1: "
        "x-coordinate missing, read as 0; y-coordinate missing, read as 0\n"
        "run-warned.txt:1: warning: GetPixelColor: window handle \"" +
            h + " 125 75\" is read as " + h +
            ": the reading stops at \" \"\n"
            "run-warned.txt:2: warning: FindColor: color \"#100201\" is read as 000000: the "
            "reading stops at \"#\"\n"
            "run-warned.txt:3: warning: GetPixelColor: window handle \"99999999999\" is read as "
            "1215752191: beyond 32 bits the value wraps around, to another window\n"
            "run-warned.txt:3: warning: GetPixelColor: window handle 1215752191 names no window, "
            "the answer is False (the window has closed, or the handle is none that "
            "PixaloomConsole windows lists)\n",
        outcome.err);
    // The same file again: --quiet takes away the warnings and leaves the exit code as it was.
    outcome = Console({"--quiet", "run", "run-warned.txt"});
    EXPECT_EQ(0, outcome.code);
    EXPECT_EQ("", outcome.err);
}

TEST_F(ConsoleTest, RunReadsUtf16AndRefusesOtherEncodings) {
    const std::string h = HandleText(pattern_);
    const std::string line = "GetPixelColor " + h + ",1,2\r\n";
    // The UTF-32 mark is FF FE 00 00 and so begins with the UTF-16 one. A reader that looked at
    // two bytes only would take the third case for UTF-16, which is why both are tried.
    std::string utf16 = "\xFF\xFE", utf32 = "\xFF\xFE";
    // The two nulls are added as a counted string, because a literal "\0\0" would end at its first
    // null and add nothing.
    utf32 += std::string(2, '\0');
    for (char c : line) {
        // The line is plain ASCII, so each character is its own code unit with the low byte first:
        // one null after it makes UTF-16, three make UTF-32.
        utf16 += std::string(1, c) + '\0';
        utf32 += std::string(1, c) + std::string(3, '\0');
    }
    // The last case is the UTF-16 text with its two-byte mark cut off. It starts with "G" and a
    // null, so the first null is byte 1, counted from 0, as the message says. A file that cannot
    // be read gives 7 and no tally, since no line of it was run.
    const struct {
        std::string bytes;
        int code;
        std::string out, err;
    } cases[] = {
        {utf16, 0, "GetPixelColor(" + h + ",1,2) = 100201\n1 passed, 0 failed, 0 not run\n", ""},
        {utf32, 7, "",
         "cannot read run-encoded.txt: saved as UTF-32; save it as UTF-8, ANSI or UTF-16 with a "
         "byte-order mark\n"},
        {utf16.substr(2), 7, "",
         "cannot read run-encoded.txt: holds NUL bytes (from byte 1): UTF-16 without a byte-order "
         "mark, or no text; save it as UTF-8, ANSI or UTF-16 with a byte-order mark\n"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteWholeFile("run-encoded.txt", c.bytes.data(), c.bytes.size()));
        const Outcome outcome = Console({"run", "run-encoded.txt"});
        EXPECT_EQ(c.code, outcome.code) << c.err;
        EXPECT_EQ(c.out, outcome.out);
        EXPECT_EQ(c.err, outcome.err);
    }
}

// A stream that takes `room` characters and then fails, as a closed pipe
// or a full disk does.
class FailingBuffer : public std::streambuf {
public:
    explicit FailingBuffer(size_t room) : room_(room) {}
    std::string taken;

protected:
    // No buffer is ever set for writing, so each character put into the stream arrives here singly
    // and `taken` holds exactly what was accepted. Returning end-of-file is how a stream buffer
    // reports failure; the stream then marks itself bad. With room for 3, "abcd" leaves "abc" and
    // fails on the "d".
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof()) || taken.size() >= room_)
            return traits_type::eof();
        taken += traits_type::to_char_type(c);
        return c;
    }

private:
    size_t room_;
};

// Output that fails ends the command with 9, whatever else failed before
// it, and no call is made after it.
TEST_F(ConsoleTest, OutputThatFailsStopsTheRunWithNine) {
    const std::string h = HandleText(pattern_);
    // The text of one answer with its line break. Used as the room below, it lets one answer
    // through whole and fails on the first character of whatever is written next.
    const std::string first = "GetPixelColor(" + h + ",1,2) = 100201\n";
    std::string script;
    for (int i = 0; i < 50; ++i) script += "GetPixelColor " + h + ",1,2\n";
    ASSERT_TRUE(WriteWholeFile("run-long.txt", script.data(), script.size()));
    const std::string failed =
        "PixaloomConsole: the output could not be written (closed, or its disk full)\n";
    // The example's two lines of heading and one call fit.
    const std::string failures = "Nope(1)\n" + script + "Nope(52)\n";
    // The `call` case is the boundary: its one answer fills the room exactly, nothing is refused,
    // and the code is 0. `check` has no room at all, and in the `example` case the 9 replaces the
    // 5 that its first line had already earned.
    const struct {
        std::vector<std::string> arguments;
        size_t room;
        std::string input;
        int code;
        std::string err;  // all of it
    } cases[] = {
        {{"run", "run-long.txt"}, first.size(), "", 9, failed},
        {{"call", "GetPixelColor", h + ",1,2"}, first.size(), "", 0, ""},
        {{"info"}, first.size(), "", 9, failed},
        {{"--help"}, first.size(), "", 9, failed},
        // Its verdict is 10, but the output failed.
        {{"check", "0"}, 0, "", 9, failed},
        {{"example"},
         200,
         failures,
         9,
         "line 1: unknown command: Nope (names are case-sensitive; the plug-in has GetPixelColor, "
         "FindColor, FindCenterColor, FindColorEx, FindImage, FindImageEx, CountColor, "
         "GetAreaChecksum)\n" +
             failed},
    };
    for (const auto& c : cases) {
        FailingBuffer buffer(c.room);
        std::ostream out(&buffer);
        std::istringstream in(c.input);
        std::ostringstream err;
        // Calls RunConsole itself in order to hand it the failing stream as its output. The errors
        // go to a sound stream of their own, so the message about the lost output can still be
        // read.
        const int code = RunConsole(c.arguments, ProgramFolder() + "Pixaloom.dll", in, out, err);
        EXPECT_EQ(c.code, code) << c.arguments[0];
        EXPECT_EQ(c.err, err.str()) << c.arguments[0];
        // The run got as far as its first answer and no part of a second was accepted, which shows
        // that the failure came where the case meant it to.
        if (c.arguments[0] == "run") {
            EXPECT_EQ(first, buffer.taken) << "no call after the output failed";
        }
    }
}

// As `PixaloomConsole run FILE | head -1`: once the reader has gone, the
// next line's write fails and the run ends with 9, not after the script.
TEST_F(ConsoleTest, ClosedPipeEndsTheRun) {
    // Each answer is 28 characters and a line break, so the 3000 lines make at least 87000 bytes.
    // That is far more than a pipe takes by default, so the program is still writing when the
    // reader goes away.
    std::string script;
    for (int i = 0; i < 3000; ++i) script += "GetPixelColor 0,1,1\n";
    ASSERT_TRUE(WriteWholeFile("run-piped.txt", script.data(), script.size()));
    // TRUE makes both ends inheritable; the started program can write to the pipe only if it
    // inherits the writing end.
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    HANDLE ends[2] = {};
    ASSERT_TRUE(CreatePipe(&ends[0], &ends[1], &inherit, 0));
    OwnedHandle reader(ends[0]), writer(ends[1]);
    // The reading end must stay in this process. If the program inherited it too, the pipe would
    // still have a reader after the one here is closed, and its writes would block, not fail.
    SetHandleInformation(reader.get(), HANDLE_FLAG_INHERIT, 0);
    const ChildStreams streams = {nullptr, writer.get(), writer.get()};
    const OwnedHandle process =
        StartProgram("\"" + ProgramFolder() + "PixaloomConsole.exe\" run run-piped.txt", &streams);
    ASSERT_TRUE(process);
    // Closes this process's copy of the writing end, so that only the program holds one.
    // Otherwise, if the program ended without writing, the ReadFile below would wait for ever and
    // not report a broken pipe.
    writer = OwnedHandle();
    // One byte less than the array is read, so the zeros it starts with always leave a terminating
    // null for the message. The read shows that the program was already answering before the pipe
    // is closed.
    char line[64] = {};
    DWORD read = 0;
    EXPECT_TRUE(ReadFile(reader.get(), line, sizeof(line) - 1, &read, nullptr));
    EXPECT_EQ(0, std::strncmp(line, "GetPixelColor(0,1,1) = False", 28)) << line;
    // This was the only reading end, so from here on the program's writes to the pipe fail, as
    // they would once `head -1` had gone.
    reader = OwnedHandle();
    // Two minutes at most. A program still running then fails this check and also the one on its
    // code, which would be that of a process still active and not 9.
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(process.get(), 120000));
    DWORD code = 0;
    GetExitCodeProcess(process.get(), &code);
    EXPECT_EQ(9u, code);
}

TEST(ConsoleProgramTest, ExitCodesAndStreams) {
    ProcessOutcome outcome = RunConsoleProgram("--version");
    EXPECT_EQ(0u, outcome.code);
    EXPECT_EQ("PixaloomConsole " PIXALOOM_VERSION "\n", outcome.out);

    // With no arguments the usage goes to stderr with code 2, leaving stdout empty, so a script
    // that captures the output does not take the help for an answer. Asked for with --help, the
    // same usage goes to stdout with code 0.
    outcome = RunConsoleProgram("");
    EXPECT_EQ(2u, outcome.code);
    EXPECT_EQ("", outcome.out);
    EXPECT_EQ(0u, outcome.err.find("usage: PixaloomConsole"));

    // The shell's words are "0,", "1," and "1", and the blanks between them are back in the echoed
    // call. An answer of False still ends with 0.
    outcome = RunConsoleProgram("call GetPixelColor 0, 1, 1");
    EXPECT_EQ(0u, outcome.code);
    EXPECT_EQ("GetPixelColor(0, 1, 1) = False\n", outcome.out);

    outcome = RunConsoleProgram("--plugin no-such-plugin.dll info");
    EXPECT_EQ(3u, outcome.code);
    EXPECT_EQ("", outcome.out);
}

// The example window in the console's own process, the calls piped in.
TEST(ConsoleProgramTest, ExampleAnswersCallsUntilTheInputEnds) {
    const ProcessOutcome outcome =
        RunConsoleProgram("example",
                          "\xEF\xBB\xBFGetPixelColor(<h>,125,75)\n\n# a comment\r\nNope(1)\n"
                          "FindColor <h>,0,0,240,160,FF0000\r\nGetPixelColor(<h>,1\n"
                          "FindColorEx(<h>,0,0,240,160,FF0000,1,0.9) = 120|79\n");
    EXPECT_EQ(5u, outcome.code) << "the first failure's code";
    const size_t headerEnd = outcome.out.find('\n');
    ASSERT_NE(std::string::npos, headerEnd) << outcome.out;
    unsigned long handle = 0;
    // The handle is new on every run, so the heading is checked for a number in that place and not
    // for a certain text.
    ASSERT_EQ(1, std::sscanf(outcome.out.c_str(), "Example window %lu,", &handle)) << outcome.out;
    EXPECT_NE(std::string::npos,
              outcome.out.find("client area 240 x 160; <h> in a line stands for its handle."));
    // The answers begin after the second of the two heading lines. They are cut off there because
    // the heading holds the changing handle, while the answers repeat <h> as it was typed and so
    // can be compared whole.
    const size_t callsAt = outcome.out.find('\n', headerEnd + 1) + 1;
    EXPECT_EQ(
        "GetPixelColor(<h>,125,75) = F01818\nFindColor(<h>,0,0,240,160,FF0000) = 200|20\n"
        "FindColorEx(<h>,0,0,240,160,FF0000,1,0.9) = 120|79  match\n3 passed, 2 failed, 0 not "
        "run\n",
        outcome.out.substr(callsAt));
    EXPECT_EQ(0u, outcome.err.find("line 4: unknown command: Nope (")) << outcome.err;
    EXPECT_NE(std::string::npos,
              outcome.err.find("\nline 6: a call written NAME(ARGS) needs its closing ')'"))
        << outcome.err;
}

// UTF-8 text as UTF-16 with its byte-order mark, either way round.
std::string Utf16Of(const std::string& utf8, bool bigEndian) {
    // UTF-8 takes at least as many bytes as UTF-16 takes units: one to three bytes give one unit,
    // four give two. The text's own length is therefore room enough, and the string is then cut to
    // the count actually written.
    std::wstring wide(utf8.size(), L'\0');
    wide.resize(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                    &wide[0], static_cast<int>(wide.size())));
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (wchar_t unit : wide) {
        // On Windows a wchar_t is one 16-bit unit. U+011A splits into low 1A and high 01, written
        // 1A 01 in little-endian order and 01 1A in big-endian.
        const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
        // The braces build a string of exactly two characters. For ASCII text the high byte is
        // null, and it would be lost if the pair were added as a C string.
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// Lines with the answer expected, typed or piped into `example`, in UTF-8
// or UTF-16: each says whether it matched, and the count ends the run. The
// comment's U+011A holds a byte 0x1A in UTF-16, where text-mode input would
// end; the last line has no line break.
TEST(ConsoleProgramTest, ExampleCountsExpectedAnswers) {
    // C4 9A is U+011A in UTF-8. Input cut short at its 1A byte would lose both calls, as the
    // comment comes before them.
    const std::string lines =
        "# \xC4\x9A\r\nGetPixelColor(<h>,125,75) = F01818\r\n"
        "GetPixelColor(<h>,125,75) = 000000";
    // The three encodings share one set of expected results, so any difference in decoding shows
    // up as a failure. The plain UTF-8 text carries no byte-order mark, while the two UTF-16 ones
    // need theirs to tell the byte order.
    for (const std::string& input : {lines, Utf16Of(lines, false), Utf16Of(lines, true)}) {
        const ProcessOutcome outcome = RunConsoleProgram("example", input);
        // A mismatch is the only thing wrong, so the code is 1. The mismatch is on the last line,
        // which has no line break, so this also shows that such a line is still run.
        EXPECT_EQ(1u, outcome.code) << outcome.err;
        const size_t callsAt = outcome.out.find('\n', outcome.out.find('\n') + 1) + 1;
        EXPECT_EQ(
            "GetPixelColor(<h>,125,75) = F01818  match\n"
            "GetPixelColor(<h>,125,75) = F01818  MISMATCH, expected 000000\n"
            "1 passed, 1 failed, 0 not run\n",
            outcome.out.substr(callsAt));
        EXPECT_EQ("", outcome.err);
    }
}

}  // namespace
