#include "tests/support/console_process.h"

#include <algorithm>

#include "tests/support/plugin_under_test.h"
#include "tools/host/text_file.h"

ProcessOutcome RunProgram(const std::string& program, const std::string& arguments,
                          const std::string& input, DWORD waitMs) {
    // Named by this process and thread: ctest runs the cases that start
    // programs in processes of their own, side by side, in one working
    // folder, and a case may start several at once.
    const std::string id =
        std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetCurrentThreadId());
    const std::string files[3] = {"program-" + id + "-stdin.txt", "program-" + id + "-stdout.txt",
                                  "program-" + id + "-stderr.txt"};
    WriteWholeFile(files[0], input.data(), input.size());
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    HANDLE streams[3];
    for (int i = 0; i < 3; ++i) {
        streams[i] = CreateFileA(files[i].c_str(), i == 0 ? GENERIC_READ : GENERIC_WRITE,
                                 FILE_SHARE_READ, &inherit, i == 0 ? OPEN_EXISTING : CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = streams[0];
    startup.hStdOutput = streams[1];
    startup.hStdError = streams[2];
    std::string commandLine = "\"" + ProgramFolder() + program + "\" " + arguments;
    PROCESS_INFORMATION process = {};
    ProcessOutcome outcome;
    if (CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                       &startup, &process)) {
        outcome.ended = WaitForSingleObject(process.hProcess, waitMs) == WAIT_OBJECT_0;
        if (!outcome.ended) {
            TerminateProcess(process.hProcess, 9998);
            WaitForSingleObject(process.hProcess, INFINITE);
        }
        GetExitCodeProcess(process.hProcess, &outcome.code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    for (HANDLE stream : streams) CloseHandle(stream);
    ReadWholeFile(files[1], &outcome.out);
    ReadWholeFile(files[2], &outcome.err);
    for (const std::string& file : files) DeleteFileA(file.c_str());
    for (std::string* text : {&outcome.out, &outcome.err}) {
        text->erase(std::remove(text->begin(), text->end(), '\r'), text->end());
    }
    return outcome;
}

ProcessOutcome RunConsoleProgram(const std::string& arguments, const std::string& input) {
    return RunProgram("PixaloomConsole.exe", arguments, input);
}
