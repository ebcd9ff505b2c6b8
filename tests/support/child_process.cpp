/*
 * Wraps CreateProcessA so that the caller owns just the process handle; the thread's handle is let
 * go on return.
 */
#include "tests/support/child_process.h"

OwnedHandle StartProgram(std::string commandLine, const ChildStreams* streams, DWORD* processId) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    if (streams != nullptr) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = streams->in;
        startup.hStdOutput = streams->out;
        startup.hStdError = streams->err;
    }
    PROCESS_INFORMATION process = {};
    // CreateProcessA may write to the command line, hence the by-value string. Handles are
    // inherited only when streams are given.
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, streams != nullptr, 0, nullptr,
                        nullptr, &startup, &process))
        return OwnedHandle();
    const OwnedHandle thread(process.hThread);
    if (processId != nullptr) *processId = process.dwProcessId;
    return OwnedHandle(process.hProcess);
}
