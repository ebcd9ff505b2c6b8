// What PixaloomConsole's exit code tells a calling script.
#pragma once

#include "imaging/capture_fault.h"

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

// The code of every verb whose window gives no picture: those a script can
// tell apart and act on, kCaptureFailed for the others.
inline ExitCode ExitCodeOf(CaptureFault fault) {
    switch (fault) {
        case CaptureFault::None:
            return kOk;
        case CaptureFault::NoWindow:
            return kNoSuchWindow;
        case CaptureFault::Minimised:
            return kMinimised;
        case CaptureFault::NotAnswering:
            return kNotAnswering;
        case CaptureFault::PaintedNothing:
            return kPaintedNothing;
        case CaptureFault::NoPicture:
        case CaptureFault::PaintingRefused:
        case CaptureFault::Changed:
        case CaptureFault::NoPixels:
        case CaptureFault::RowsUnreadable:
        case CaptureFault::OutOfMemory:
        case CaptureFault::BadRequest:
            break;
    }
    return kCaptureFailed;
}
