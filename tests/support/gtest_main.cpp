// GoogleTest's main for the Windows test programs, with standard output in
// binary mode: ctest reads the list of cases (--gtest_list_tests) line by
// line, and msvcrt's text mode would leave a "\r" in every suite's name.
// A crash ends the program at once, with the exception's code: left to the
// system, it would wait for a debugger, and the case for ctest's timeout.
#include <fcntl.h>
#include <io.h>

#include <cstdint>
#include <cstdio>

#include <gtest/gtest.h>

#include "platform/windows_api.h"

namespace {

// Runs on the thread that crashed, in a process in any state: no heap, no
// locks of the C library, only a buffer on the stack and the system's calls.
LONG WINAPI EndOnCrash(EXCEPTION_POINTERS* exception) {
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    char text[128];
    const int length = std::snprintf(
        text, sizeof(text), "unhandled exception %08lX at 0x%08lX: the test program ends\n",
        record.ExceptionCode,
        static_cast<unsigned long>(reinterpret_cast<uintptr_t>(record.ExceptionAddress)));
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, static_cast<DWORD>(length), &written, nullptr);
    TerminateProcess(GetCurrentProcess(), record.ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

int main(int argc, char** argv) {
    _setmode(_fileno(stdout), _O_BINARY);
    SetUnhandledExceptionFilter(EndOnCrash);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
