// What every handler shares: its arguments read as its spec says, the
// window they name, and the rule that a handler always returns 0.
#pragma once

#include <cstdint>

#include "commands/command_arguments.h"
#include "commands/result_text.h"
#include "platform/windows_api.h"

// The window of a Window field: its 32 bits as the system's handle.
inline HWND WindowOf(const CommandArguments& arguments) {
    return reinterpret_cast<HWND>(static_cast<intptr_t>(static_cast<int32_t>(arguments.window)));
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
