// Random command calls on a pattern window whose one right answer is known
// beforehand, for runs of many calls from many threads.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "platform/windows_api.h"

struct PlannedCall {
    const char* command;
    std::string arguments;
    std::string expected;  // the only text that is right while the window lives
};

// One of the four commands on the pattern window `window` of the given
// client size: a pixel read, or a search whose colour occurs exactly once in
// the window (every pattern pixel is unique) or not at all.
PlannedCall PlanCall(std::mt19937& random, HWND window, int32_t clientWidth, int32_t clientHeight);
