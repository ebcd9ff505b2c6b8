// What every handler shares: the argument fields, the window handle as
// scripts write it, and the rule that no exception leaves a handler.
#pragma once

#include <cstdint>
#include <new>

#include "commands/argument_splitter.h"
#include "commands/conversions.h"
#include "commands/result_text.h"
#include "platform/windows_api.h"

// Window handles are given in decimal; "0x1A2B" gives 0, which names no window.
inline HWND WindowFromField(const ArgumentField& field) {
    return reinterpret_cast<HWND>(static_cast<intptr_t>(ParseDecimal(field.text)));
}

// Runs a handler body; a failed allocation ends in "False" like any other
// failure, so the host never sees an exception. Always returns 0.
template <typename Body>
int32_t RunCommand(char* result, Body body) {
    try {
        body();
    } catch (const std::bad_alloc&) {
        WriteFalse(result);
    }
    return 0;
}
