// The stack protector's guard and failure handler (platform/stack_guard.cpp),
// in place of the compiler runtime's (libssp), which seeds its guard through
// the crypto API as a module or program starts: under a DLL's loader lock
// that loads bcrypt, crypt32 and rsaenh, and it makes every program import
// ADVAPI32.
#pragma once

#include "platform/windows_api.h"

// Seeds the guard that every protected function reads on its way in and out,
// from the performance counter, the system time, the process and thread ids,
// and where the system put `module` and this thread's stack. Call it once,
// before any protected function runs, from code that is itself not
// protected: a module's entry (plugin/module_entry.cpp). A program is seeded
// as it starts, before its static objects are made.
void SeedStackGuard(HINSTANCE module);
