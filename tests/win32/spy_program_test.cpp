// PixaloomSpy.exe as a user starts it: its usage through a pipe, with no
// window; with --example, the example window in its own process, read and
// copied from there to the clipboard that other programs, and X, read. And
// the templates it saves: each found by the call it gives, at its place.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "imaging/capture_fault.h"
#include "imaging/win32_owners.h"
#include "tests/support/child_process.h"
#include "tests/support/copied_call.h"
#include "tests/support/fixture_window.h"
#include "tests/support/plugin_under_test.h"
#include "tests/support/scratch_folder.h"
#include "tools/host/scripts/text_file.h"
#include "tools/spy/spy_window.h"
#include "tools/spy/template_save.h"

namespace {

struct PipedRun {
    bool started = false;
    bool ended = false;  // of itself, within the time it was given
    DWORD code = 0;
    std::string out, err;
};

// Everything a pipe's reading end holds, once nothing writes to it any more.
std::string ReadAll(HANDLE pipe) {
    std::string text;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(pipe, buffer, sizeof(buffer), &read, nullptr) && read > 0)
        text.append(buffer, read);
    return text;
}

// Runs the command line with its standard output and error streams in pipes,
// as a shell's `program | more` gives them, for at most `waitMs`: a program
// still running then is ended. Each pipe holds 1 MiB, more than any output
// here, so that the program never waits on a full one.
PipedRun RunPiped(std::string commandLine, DWORD waitMs) {
    PipedRun run;
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    HANDLE ends[2][2] = {};
    for (auto& end : ends) {
        if (!CreatePipe(&end[0], &end[1], &inherit, 1 << 20)) return run;
        SetHandleInformation(end[0], HANDLE_FLAG_INHERIT, 0);
    }
    const OwnedHandle outRead(ends[0][0]), errRead(ends[1][0]);
    OwnedHandle child;
    {
        const OwnedHandle outWrite(ends[0][1]), errWrite(ends[1][1]);
        const ChildStreams streams = {GetStdHandle(STD_INPUT_HANDLE), outWrite.get(),
                                      errWrite.get()};
        child = StartProgram(commandLine, &streams);
    }
    run.started = static_cast<bool>(child);
    if (!run.started) return run;
    run.ended = WaitForSingleObject(child.get(), waitMs) == WAIT_OBJECT_0;
    if (!run.ended) {
        TerminateProcess(child.get(), 9998);
        WaitForSingleObject(child.get(), INFINITE);
    }
    GetExitCodeProcess(child.get(), &run.code);
    run.out = ReadAll(outRead.get());
    run.err = ReadAll(errRead.get());
    return run;
}

std::string Spy() { return "\"" + ProgramFolder() + "PixaloomSpy.exe\""; }

