// What PixaloomConsole's exit code tells a calling script.
#pragma once

enum ExitCode {
    kOk = 0,
    kMismatch = 1,  // an answer was not the one the line expected
    kUsage = 2,
    kPluginMissing = 3,
    kExportMissing = 4,
    kUnknownCommand = 5,
    kCallFault = 6,      // a handler broke the calling rules
    kFileFault = 7,      // a file could not be read or written
    kCaptureFailed = 8,  // the window could not be captured
    kOutputFault = 9,    // the standard output was closed or full
    // The verdicts of `check` on a window that the commands can't read as
    // the screen shows it.
    kNoSuchWindow = 10,
    kMinimised = 11,
    kNotAnswering = 12,
    kPaintedNothing = 13,
    kGpuDrawn = 14,           // its picture's client area black, content on the screen
    kDiffersFromScreen = 15,  // where it is uncovered on the screen
    kOutOfMemory = 16,        // the command could not have the memory it needs
    kLintFindings = 17,       // lint found something in the script
};
