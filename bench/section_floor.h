// What a command must have the platform do at least, for the benchmarks of
// the 32-bit build.
#pragma once

#include "platform/windows_api.h"

// What a call that reads `part` of a window's client area must have the
// platform do at least: that part painted, the context's origin at its
// corner, into a new 32-bit DIB section of its size, and everything given
// back. With `blackTest`, also the test every call makes of the picture
// before it goes: whether all of it is black, which stops at the first
// pixel that is not.
void SectionFloor(HWND window, const RECT& part, bool blackTest);
// The same for the whole client area: the floor of the calls that read all
// of it.
void SectionFloor(HWND window, bool blackTest);
