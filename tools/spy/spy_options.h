// PixaloomSpy's command line. No Windows types.
#pragma once

#include <string>
#include <vector>

// What the command line asks for.
enum class SpyStart {
    Inspect,  // the inspector alone
    Example,  // --example: the guide's example window too, in the inspector's process
    Usage,    // -h, --help, /? or help: the usage on the standard output
    Refused,  // anything else: what is wrong and the usage on the error stream
};

// The arguments after the program's name.
SpyStart ParseSpyOptions(const std::vector<std::string>& arguments);

// The usage, lines ending in LF.
extern const char kSpyUsage[];
