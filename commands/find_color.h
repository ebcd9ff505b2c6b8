// The driver behind FindColor, FindCenterColor and FindColorEx.
#pragma once

#include <cstdint>

#include "imaging/capture_fault.h"
#include "platform/windows_api.h"

// Searches the client rectangle (left, top)-(right, bottom), right and bottom
// exclusive, for the colour given as hexadecimal text, and writes "x|y" in
// client coordinates, "-1|-1", or "False" for any fault, which it returns.
CaptureFault FindColorInWindow(HWND window, int32_t left, int32_t top, int32_t right,
                               int32_t bottom, const char* colorText, int32_t origin,
                               float similarity, char* result);
