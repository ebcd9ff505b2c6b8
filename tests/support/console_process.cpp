/*
 * Runs a program to its end with its standard streams tied to files, then returns its exit code
 * and what it wrote. Files take any amount of output without a reader, where a full pipe would
 * block the child while this side waits.
 */
#include "tests/support/console_process.h"

#include <algorithm>

#include "tests/support/child_process.h"
#include "tests/support/plugin_under_test.h"
#include "tools/host/scripts/text_file.h"

ProcessOutcome RunProgram(const std::string& program, const std::string& arguments,
                          const std::string& input, DWORD waitMs) {
    // Named by this process and thread: ctest runs the cases that start
    // programs in processes of their own, side by side, in one working
    // folder, and a case may start several at once.
    const std::string id =
        std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetCurrentThreadId());
    const std::string files[3] = {"program-" + id + "-stdin.txt", "program-" + id + "-stdout.txt",
                                  "program-" + id + "-stderr.txt"};
    // Written before the streams are opened, since the input is opened with OPEN_EXISTING.
    WriteWholeFile(files[0], input.data(), input.size());
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    ProcessOutcome outcome;
    {
        // This scope closes the handles before the files are read back and deleted; while open,
        // they share reading only, which would block deletion.
        OwnedHandle streams[3];
        for (int i = 0; i < 3; ++i) {
            HANDLE opened = CreateFileA(
                files[i].c_str(), i == 0 ? GENERIC_READ : GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                i == 0 ? OPEN_EXISTING : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
            // A failed open yields INVALID_HANDLE_VALUE, not null, so it is left out and the child
            // gets a null stream.
            if (opened != INVALID_HANDLE_VALUE) streams[i] = OwnedHandle(opened);
        }
        const ChildStreams given = {streams[0].get(), streams[1].get(), streams[2].get()};
        const OwnedHandle process =
            StartProgram("\"" + ProgramFolder() + program + "\" " + arguments, &given);
        if (process) {
            outcome.ended = WaitForSingleObject(process.get(), waitMs) == WAIT_OBJECT_0;
            if (!outcome.ended) {
                TerminateProcess(process.get(), 9998);
                // TerminateProcess only starts the ending; this wait makes the exit code final
                // before it is read.
                WaitForSingleObject(process.get(), INFINITE);
            }
            GetExitCodeProcess(process.get(), &outcome.code);
        }
    }
    ReadWholeFile(files[1], &outcome.out);
    ReadWholeFile(files[2], &outcome.err);
    for (const std::string& file : files) DeleteFileA(file.c_str());
    // Drops carriage returns so that expected texts can be written with plain \n.
    for (std::string* text : {&outcome.out, &outcome.err}) {
        text->erase(std::remove(text->begin(), text->end(), '\r'), text->end());
    }
    return outcome;
}

ProcessOutcome RunConsoleProgram(const std::string& arguments, const std::string& input) {
    return RunProgram("PixaloomConsole.exe", arguments, input);
}
