// What a host may find in its result buffer after any call, whatever the
// arguments were.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tools/host/plugin_host.h"

// Six upper-case hexadecimal digits, as GetPixelColor writes a colour.
bool IsColorText(const std::string& text);

// "x|y" with two decimal 32-bit integers exactly as "%d|%d" writes them
// ("-1|-1" included), as the find commands write a position.
bool IsPointText(const std::string& text);

// The call returned 0, left a NUL within the 24 bytes and the guard bytes
// untouched, took its arguments off nobody's stack (cdecl: -8), and wrote a
// text its command may write: "False", or a colour (GetPixelColor) or a
// position (the find commands).
testing::AssertionResult KeptTheCallingRules(const char* command, const CallOutcome& outcome);
