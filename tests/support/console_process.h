// PixaloomConsole.exe, or another program beside the test program, as a
// script starts it: a process of its own, with its standard streams in files.
#pragma once

#include <string>

#include "platform/windows_api.h"

struct ProcessOutcome {
    DWORD code = 9999;   // the exit code; 9999 when the program did not start
    bool ended = false;  // of itself, within the time it was given
    std::string out, err;
};

// Runs `program`, a file in the test program's folder, with the command line
// `arguments` and `input` as its standard input, and waits for its end, for
// at most `waitMs` milliseconds: a program still running then is ended. The
// streams are text: their CR LF line ends come back as LF.
ProcessOutcome RunProgram(const std::string& program, const std::string& arguments,
                          const std::string& input = "", DWORD waitMs = INFINITE);

// The console, waited for to its end.
ProcessOutcome RunConsoleProgram(const std::string& arguments, const std::string& input = "");