// The top-level windows of the process titled `title`.
std::vector<HWND> WindowsOf(DWORD processId, const std::string& title) {
    struct Search {
        DWORD processId;
        const std::string& title;
        std::vector<HWND> found;
    } search = {processId, title, {}};
    struct Each {
        static BOOL CALLBACK Window(HWND window, LPARAM data) {
            auto* s = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            char text[128] = "";
            GetWindowThreadProcessId(window, &owner);
            GetWindowTextA(window, text, sizeof(text));
            if (owner == s->processId && s->title == text) s->found.push_back(window);
            return TRUE;
        }
    };
    EnumWindows(Each::Window, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string FieldOf(HWND spy, int field) {
    char text[512] = "";
    GetDlgItemTextA(spy, field, text, sizeof(text));  // WM_GETTEXT, from any process
    return text;
}

bool WaitFor(const std::function<bool()>& done) {
    for (int tries = 0; tries < 200; ++tries) {
        if (done()) return true;
        Sleep(50);
    }
    return false;
}

std::string ClipboardUnicodeAsAnsi() {
    std::string text = "(clipboard busy)";
    if (!OpenClipboard(nullptr)) return text;
    text.clear();
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (data != nullptr) {
        const auto* wide = static_cast<const wchar_t*>(GlobalLock(data));
        char ansi[4096] = "";
        WideCharToMultiByte(CP_ACP, 0, wide, -1, ansi, sizeof(ansi), nullptr, nullptr);
        text = ansi;
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

// The Unix path of a file under Wine (its own wine_get_unix_file_name);
// empty elsewhere.
std::string UnixPath(const std::string& path) {
    typedef char*(CDECL * UnixName)(const wchar_t*);
    const auto name = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    wchar_t wide[MAX_PATH] = L"";
    if (name == nullptr || !MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH))
        return "";
    char* named = name(wide);
    if (named == nullptr) return "";
    const std::string text = named;
    HeapFree(GetProcessHeap(), 0, named);
    return text;
}

// Runs a line of the machine's own shell. Wine starts the machine's
// programs on their own, with no process to wait for and no streams to
// read: the line's output comes back through a file it writes beside the
// test program, renamed once complete. false when it is not done within 10 s.
bool RunOnTheMachine(const std::string& line, std::string* out) {
    const std::string file = ProgramFolder() + "machine-" + std::to_string(GetCurrentProcessId());
    const std::string unixFile = UnixPath(file);
    if (unixFile.empty()) return false;
    DeleteFileA(file.c_str());
    const std::string commandLine = "Z:\\bin\\sh -c \"" + line + " >'" + unixFile +
                                    ".part' 2>&1; mv '" + unixFile + ".part' '" + unixFile + "'\"";
    if (!StartProgram(commandLine)) return false;
    const bool done =
        WaitFor([&] { return GetFileAttributesA(file.c_str()) != INVALID_FILE_ATTRIBUTES; });
    const bool read = done && ReadWholeFile(file, out);
    DeleteFileA(file.c_str());
    return read;
}

TEST(SpyProgramTest, HelpGoesToTheStandardOutputAndOpensNoWindow) {
    const struct {
        const char* arguments;
        DWORD code;
        bool usageOut;  // the usage on the standard output, else on the error stream
    } cases[] = {{"-h", 0, true},
                 {"--help", 0, true},
                 {"/?", 0, true},
                 {"--bogus", 2, false},
                 {"--example --help", 2, false}};
    for (const auto& c : cases) {
        const PipedRun run = RunPiped(Spy() + " " + c.arguments, 10000);
        ASSERT_TRUE(run.started) << c.arguments;
        EXPECT_TRUE(run.ended) << c.arguments << ": it opened its window";
        EXPECT_EQ(c.code, run.code) << c.arguments;
        const std::string& usage = c.usageOut ? run.out : run.err;
        EXPECT_NE(std::string::npos, usage.find("Usage: PixaloomSpy [--example]\r\n"))
            << c.arguments << ": " << usage;
        EXPECT_NE(std::string::npos, usage.find("--example   opens")) << c.arguments;
        EXPECT_EQ("", c.usageOut ? run.err : run.out) << c.arguments;
        if (!c.usageOut) {
            EXPECT_EQ(0u, run.err.find(std::string("PixaloomSpy: not its options: ") + c.arguments +
                                       "\r\n"))
                << run.err;
        }
    }
}

// Under Wine the inspector reads only windows of its own process: with
// --example it opens the example window in its own, and reads it there, the
// square under the overlay as the window painted it. Its Copy reaches the
// clipboard of this process, and X's (UTF8_STRING and STRING), where xclip
// is installed.
TEST(SpyProgramTest, ExampleOpensInTheInspectorsOwnProcessWhichReadsItAndCopies) {
    DWORD processId = 0;
    const OwnedHandle child = StartProgram(Spy() + " --example", nullptr, &processId);
    ASSERT_TRUE(child);
    // Ended, should the test stop before it closes the inspector.
    struct Ender {
        HANDLE process;
        ~Ender() {
            if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT) TerminateProcess(process, 9998);
        }
    } const ender = {child.get()};
    HWND example = nullptr, spy = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        const std::vector<HWND> examples = WindowsOf(processId, "Pixaloom example");
        const std::vector<HWND> spies = WindowsOf(processId, "Pixaloom inspector");
        example = examples.empty() ? nullptr : examples[0];
        spy = spies.empty() ? nullptr : spies[0];
        return example != nullptr && spy != nullptr;
    })) << "the example window and the inspector, in the inspector's process";

    POINT under = {125, 75};  // the nearly blue square under the overlay
    ClientToScreen(example, &under);
    ASSERT_TRUE(SetCursorPos(under.x, under.y));
    const std::string h = HandleText(example);
    const std::string find = "FindColor(" + h + ",0,0,240,160,F01818) = 120|70";
    EXPECT_TRUE(WaitFor([&] { return FieldOf(spy, kFieldFindColorCall) == find; }))
        << FieldOf(spy, kFieldPicture) << " / " << FieldOf(spy, kFieldFindColorCall);
    EXPECT_EQ("F01818", FieldOf(spy, kFieldPicture));
    EXPECT_EQ("differs: the screen shows another colour", FieldOf(spy, kFieldDiffers));

    const std::string copied = "GetPixelColor(" + h + ",125,75) = F01818\r\n" + find + "\r\n";
    SendMessageA(GetDlgItem(spy, kButtonCopy), BM_CLICK, 0, 0);
    EXPECT_EQ(copied, ClipboardUnicodeAsAnsi()) << "read by another process";
    std::string xclip;
    if (!RunOnTheMachine("command -v xclip", &xclip) || xclip.empty()) {
        std::printf("xclip is not installed: the clipboard was not read through X\n");
    } else {
        // Wine gives X the text with LF line ends.
        std::string lines = copied;
        for (size_t at; (at = lines.find("\r\n")) != std::string::npos;) lines.erase(at, 1);
        for (const char* target : {"UTF8_STRING", "STRING"}) {
            std::string x;
            EXPECT_TRUE(
                RunOnTheMachine(std::string("xclip -o -selection clipboard -t ") + target, &x))
                << target;
            EXPECT_EQ(lines, x) << target;
        }
    }
    PostMessageA(spy, WM_CLOSE, 0, 0);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(child.get(), 10000));
    DWORD code = 9999;
    GetExitCodeProcess(child.get(), &code);
    EXPECT_EQ(0u, code);
}

