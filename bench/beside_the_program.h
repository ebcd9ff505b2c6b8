// The benchmarks' modules lie beside the benchmark program; a bare name
// would be taken from the current folder (LoadPlugin). Windows only.
#pragma once

#include <string>

#include "tools/host/plugin_host.h"

// The full path of `name` in the running program's folder.
inline std::string BesideTheProgram(const std::string& name) {
    const std::string program = ProgramPath();
    return program.substr(0, program.find_last_of('\\') + 1) + name;
}
