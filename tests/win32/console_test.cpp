// PixaloomConsole: its command line, exit codes and subcommands, run in this
// process (where fixture windows can paint themselves for a snapshot), and
// the program itself as a script would start it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/fixture_window.h"
#include "tests/support/plugin_under_test.h"
#include "tools/host/console.h"
#include "tools/host/console_verbs.h"
#include "tools/host/text_file.h"

namespace {

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

Outcome Console(const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    const int code = RunConsole(arguments, ProgramFolder() + "Pixaloom.dll", out, err);
    return {code, out.str(), err.str()};
}

class ConsoleTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ui_ = new FixtureThread;
        // A bare popup: its picture is the pattern, 300 x 200, nothing else.
        pattern_ = ui_->Create({60, 80, 300, 200, -1, false});
    }
    static void TearDownTestSuite() {
        delete ui_;
        ui_ = nullptr;
    }
    static FixtureThread* ui_;
    static HWND pattern_;
};

FixtureThread* ConsoleTest::ui_ = nullptr;
HWND ConsoleTest::pattern_ = nullptr;

TEST_F(ConsoleTest, ExitCodesAndWhereMessagesGo) {
    const std::string h = HandleText(pattern_);
    const struct {
        std::vector<std::string> arguments;
        int code;
        const char* out;  // expected in stdout
        const char* err;  // expected in stderr
    } cases[] = {
        {{"--help"}, 0, "usage: PixaloomConsole", ""},
        {{}, 2, "", "usage: PixaloomConsole"},
        {{"bogus"}, 2, "", "usage:"},
        {{"info", "extra"}, 2, "", "usage:"},
        {{"call", "GetPixelColor"}, 2, "", "usage:"},
        {{"--plugin"}, 2, "", "usage:"},
        {{"--plugin", "Pixaloom.dll"}, 2, "", "usage:"},
        {{"snapshot", "0x10", "x.png"}, 2, "", "not a decimal window handle"},
        {{"--plugin", "no-such-plugin.dll", "info"}, 3, "", "cannot load plug-in"},
        {{"--plugin", "version.dll", "info"}, 4, "", "lacks one of the four plug-in exports"},
        {{"call", "NoSuch", "1"}, 5, "", "unknown command: NoSuch"},
        {{"run", "no-such-script.txt"}, 7, "", "cannot read no-such-script.txt"},
        {{"snapshot", h, "no-such-folder/x.png"}, 7, "", "cannot write no-such-folder/x.png"},
        {{"snapshot", "0", "x.png"}, 8, "", "cannot capture window 0"},
        // "False" is a result, not a failure.
        {{"call", "GetPixelColor", "0,1,1"}, 0, "GetPixelColor(0,1,1) = False", ""},
        // Neither needs the plug-in.
        {{"--plugin", "no-such-plugin.dll", "windows"}, 0, "handle", ""},
        {{"--plugin", "no-such-plugin.dll", "snapshot", h, "snapshot-any.bmp"}, 0, "300 x 200", ""},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const std::string& argument : c.arguments) line += " " + argument;
        const Outcome outcome = Console(c.arguments);
        EXPECT_EQ(c.code, outcome.code) << line;
        EXPECT_NE(std::string::npos, outcome.out.find(c.out)) << line << "\n" << outcome.out;
        EXPECT_NE(std::string::npos, outcome.err.find(c.err)) << line << "\n" << outcome.err;
        if (c.code == 0) {
            EXPECT_EQ("", outcome.err) << line;
        }
    }
}

TEST_F(ConsoleTest, InfoNamesTheVersionAndTheTable) {
    const Outcome outcome = Console({"info"});
    EXPECT_EQ(0, outcome.code);
    EXPECT_EQ(
        "description: Get/Find color in background window\n"
        "file version: " PIXALOOM_VERSION "\n"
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
        "separated by | ]\n",
        outcome.out);
}

TEST_F(ConsoleTest, RunSkipsCommentsAndStopsAtTheFirstBadLine) {
    const std::string h = HandleText(pattern_);
    const std::string script = "# colours\r\n\r\n  GetPixelColor " + h +
                               ",1,2\r\nFindColorEx " + h +
                               ",0,0,300,200,FF0000,\"\",\"\"\r\n   # indented\nNope 1\nGetPixelColor " +
                               h + ",3,4\n";
    ASSERT_TRUE(WriteWholeFile("run-script.txt", script.data(), script.size()));
    const Outcome outcome = Console({"run", "run-script.txt"});
    EXPECT_EQ(5, outcome.code);
    EXPECT_EQ("GetPixelColor(" + h + ",1,2) = 100201\nFindColorEx(" + h +
                  ",0,0,300,200,FF0000,\"\",\"\") = 0|0\n",
              outcome.out);
    EXPECT_EQ("run-script.txt:6: unknown command: Nope\n", outcome.err);
}

