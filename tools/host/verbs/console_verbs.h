// PixaloomConsole's subcommands but for the calls (call_lines.h), callable
// from tests as well. Each writes its results to `out` and its complaints to
// `err`, and returns its exit code.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <ostream>
#include <string>

#include "tools/host/plugin_host.h"
#include "tools/host/scripts/script_line.h"
#include "tools/host/verbs/console_options.h"

// Each module's description, file version, format version and command
// table; with more than one module, each block begins "plug-in: FILE" and
// a blank line comes between them.
int PrintInfo(const PluginModules& modules, std::ostream& out);

// Checks the lines of a script file without calling anything (LintScript),
// with the modules' command tables: each finding a line on `out`, then how
// many. kLintFindings when there are any.
int LintScriptFile(const PluginModules& modules, const std::string& path, std::ostream& out,
                   std::ostream& err);

// kOutputFault, and what is wrong on `err`, when `out` could not take all
// that was written to it; kOk otherwise.
int CheckOutput(std::ostream& out, std::ostream& err);

// The visible top-level windows whose title contains `titlePart` (WindowListText).
int ListWindows(const std::string& titlePart, std::ostream& out);

// Writes what the commands see of the window (SnapshotWindow), or of a
// rectangle of its client coordinates, to the file (WritePictureFile).
int Snapshot(const SnapshotRequest& request, std::ostream& out, std::ostream& err);
