// Numbers on the console's command line: window handles and client
// coordinates. No Windows types.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A 32-bit window handle in unsigned decimal, as the console prints it.
std::string DecimalHandleText(uint32_t handle);

// Decimal digits, with a leading '-' for the signed spelling: a handle above
// 0x7FFFFFFF may be written either way (2173894738 or -2121072558), as the
// plug-in's 32-bit reading of it wraps. false for anything else and for
// values outside -2^31 .. 2^32 - 1.
bool ParseHandleText(const std::string& text, uint32_t* handle);

// `count` 32-bit decimal integers separated by commas, e.g. "-3,0,240,160";
// no blanks, nothing more. false, with `values` unspecified, otherwise.
bool ParseIntegers(const std::string& text, size_t count, int32_t* values);