// A template saved from a window, and the call that finds it: over the
// pattern, whose every pixel is unique, the call searches the whole client
// area; over one colour, where every place matches, only from the saved
// place on; by the client area's corner the template is cut to it; a path
// with a comma is quoted. Off the client area, and from a window that
// gives no picture, nothing is saved and the reason is said.
TEST(SpyTemplateTest, SavesThePixelsAroundThePointWithTheCallThatFindsThemThere) {
    struct Case {
        const char* what;
        int32_t solidColor;  // -1: the pattern
        POINT at;
        PixelRect rect;
        const char* searched;
        bool commaInPath;
    };
    const Case cases[] = {
        {"a pixel of the pattern", -1, {50, 40}, {42, 32, 59, 49}, "0,0,200,100", false},
        {"by the client area's corner", -1, {3, 2}, {0, 0, 12, 11}, "0,0,200,100", false},
        {"one colour all over", 0x336699, {50, 40}, {42, 32, 59, 49}, "42,32,200,100", false},
        {"a folder with a comma", -1, {150, 90}, {142, 82, 159, 99}, "0,0,200,100", true},
    };
    const PluginUnderTest image(ProgramFolder() + "PixaloomImage.dll");
    ASSERT_TRUE(image.loaded()) << image.error();
    const ScratchFolder plain(L"spy-templates"), comma(L"spy-templates,comma");
    FixtureThread ui;
    const SIZE size = {200, 100};
    for (const Case& c : cases) {
        FixtureWindowSpec plan{300, 600, 200, 100};
        plan.solidColor = c.solidColor;
        HWND window = ui.Create(plan);
        const std::string h = HandleText(window);
        const PixelRect rect = TemplateRect(c.at, size);
        EXPECT_EQ(c.rect.left, rect.left) << c.what;
        EXPECT_EQ(c.rect.top, rect.top) << c.what;
        EXPECT_EQ(c.rect.right, rect.right) << c.what;
        EXPECT_EQ(c.rect.bottom, rect.bottom) << c.what;
        const std::string path = TemplatePath((c.commaInPath ? comma : plain).path(), h, rect);
        EXPECT_EQ((c.commaInPath ? comma : plain).path() + "\\template-" + h + "-" +
                      std::to_string(rect.left) + "-" + std::to_string(rect.top) + ".png",
                  path);
        const SavedTemplate saved = SaveTemplate(window, h, size, rect, path);
        EXPECT_EQ("", saved.problem) << c.what;
        const std::string file = c.commaInPath ? "\"" + path + "\"" : path;
        EXPECT_EQ("FindImage(" + h + "," + c.searched + "," + file +
                      ") = " + std::to_string(c.rect.left) + "|" + std::to_string(c.rect.top),
                  saved.call)
            << c.what;
        std::string bytes;
        ASSERT_TRUE(ReadWholeFile(path, &bytes)) << c.what;
        EXPECT_EQ(0u, bytes.find("\x89PNG\r\n\x1a\n")) << c.what;
        EXPECT_EQ(CopiedAnswer(saved.call), RunCopiedCall(image, saved.call)) << c.what;
        ui.Destroy(window);
    }

    FixtureWindowSpec nothing{300, 600, 200, 100};
    nothing.print = PrintStyle::Nothing;
    HWND blank = ui.Create(nothing);
    const std::string h = HandleText(blank);
    const PixelRect inside = TemplateRect({50, 40}, size);
    const SavedTemplate none =
        SaveTemplate(blank, h, size, inside, TemplatePath(plain.path(), h, inside));
    EXPECT_EQ(CaptureFaultText(CaptureFault::PaintedNothing), none.problem);
    EXPECT_EQ("", none.call);
    const std::string deep = plain.path() + "\\" + std::string(260 - plain.path().size(), 'd');
    const SavedTemplate long_ = SaveTemplate(blank, h, size, inside, TemplatePath(deep, h, inside));
    EXPECT_EQ(0u, long_.problem.find("its path is longer than FindImage takes (259 bytes): "))
        << long_.problem;
    const PixelRect off = TemplateRect({-3, 40}, size);
    EXPECT_TRUE(IsEmpty(off));
    EXPECT_EQ("the pointer is not in the client area",
              SaveTemplate(blank, h, size, off, TemplatePath(plain.path(), h, off)).problem);
}

}  // namespace
