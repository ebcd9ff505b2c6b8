// What every handler shares: the argument fields, the window handle as
// scripts write it, and the rule that a handler always returns 0.
#pragma once

#include <cstdint>

#include "commands/argument_splitter.h"
#include "commands/conversions.h"
#include "commands/result_text.h"
#include "platform/windows_api.h"

// Window handles are given in decimal; "0x1A2B" gives 0, which names no window.
inline HWND WindowFromField(const ArgumentField& field) {
    return reinterpret_cast<HWND>(static_cast<intptr_t>(ParseDecimal(field.text)));
}

// Runs a handler body, which writes its answer, or "False" for every
// failure, memory that runs out included (nothing in a module throws). The
// result holds "False" before the body runs, so that no road through it
// leaves the host's buffer without a result text. Always returns 0.
template <typename Body>
int32_t RunCommand(char* result, Body body) {
    WriteFalse(result);
    body();
    return 0;
}
