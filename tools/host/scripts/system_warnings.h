// What the console says of what a call names that only the system knows: a
// handle that names no window, under Wine a window of another process,
// which paints nothing into its picture, and an image file that gives no
// picture.
#pragma once

#include <string>

#include "tools/host/scripts/argument_warnings.h"

// Whether this process runs under Wine.
bool UnderWine();

// After a call of `command` that answered `answer`, a warning, or empty: the
// handle names no window (NoWindowWarning); or, under Wine, the answer is
// False for a window of another process, said while *toldOfOtherProcess is
// false, which it then sets.
std::string WindowWarning(const CalledCommand& command, const std::string& arguments,
                          const std::string& answer, bool* toldOfOtherProcess);

// After a call of a command with an image file that answered `answer`: why
// the file gives the plug-in no picture (ImageFileFaultText), read as the
// plug-in reads it; empty when it answered otherwise than False, names no
// file or the file reads.
std::string ImageFileWarning(const CalledCommand& command, const std::string& arguments,
                             const std::string& answer);
