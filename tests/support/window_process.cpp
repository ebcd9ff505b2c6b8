#include "tests/support/window_process.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/plugin_under_test.h"

namespace {

// A pipe whose end `ours` (*read or *write) stays in this process only.
bool MakePipe(OwnedHandle* read, OwnedHandle* write, bool oursReads) {
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    HANDLE ends[2] = {};
    if (!CreatePipe(&ends[0], &ends[1], &inherit, 0)) return false;
    *read = OwnedHandle(ends[0]);
    *write = OwnedHandle(ends[1]);
    SetHandleInformation(oursReads ? ends[0] : ends[1], HANDLE_FLAG_INHERIT, 0);
    return true;
}

}  // namespace

WindowProcess::WindowProcess() {
    OwnedHandle childInput, childOutput;
    if (!MakePipe(&childInput, &input_, false) || !MakePipe(&output_, &childOutput, true)) return;
    const ChildStreams streams = {childInput.get(), childOutput.get(),
                                  GetStdHandle(STD_ERROR_HANDLE)};
    process_ = StartProgram("\"" + ProgramFolder() + "window_process.exe\"", &streams);
    // Its ends go, so that reading ours ends with the program.
    childInput = OwnedHandle();
    childOutput = OwnedHandle();
    if (!process_) return;
    // One line: the handle and a line break.
    std::string line;
    char c = 0;
    DWORD read = 0;
    while (line.size() < 32 && ReadFile(output_.get(), &c, 1, &read, nullptr) && read == 1 &&
           c != '\n')
        line += c;
    window_ =
        reinterpret_cast<HWND>(static_cast<uintptr_t>(std::strtoul(line.c_str(), nullptr, 10)));
}

WindowProcess::~WindowProcess() {
    input_ = OwnedHandle();
    if (process_) WaitForSingleObject(process_.get(), 10000);
}
