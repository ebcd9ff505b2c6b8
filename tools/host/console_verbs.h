// PixaloomConsole's subcommands, callable from tests as well. Each writes
// its results to `out` and its complaints to `err`, and returns its exit code.
#pragma once

#include <ostream>
#include <string>

#include "tools/host/plugin_host.h"

// Description, file version, format version and command table.
int PrintInfo(const PluginExports& plugin, const std::string& pluginPath, std::ostream& out);

// Calls one command as a host does and prints "NAME(ARGS) = RESULT".
// `where` goes before complaints, e.g. "script.txt:3: ".
int CallAndPrint(const PluginExports& plugin, const std::string& name,
                 const std::string& arguments, const std::string& where, std::ostream& out,
                 std::ostream& err);

// Calls the command of every line of `script` (see ParseScriptLine), in
// order, and stops at the first line that fails; `source` names the script
// in complaints.
int RunScript(const PluginExports& plugin, const std::string& script, const std::string& source,
              std::ostream& out, std::ostream& err);
int RunScriptFile(const PluginExports& plugin, const std::string& path, std::ostream& out,
                  std::ostream& err);

// The visible top-level windows (WindowListText).
int ListWindows(std::ostream& out);

// Writes what the commands see of the window with the decimal handle
// `handleText` to `path` (SnapshotWindow, WritePictureFile).
int Snapshot(const std::string& handleText, const std::string& path, std::ostream& out,
             std::ostream& err);