// The example script that ships beside the console, with the handle of a
// window of ours in place of its placeholder: every line a call, and every
// call answered with more than "False".
TEST_F(ConsoleTest, ShippedExampleScriptRuns) {
    std::string script;
    ASSERT_TRUE(ReadWholeFile(ProgramFolder() + "example.txt", &script));
    const std::string h = HandleText(pattern_);
    int calls = 0;
    for (size_t at = script.find(" 1234,"); at != std::string::npos; at = script.find(" 1234,", at)) {
        script.replace(at + 1, 4, h);
        ++calls;
    }
    ASSERT_TRUE(WriteWholeFile("example-here.txt", script.data(), script.size()));
    const Outcome outcome = Console({"run", "example-here.txt"});
    EXPECT_EQ(0, outcome.code) << outcome.err;
    EXPECT_EQ(4, calls);
    EXPECT_EQ(calls, std::count(outcome.out.begin(), outcome.out.end(), '\n')) << outcome.out;
    EXPECT_EQ(std::string::npos, outcome.out.find("False")) << outcome.out;
}

// Handlers that break the host's rules, behind exports of this test's own.
int32_t __cdecl Overruns(const char*, char* result) {
    std::memset(result, 'x', kHostResultBytes + 4);
    result[kHostResultBytes + 3] = '\0';
    return 0;
}
int32_t __stdcall PopsItsArguments(const char*, char* result) {
    std::strcpy(result, "ok");
    return 0;
}
const HostCommand kRogues[] = {
    {"Overruns", "", Overruns, 0},
    {"Pops", "", reinterpret_cast<HostHandler>(reinterpret_cast<void*>(PopsItsArguments)), 0},
};
const HostCommand* __cdecl RogueCommand(int32_t i) { return i >= 0 && i < 2 ? &kRogues[i] : nullptr; }
int32_t __cdecl RogueCount() { return 2; }

TEST_F(ConsoleTest, HandlerThatBreaksTheCallingRulesGivesSix) {
    const PluginExports rogue = {nullptr, RogueCount, RogueCommand, nullptr};
    for (const char* name : {"Overruns", "Pops"}) {
        std::ostringstream out, err;
        EXPECT_EQ(6, CallAndPrint(rogue, name, "", "", out, err)) << name;
        EXPECT_EQ("the handler broke the calling rules\n", err.str()) << name;
    }
}

// Read back by a standard decoder (check_snapshots.py), which expects the
// fixture pattern in every pixel.
TEST_F(ConsoleTest, SnapshotFilesForTheDecoder) {
    const std::string h = HandleText(pattern_);
    for (const char* file : {"snapshot-pattern.png", "snapshot-pattern.BMP"}) {
        std::remove(file);
        const Outcome outcome = Console({"snapshot", h, file});
        EXPECT_EQ(0, outcome.code) << outcome.err;
        EXPECT_EQ(std::string(file) + ": 300 x 200 pixels of window " + h + "\n", outcome.out);
    }
}

// The program as a script starts it: exit codes and the two streams.
struct ProcessOutcome {
    DWORD code = 9999;
    std::string out, err;
};

ProcessOutcome RunProgram(const std::string& arguments) {
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    const char* files[2] = {"console-stdout.txt", "console-stderr.txt"};
    HANDLE streams[2];
    for (int i = 0; i < 2; ++i) {
        streams[i] = CreateFileA(files[i], GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = streams[0];
    startup.hStdError = streams[1];
    std::string commandLine = "\"" + ProgramFolder() + "PixaloomConsole.exe\" " + arguments;
    PROCESS_INFORMATION process = {};
    ProcessOutcome outcome;
    if (CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                       &startup, &process)) {
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &outcome.code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    for (HANDLE stream : streams) CloseHandle(stream);
    ReadWholeFile(files[0], &outcome.out);
    ReadWholeFile(files[1], &outcome.err);
    // The streams are text: lines end in CR LF on the way out.
    for (std::string* text : {&outcome.out, &outcome.err}) {
        text->erase(std::remove(text->begin(), text->end(), '\r'), text->end());
    }
    return outcome;
}

TEST(ConsoleProgramTest, ExitCodesAndStreams) {
    ProcessOutcome outcome = RunProgram("--version");
    EXPECT_EQ(0u, outcome.code);
    EXPECT_EQ("PixaloomConsole " PIXALOOM_VERSION "\n", outcome.out);

    outcome = RunProgram("");
    EXPECT_EQ(2u, outcome.code);
    EXPECT_EQ("", outcome.out);
    EXPECT_EQ(0u, outcome.err.find("usage: PixaloomConsole"));

    outcome = RunProgram("call GetPixelColor 0,1,1");
    EXPECT_EQ(0u, outcome.code);
    EXPECT_EQ("GetPixelColor(0,1,1) = False\n", outcome.out);

    outcome = RunProgram("--plugin no-such-plugin.dll info");
    EXPECT_EQ(3u, outcome.code);
    EXPECT_EQ("", outcome.out);
}

}  // namespace
