// PixaloomConsole check: whether the commands can read a window, and if not,
// why; from the checks the commands make themselves, and the window's
// picture set beside what the screen shows of it.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "imaging/window_capture.h"
#include "platform/windows_api.h"

// The picture's client area against the screen, pixel by pixel, where the
// window's client area is on the screen and under no other window.
struct ScreenComparison {
    int64_t compared;   // client pixels uncovered on the screen
    int64_t differing;  // of those, the ones the screen shows in another colour
    int64_t content;    // of those, the ones the screen does not show black
};

// false when the screen's pixels or the picture's rows can't be read. In the
// calling thread's DPI awareness, which must be the window's.
bool CompareWithScreen(HWND window, const WindowPicture& picture, ScreenComparison* comparison);

// Writes one line a finding to `out`, the verdict last, and returns the
// verdict's exit code (exit_codes.h): kOk when the commands read what the
// window shows, kNoSuchWindow, kMinimised, kNotAnswering, kPaintedNothing,
// kGpuDrawn (its picture's client area black where the screen shows
// content), kDiffersFromScreen, or kCaptureFailed.
int CheckWindow(HWND window, const std::string& handleText, std::ostream& out);
