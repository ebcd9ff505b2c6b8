// What the console says of the window a call names, which only the system
// knows: a handle that names no window, and under Wine a window of another
// process, which paints nothing into its picture.
#pragma once

#include <string>

#include "tools/host/argument_warnings.h"

// Whether this process runs under Wine.
bool UnderWine();

// After a call of `command` that answered `answer`, a warning, or empty: the
// handle names no window (NoWindowWarning); or, under Wine, the answer is
// False for a window of another process, said while *toldOfOtherProcess is
// false, which it then sets.
std::string WindowWarning(const CalledCommand& command, const std::string& arguments,
                          const std::string& answer, bool* toldOfOtherProcess);
