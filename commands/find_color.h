// The driver behind FindColor, FindCenterColor and FindColorEx.
#pragma once

#include <cstdint>

#include "platform/windows_api.h"

// Searches the client rectangle (left, top)-(right, bottom), right and bottom
// exclusive, for the colour given as hexadecimal text. 0 with "x|y" in client
// coordinates or "-1|-1" written; -1, with nothing written, when the capture
// or the search failed.
int32_t FindColorInWindow(HWND window, int32_t left, int32_t top, int32_t right, int32_t bottom,
                          const char* colorText, int32_t origin, float similarity, char* result);
