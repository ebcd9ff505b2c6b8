// What a command that reads the whole window must have the platform do at
// least, for the benchmarks of the 32-bit build.
#pragma once

#include "platform/windows_api.h"

// The window painted whole into a new 32-bit DIB section, and everything
// given back: the measure of the calls on a part, too. With `blackTest`,
// also the test every call makes of the picture before it goes: whether all
// of it is black, which stops at the first pixel that is not.
void SectionFloor(HWND window, bool blackTest);
