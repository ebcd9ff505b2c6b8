// PixaloomConsole.exe as a script starts it: a process of its own, with its
// standard streams in files.
#pragma once

#include <string>

#include "platform/windows_api.h"

struct ProcessOutcome {
    DWORD code = 9999;  // the exit code; 9999 when the program did not start
    std::string out, err;
};

// Runs the console beside the test program with the command line
// `arguments`, `input` as its standard input, and waits for its end. The
// streams are text: their CR LF line ends come back as LF.
ProcessOutcome RunConsoleProgram(const std::string& arguments, const std::string& input = "");
