/*
 * Runs a helper program with its standard input and output on pipes, and reads its window handle
 * from the first line it prints. The input pipe stays open as long as the object lives, and
 * closing it is the signal to end.
 */
#include "tests/support/window_process.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/support/plugin_under_test.h"

namespace {

// A pipe whose end `ours` stays in this process only.
bool MakePipe(HANDLE* read, HANDLE* write, HANDLE* ours) {
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    if (!CreatePipe(read, write, &inherit, 0)) return false;
    // Both ends are created inheritable. If the child also held the write end of its own input,
    // closing ours would never give it an end of file.
    SetHandleInformation(*ours, HANDLE_FLAG_INHERIT, 0);
    return true;
}

}  // namespace

WindowProcess::WindowProcess() {
    HANDLE childInput = nullptr, childOutput = nullptr;
    if (!MakePipe(&childInput, &input_, &input_)) return;
    if (!MakePipe(&output_, &childOutput, &output_)) {
        CloseHandle(childInput);
        return;
    }
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = childInput;
    startup.hStdOutput = childOutput;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    std::string commandLine = "\"" + ProgramFolder() + "window_process.exe\"";
    PROCESS_INFORMATION process = {};
    const bool started = CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &startup, &process);
    // The child has its own copies by now. With ours closed, reading its output fails once it
    // ends, instead of blocking.
    CloseHandle(childInput);
    CloseHandle(childOutput);
    if (!started) return;
    CloseHandle(process.hThread);
    process_ = process.hProcess;
    // One line: the handle and a line break.
    std::string line;
    char c = 0;
    DWORD read = 0;
    while (line.size() < 32 && ReadFile(output_, &c, 1, &read, nullptr) && read == 1 && c != '\n')
        line += c;
    // An empty line parses as 0 and leaves the window null.
    window_ =
        reinterpret_cast<HWND>(static_cast<uintptr_t>(std::strtoul(line.c_str(), nullptr, 10)));
}

WindowProcess::~WindowProcess() {
    // This must come before the wait, which otherwise would last its full ten seconds.
    if (input_ != nullptr) CloseHandle(input_);
    if (process_ != nullptr) {
        WaitForSingleObject(process_, 10000);
        CloseHandle(process_);
    }
    if (output_ != nullptr) CloseHandle(output_);
}
