// PixaloomConsole's command line: options, subcommands, usage and exit codes.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

// Runs one command line (without the program name) and returns its exit
// code (exit_codes.h). `defaultPlugin` is the plug-in used without --plugin;
// `in` is what `example` reads its calls from. Memory that runs out ends
// the command with kOutOfMemory, said on `err`.
int RunConsole(const std::vector<std::string>& arguments, const std::string& defaultPlugin,
               std::istream& in, std::ostream& out, std::ostream& err);

// Pixaloom.dll beside the running program.
std::string DefaultPluginPath();
