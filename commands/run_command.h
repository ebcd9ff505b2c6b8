// What every handler shares: its arguments read as its spec says, the
// window they name, and the rule that no exception leaves a handler.
#pragma once

#include <cstdint>
#include <new>

#include "commands/command_arguments.h"
#include "commands/result_text.h"
#include "platform/windows_api.h"

// The window of a Window field: its 32 bits as the system's handle.
inline HWND WindowOf(const CommandArguments& arguments) {
    return reinterpret_cast<HWND>(static_cast<intptr_t>(static_cast<int32_t>(arguments.window)));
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
